/*
 * Copies the button's board settings into ModuleLevel's statics before the scene loads, because
 * GameManager reads them there when it builds the board.
 */
#include "games/grid/mine/LoadGameOnClick.h"

#include "core/helpers/DebugUtil.h"
#include "core/scenes/SceneMgr.h"
#include "games/grid/kit/SceneButtons.h"
#include "games/grid/mine/ModuleLevel.h"

namespace MiniGamesMine {

void LoadGameOnClick::OnClick() {
    ModuleLevel::rows = rows;
    ModuleLevel::cols = cols;
    ModuleLevel::bombs = bombs;
    if (!SceneMgr::Instance()) {
        DebugUtil::Error("从_init场景启动");
        return;
    }
    LudraGame::LoadSceneByName(levelName);
}

}  // namespace MiniGamesMine
