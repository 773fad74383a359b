#pragma once
// The arena scene "SnakeMain": its root component that steps the match every frame, the camera,
// the drawing, the floating names, and the managers of its screens, wallet, XP levels, skins,
// reward videos and sound.
#include <memory>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class Registry;
class GameObject;
namespace render {
class Camera;
class TextRenderer;
}  // namespace render
namespace ui {
class InputField;
class Text;
}
}  // namespace engine

namespace Brevan::Kesmiro {

class GameManager;

class ArenaScene {
public:
    static void Register(engine::Registry& r);
    static void Build();
    static void ResetStatics();
};

// The scene's root: owns the match, steps it at the root's fixed 60 frames a second, and puts
// the camera and the floating names where the match says.
class ArenaRoot : public engine::Component {
public:
    ArenaRoot();
    ~ArenaRoot() override;
    static ArenaRoot* Instance() { return instance_.get(); }
    GameManager* match() const { return gm_.get(); }

    engine::Handle<engine::render::Camera> myCamera;
    engine::Handle<engine::GameObject> nameCanvas;
    engine::Handle<engine::ui::InputField> nameField;
    engine::Handle<engine::ui::Text> boardText;  // the board's leaderList
    // The revive offer's widgets, which the match shows and hides.
    std::shared_ptr<struct SceneWidgets> widgets;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The main menu's play button.
    void OnStart();

private:
    void SyncLabels();
    static inline engine::Handle<ArenaRoot> instance_;
    std::unique_ptr<GameManager> gm_;
    std::vector<engine::Handle<engine::render::TextRenderer>> labels_;
    int boardShown_ = 0;
};

// The cover over the arena while it starts; hides itself 2 s after the scene starts.
class loadingEnable : public engine::Component {
public:
    void Start() override;
    void dispear();
};

}  // namespace Brevan::Kesmiro
