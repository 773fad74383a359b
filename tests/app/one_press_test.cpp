// A quick double or triple tap on a dialog's button does what one tap does: the same stored
// values and the same scene loads, for the dialogs and panels of the hall and of every game.
#include <gtest/gtest.h>

#include "TapTable.h"
#include "games/puzzle_ball/MainController.h"
#include "games/puzzle_ball/Prefs.h"
#include "games/puzzle_ball/SelectLevelControler.h"
#include "hall/economy/CoinSystem.h"
#include "sdk/SDKManager.h"

namespace taps {

// One whole playthrough from a fresh start: open the dialog, press its button `taps` times `gap`
// frames apart, let things settle and report the outcome. With 0 taps it gives the outcome of
// opening the dialog alone.
Outcome OnePress::Run(int taps, int gap) {
    Restart();
    // The opener does its own set-up taps and stops one press short; it returns the button still
    // to be pressed.
    const std::string target = GetParam().open(*this);
    // Reading a point relies on std::stof stopping at the comma: "@360,604" gives 360 from
    // "360,604", then 604 from what follows the comma.
    engine::Vec2 at;
    // "@x,y": a point of the screen (the window toolkit's buttons have no path).
    if (target.rfind('@', 0) == 0) at = {std::stof(target.substr(1)), std::stof(target.substr(target.find(',') + 1))};
    else at = Centre(target);
    // The point is worked out once, before the first tap. Later taps land on the same spot even if
    // the button has moved or gone, as a quick finger's would.
    TapAt(at, taps, gap);
    return Settle();
}

// Sets the live count and the stored one together, so that they agree whichever of them is read.
void OnePress::Coins(int coins) {
    CoinEntity::Instance().coin = coins;
    engine::Prefs::SetInt("Coin", coins);
}

void OnePress::EnterHall() {
    // Must be set before the scene opens; the sign-in panel the callers press is up after this
    // start.
    SDKManager::Instance()->StartUp = E_StartUpType::SecondUI;
    Open("Hall", 30);
}

// Closes the sign-in panel, which otherwise lies over the hall's own buttons.
void OnePress::HallClear() {
    EnterHall();
    Tap("Canvas/SignUI/Panel/ButtonClose");
}

// A set-up tap, not the one under test. The button must already exist, as its centre is looked up
// now; the frames after it let what it opens come up.
void OnePress::Tap(const std::string& path, int frames) {
    engine::input::Tap(Centre(path));
    Frames(frames);
}

namespace {
namespace pb = MiniGames::PuzzleBall;

// The pipe puzzle's main scene on level `level` (0-based) of the first world, that level the
// frontier and the gate mark.
void PuzzleAt(OnePress& t, int level) {
    // The scene is opened last, so that it starts with the level, frontier and gate mark already
    // in place.
    pb::Prefs::setCurrentWorld(0);
    pb::Prefs::setCurrentLevel(level);
    pb::Prefs::SetUnlockedLevel(pb::Prefs::currentMode(), 0, level);
    pb::Prefs::setGateMark(level);
    t.Open("PuzzleBall_Main", 30);
}
// Solved: the win dialog is up and its stars are shown.
void Won(OnePress& t, int level) {
    PuzzleAt(t, level);
    pb::MainController* mc = pb::MainController::instance.get();
    // A failed ASSERT leaves this helper but not the opener that called it: the failure is
    // recorded and the opener still returns its path.
    ASSERT_NE(mc, nullptr);
    // Both steps of a win are called by hand, completion first and then the ball's arrival, so no
    // pipes have to be turned.
    mc->OnComplete();
    mc->OnBallToGoal();
    t.Frames(120);
}
// The level list with the first ten levels open and the eleventh behind its gate.
void AtTheGate(OnePress& t) {
    // Levels count from 0: levels 0 to 9 are the first ten, the gate mark sits on the tenth, and
    // GetChild(10) below is the eleventh button.
    pb::Prefs::SetUnlockedLevel(pb::Prefs::currentMode(), 0, 10);
    pb::Prefs::setGateMark(9);
    t.Coins(100);
    t.Open("PuzzleBall_SelectLevel", 30);
    // OnClick is called on the component itself, so the button need not be scrolled into view.
    pb::SelectLevelControler::instance->scrollContent->GetChild(10)->gameObject()->GetComponent<pb::LevelButton>()->OnClick();
    t.Frames(30);
}

std::string P(const char* path) { return path; }
}  // namespace

// Each entry is a test name and an opener. Any tap made in an opener is set-up; the returned path
// is the button whose quick taps are compared.
std::vector<TapCase> HallAndPuzzleCases() {
    return {
        {"HallCard", [](OnePress& t) { t.HallClear(); return P("Canvas/Scroll View/Viewport/Content/ButtonTower"); }},
        {"HallMoreGamesRow", [](OnePress& t) {
             t.HallClear();
             t.Tap("Canvas/JumpAndJump/ButtonMore");
             return P("Canvas/JumpAndJump/MoreGame/Panel/Mine");
         }},
        {"HallMoreGamesClose", [](OnePress& t) {
             t.HallClear();
             t.Tap("Canvas/JumpAndJump/ButtonMore");
             return P("Canvas/JumpAndJump/MoreGame/Panel/ButtonClose");
         }},
        {"HallSignIn", [](OnePress& t) { t.EnterHall(); return P("Canvas/SignUI/Panel/ButtonSign"); }},
        {"HallVideoSignIn", [](OnePress& t) { t.EnterHall(); return P("Canvas/SignUI/Panel/ButtonVideoSign"); }},
        {"HallSignInClose", [](OnePress& t) { t.EnterHall(); return P("Canvas/SignUI/Panel/ButtonClose"); }},
        {"HallShopReturn", [](OnePress& t) {
             t.HallClear();
             t.Tap("Canvas/ButtonStore");
             return P("Canvas/ShopUI/Head/ButtonReturn");
         }},
        {"HallSettingsReturn", [](OnePress& t) {
             t.HallClear();
             t.Tap("Canvas/ButtonSetting");
             return P("Canvas/SettingUI/Head/ButtonReturn");
         }},

        {"PuzzleWinNext", [](OnePress& t) { Won(t, 1); return P("WinDialog/Card/ButtonNext"); }},
        {"PuzzleWinNextAtAGate", [](OnePress& t) { Won(t, 9); return P("WinDialog/Card/ButtonNext"); }},
        {"PuzzleSkipVideo", [](OnePress& t) {
             PuzzleAt(t, 3);
             t.Tap("Canvas/ButtonSkip");
             return P("SkipLevelDialog/Card/ButtonYes");
         }},
        {"PuzzleSkipClose", [](OnePress& t) {
             PuzzleAt(t, 3);
             t.Tap("Canvas/ButtonSkip");
             return P("SkipLevelDialog/Card/ButtonClose");
         }},
        {"PuzzleHintVideo", [](OnePress& t) {
             PuzzleAt(t, 3);
             t.Tap("Canvas/ButtonHint");
             return P("Canvas/GetHintUI/Card/ButtonGetHint");
         }},
        {"PuzzleHome", [](OnePress& t) { PuzzleAt(t, 3); return P("Canvas/ButtonHome"); }},
        {"PuzzleLevels", [](OnePress& t) { PuzzleAt(t, 3); return P("Canvas/ButtonLevels"); }},
        {"PuzzleLevelButton", [](OnePress& t) {
             t.Open("PuzzleBall_SelectLevel", 30);
             return P("Canvas/LevelList/Viewport/Content/ButtonLevel1");
         }},
        {"PuzzleGateCoins", [](OnePress& t) { AtTheGate(t); return P("Canvas/UnlockLevelUI/ImageCoinBg/ButtonCoinUnlock"); }},
        {"PuzzleGateVideo", [](OnePress& t) { AtTheGate(t); return P("Canvas/UnlockLevelUI/ImageVideoBg/ButtonVideoUnlock"); }},
        {"PuzzleGateClose", [](OnePress& t) { AtTheGate(t); return P("Canvas/UnlockLevelUI/Panel/ButtonClose"); }},
        {"PuzzleGateOpened", [](OnePress& t) {
             AtTheGate(t);
             // Pays for the gate as set-up; the press under test is the confirm in the message
             // that follows.
             t.Tap("Canvas/UnlockLevelUI/ImageCoinBg/ButtonCoinUnlock");
             return P("Canvas/TipUI/Panel/ButtonConfirm");
         }},
        {"PuzzleBack", [](OnePress& t) { t.Open("PuzzleBall_SelectLevel", 30); return P("Canvas/ButtonBack"); }},
    };
}

namespace {

// Compares whole playthroughs, each from its own restart, rather than watching the button.
TEST_P(OnePress, ActsAsOneTap) {
    const Outcome none = Run(0, 6);
    const Outcome one = Run(1, 6);
    // Without this check a button that does nothing would pass, since two or three presses of it
    // also do nothing. Comparing with the run of 0 taps leaves out whatever opening the dialog
    // stores by itself.
    ASSERT_FALSE(one == none) << "one tap does nothing";
    const struct {
        int taps, gap;
    } quick[] = {{2, 6}, {3, 3}};
    // Both patterns span six frames: taps at 0 and 6, then at 0, 3 and 6.
    for (const auto& q : quick) {
        SCOPED_TRACE(std::to_string(q.taps) + " taps " + std::to_string(q.gap) + " frames apart");
        const Outcome many = Run(q.taps, q.gap);
        EXPECT_EQ(many.scenes, one.scenes);
        EXPECT_EQ(many.shown, one.shown);
        // Compared as indented text, so a failure shows the differing keys line by line.
        EXPECT_EQ(many.stored.dump(1), one.stored.dump(1));
    }
}

// Joins the lists of all sources; a new source with the same signature can be added to the braces
// below.
std::vector<TapCase> All() {
    std::vector<TapCase> all = HallAndPuzzleCases();
    for (auto* more : {&GameCases, &ArenaCases})
        for (TapCase& c : more()) all.push_back(std::move(c));
    return all;
}

// The case name becomes the test name, so gtest needs it unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, OnePress, ::testing::ValuesIn(All()),
                         [](const ::testing::TestParamInfo<TapCase>& i) { return i.param.name; });

}  // namespace
}  // namespace taps
