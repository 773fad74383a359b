#pragma once
// What both scenes of the pipe puzzle share: the persistent root that carries the sound and
// music players (made by the first scene controller that finds none), and the scene
// controllers' base, which counts the scene's entries and lays the scene out for a banner.
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "games/puzzle_ball/Sound.h"

namespace engine {
class Transform;
}

namespace MiniGames::PuzzleBall {

class GameMaster : public engine::Component {
public:
    static inline engine::Handle<GameMaster> instance;
    void Awake() override;
    void OnDestroy() override;
    // The root's template: "PuzzleBall/GameMaster".
    static engine::GameObject* Build();
};

class BaseController : public engine::Component {
public:
    std::string gameMaster = "PuzzleBall/GameMaster";  // template of the persistent root
    std::string sceneName;
    Music::Type music = Music::Type::None;  // not read by code
    int numofEnterScene = 0;
    // Layout pieces and the places they take while a banner shows (same length).
    std::vector<engine::Handle<engine::Transform>> noAdTransforms, hasAdTransforms;

    void Awake() override;
    void Start() override;
};

}  // namespace MiniGames::PuzzleBall
