#include "core/scenes/SceneMgr.h"
#include "core/windows/UIMgr.h"

#include <stdexcept>

#include "core/boot/AdRequests.h"
#include "core/helpers/DebugUtil.h"
#include "core/scenes/ScreenFader.h"
#include "engine/runtime/World.h"

namespace {
const char* const kSceneNames[] = {"Hall",      "Star",       "JumpNew",  "Game2048",      "MineMenu",
                                   "MineMap",   "KnifeHome",  "KnifeGame", "BallMoru",     "BallVelk",
                                   "BallQuib",  "Tower",      "Snake",    "Perish",        "GroupStarMain",
                                   "PuzzleBall_Main", "PuzzleBall_SelectLevel"};
}

std::string ToString(E_SceneType type) {
    auto i = static_cast<int32_t>(type);
    if (i >= 0 && i < static_cast<int32_t>(std::size(kSceneNames))) return kSceneNames[i];
    return std::to_string(i);
}

std::optional<E_SceneType> ParseSceneType(std::string_view name) {
    for (size_t i = 0; i < std::size(kSceneNames); ++i)
        if (name == kSceneNames[i]) return static_cast<E_SceneType>(i);
    return std::nullopt;
}

void SceneMgr::Awake() { instance_ = this; }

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
    if (sceneType == E_SceneType::BallQuib) {
        AdRequests::Send(AdRequest::HideBanner);
    } else if (sceneType == E_SceneType::Hall) {
        if (UIMgr* ui = UIMgr::Instance()) ui->DisposeUI_Star();
        AdRequests::Send(AdRequest::ShowBanner);
    }
    engine::World::Get().LoadScene(ToString(sceneType));
}

void SceneMgr::LoadSceneAsync(const std::string& sceneName, bool useScreenFader) {
    auto type = ParseSceneType(sceneName);
    if (!type) throw std::invalid_argument("Requested value '" + sceneName + "' was not found in E_SceneType");
    LoadSceneAsync(*type, useScreenFader);
}
