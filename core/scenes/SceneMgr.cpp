#include "core/scenes/SceneMgr.h"

#include <stdexcept>

#include "core/messages/AdRequests.h"
#include "core/helpers/DebugUtil.h"
#include "core/scenes/SceneHooks.h"
#include "core/scenes/ScreenFader.h"
#include "engine/runtime/World.h"

void SceneMgr::Awake() {
    instance_ = this;
    // What the fader loads once it has faded out: this switch, without the fader.
    ScreenFader::SetLoader([](E_SceneType type) {
        if (SceneMgr* mgr = Instance()) mgr->LoadSceneAsync(type, false);
    });
}

void SceneMgr::OnDestroy() {
    if (instance_.get() == this) instance_ = {};
}

void SceneMgr::LoadSceneAsync(E_SceneType sceneType, bool useScreenFader) {
    currentSceneType_ = sceneType;
    if (useScreenFader) {
        if (ScreenFader* fader = ScreenFader::instance()) {
            fader->GotoScene(sceneType);
            return;
        }
        // Without a fader (a root built without one) the switch still happens, only unfaded.
        DebugUtil::Error("ScreenFader missing; loading " + ToString(sceneType) + " without a fade");
    }
    engine::World& world = engine::World::Get();
    if (!IsBuilt(sceneType)) {
        // A scene that is not built: the player stays where they are, and a faded-out screen
        // comes back instead of staying black.
        DebugUtil::Error("scene " + ToString(sceneType) + " is not built into this app; staying in " +
                         ToString(loadedSceneType_));
        currentSceneType_ = loadedSceneType_;
        ScreenFader* fader = ScreenFader::instance();
        if (fader && fader->CurrentStateName() == "ScreenFader_Out") fader->FadeIn(nullptr);
        return;
    }
    // The games' own rules first (a game's windows go before the hall's banner comes back).
    SceneHooks::RunSwitch(sceneType);
    if (sceneType == E_SceneType::Hall) AdRequests::Send(AdRequest::ShowBanner);
    if (world.LoadScene(ToString(sceneType))) loadedSceneType_ = sceneType;
}

bool SceneMgr::IsBuilt(E_SceneType sceneType) { return engine::World::Get().HasScene(ToString(sceneType)); }

void SceneMgr::LoadSceneAsync(const std::string& sceneName, bool useScreenFader) {
    auto type = ParseSceneType(sceneName);
    if (!type) throw std::invalid_argument("Requested value '" + sceneName + "' was not found in E_SceneType");
    LoadSceneAsync(*type, useScreenFader);
}
