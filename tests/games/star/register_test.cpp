// The star game's entry: its windows are built before its scene loads and go on the way back to
// the hall.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/scenes/SceneHooks.h"
#include "core/windows/UIMgr.h"
#include "engine/runtime/GameObject.h"
#include "games/star/Register.h"
#include "hall/catalogue/GameCatalogue.h"

using testing_support::EngineTest;

namespace {
// A window with no behaviour of its own, registered under the type that the lookups in the test
// ask for.
struct BoardWindow : UIBase {
    BoardWindow() : UIBase(E_UIType::Star_Game, "Star/UI") {}
};
}  // namespace

TEST_F(EngineTest, StarWindowsComeBeforeTheLaunchAndGoOnTheWayToTheHall) {
    auto& catalogue = MiniGamesHall::GameCatalogue::Get();
    MiniGamesStar::Register(catalogue);
    engine::toolkit::Package::Register("Star/UI/UI_Game", {});
    auto* ui = engine::GameObject::Create("GameMgr")->AddComponent<UIMgr>();
    // The number returned is kept because it is what takes this hook out again at the end.
    int windows = SceneHooks::AddWindows([](UIMgr& m) { m.Register(std::make_shared<BoardWindow>()); });

    const MiniGamesHall::GameEntry* star = catalogue.FindItem("star");
    ASSERT_NE(star, nullptr);
    star->beforeLaunch();
    EXPECT_NE(ui->Get(E_UIType::Star_Game), nullptr);
    // Entering the game's own scene must spare the window; the switch to the hall after it is the
    // one that drops it.
    SceneHooks::RunSwitch(E_SceneType::Star);
    EXPECT_NE(ui->Get(E_UIType::Star_Game), nullptr);
    SceneHooks::RunSwitch(E_SceneType::Hall);
    EXPECT_EQ(ui->Get(E_UIType::Star_Game), nullptr);

    // Undo both registrations, so that a later test in the same process does not meet this window
    // hook or the star entry.
    SceneHooks::Remove(windows);
    catalogue.Remove("star");
}
