#pragma once
// The one scene switch between the hall and the games: records the requested scene, runs the
// switch hooks the games registered and the hall's banner rule, and loads the scene named after
// the member, at once or behind the screen fader.
#include <string>

#include "core/scenes/SceneType.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

class SceneMgr : public engine::Component {
public:
    static SceneMgr* Instance() { return instance_.get(); }

    E_SceneType CurrentSceneType() const { return currentSceneType_; }
    // Whether the scene of that member is built into this app (registered with the world).
    static bool IsBuilt(E_SceneType sceneType);

    // Does not guard against a second request during a fade: each runs its own fade and load.
    // A scene that is not built is logged and not loaded: the current scene and scene type stay,
    // and a faded-out screen fades back in.
    void LoadSceneAsync(E_SceneType sceneType, bool useScreenFader);
    // Throws std::invalid_argument for a name that is no member; nothing is loaded then.
    void LoadSceneAsync(const std::string& sceneName, bool useScreenFader);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<SceneMgr> instance_;
    E_SceneType currentSceneType_ = E_SceneType::Hall;
    E_SceneType loadedSceneType_ = E_SceneType::Hall;  // of the last scene this switch loaded
};
