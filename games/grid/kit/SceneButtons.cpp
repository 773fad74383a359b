/*
 * Opens scenes for the grid games' buttons, checking first that the scene switch exists, because
 * LoadSceneByName uses it without a check of its own.
 */
#include "games/grid/kit/SceneButtons.h"

#include <stdexcept>

#include "core/data/ReliveData.h"
#include "core/helpers/DebugUtil.h"
#include "core/scenes/SceneMgr.h"

namespace LudraGame {

void LoadSceneByName(const std::string& name) {
    try {
        SceneMgr::Instance()->LoadSceneAsync(name, true);
    } catch (const std::invalid_argument&) {
        DebugUtil::Error("no scene named \"" + name + "\" in the scene switch");
    }
}

void UILoadLevel::OnLoadLevel() {
    if (!SceneMgr::Instance()) {
        DebugUtil::Error("从_Init场景启动");
        return;
    }
    // Cleared after the check above, so a press without the scene switch leaves the revive data as
    // it was.
    ReliveData::game2048Score = 0;
    ReliveData::isGame2048Relive = false;
    LoadSceneByName(levelName);
}

void ButtonLoadScene::LoadScene() {
    if (!SceneMgr::Instance()) {
        DebugUtil::Error("从_init场景启动");
        return;
    }
    LoadSceneByName(sceneToLoad);
}

}  // namespace LudraGame
