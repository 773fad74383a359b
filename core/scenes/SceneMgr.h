#pragma once
// The one scene switch between the hall and the games: records the requested scene, applies the
// hall's and one game's banner rules and loads the scene named after the member, at once or
// behind the screen fader.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

enum class E_SceneType : int32_t {
    Hall = 0,
    Star = 1,
    JumpNew = 2,
    Game2048 = 3,
    MineMenu = 4,
    MineMap = 5,
    KnifeHome = 6,
    KnifeGame = 7,
    BallMoru = 8,
    BallVelk = 9,
    BallQuib = 10,
    Tower = 11,
    Snake = 12,
    Perish = 13,
    GroupStarMain = 14,
    PuzzleBall_Main = 15,
    PuzzleBall_SelectLevel = 16,
};

// The member name, which is also the scene's name.
std::string ToString(E_SceneType type);
// The member with exactly this name (case matters).
std::optional<E_SceneType> ParseSceneType(std::string_view name);

class SceneMgr : public engine::Component {
public:
    static SceneMgr* Instance() { return instance_.get(); }

    E_SceneType CurrentSceneType() const { return currentSceneType_; }

    // Does not guard against a second request during a fade: each runs its own fade and load.
    void LoadSceneAsync(E_SceneType sceneType, bool useScreenFader);
    // Throws std::invalid_argument for a name that is no member; nothing is loaded then.
    void LoadSceneAsync(const std::string& sceneName, bool useScreenFader);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<SceneMgr> instance_;
    E_SceneType currentSceneType_ = E_SceneType::Hall;
};
