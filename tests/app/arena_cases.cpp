// The table's cases of the arena's pop-ups.
#include "TapTable.h"
#include "games/arena_snake/GUiManager.h"
#include "games/arena_snake/GameManager.h"
#include "games/arena_snake/Player.h"

namespace taps {
namespace {

using namespace Brevan::Kesmiro;

std::string P(const char* path) { return path; }

// The arena's main menu, its opening screen gone.
void Menu(OnePress& t) {
    // The coins are stored before the scene is loaded, so the arena starts with them in place.
    t.Coins(100);
    // 320 frames at 1/60 s are about 5.3 seconds, the time given to the opening screen to go away.
    t.Open("SnakeMain", 320);
}
// A match lost: the revive offer is up with its refuse button.
void Died(OnePress& t) {
    Menu(t);
    // The manager belongs to the arena, so it is used only after Menu has opened that scene.
    GameManager::instance->StartGame(false);
    t.Frames(10);
    // The loss is called directly, so the case does not depend on how a match plays out. The ten
    // frames before it let the match get going, and the 100 after it (about 1.7 seconds) let the
    // offer come up.
    GameManager::instance->myPlayer->Loose(0, false);
    t.Frames(100);
}
// The offer refused: the figures of the match and the double-XP offer are up.
void Ended(OnePress& t) {
    Died(t);
    // Waits 90 frames instead of Tap's default 30, because two pop-ups have to be up before a case
    // names a button on either.
    t.Tap("Canvas/resurgencePopUp/Card/no_But", 90);
}

}  // namespace

// Each case goes through Menu, directly or by way of Died or Ended, so none relies on another
// having run. A case stops short of its own button: it returns the path and leaves the measured
// taps to the test.
std::vector<TapCase> ArenaCases() {
    return {
        {"ArenaReviveVideo", [](OnePress& t) { Died(t); return P("Canvas/resurgencePopUp/Card/ButtonResurgence"); }},
        {"ArenaReviveRefused", [](OnePress& t) { Died(t); return P("Canvas/resurgencePopUp/Card/no_But"); }},
        {"ArenaFiguresClose", [](OnePress& t) { Ended(t); return P("Canvas/statisticsPopUp/Card/ButtonClose"); }},
        {"ArenaDoubleXpVideo", [](OnePress& t) { Ended(t); return P("Canvas/doubleXpPopup/Card/doubleXP_But"); }},
        {"ArenaDoubleXpDeclined", [](OnePress& t) { Ended(t); return P("Canvas/doubleXpPopup/Card/ButtonSure"); }},
        {"ArenaLevelReachedClose", [](OnePress& t) {
             Menu(t);
             // Shows the pop-up directly, so no experience has to be earned in a match first.
             GUiManager::instance()->ShowXpLevelReachedPopUp(12, false);
             t.Frames(70);
             return P("Canvas/popUpxpLevelReached/Card/closeBtnLevelReached");
         }},
        {"ArenaEarnedCoinsOk", [](OnePress& t) {
             Menu(t);
             // Calls the step that follows a watched video, so the case gets its pop-up without
             // playing one.
             GUiManager::instance()->AfterEarnCoinWithVideo();
             t.Frames(30);
             // The path must repeat the object's name as spelled in the scene; AppTest::Centre
             // reports a failure when no active object matches.
             return P("Canvas/earndCoinPopUp/Card/ButtonOk");
         }},
        {"ArenaFreeCoinsVideo", [](OnePress& t) {
             Menu(t);
             GUiManager* g = GUiManager::instance();
             // Opens the panel by its field on the manager, while the path returned below uses the
             // object's own name, which differs.
             g->ShowPanel(g->moreVideoPopUp, true);
             t.Frames(30);
             return P("Canvas/moreVideoPop/Card/ButtonSureFree");
         }},
        {"ArenaFreeCoinsCancel", [](OnePress& t) {
             Menu(t);
             GUiManager* g = GUiManager::instance();
             // Same panel as the case above, brought up again because this one tests the other
             // button.
             g->ShowPanel(g->moreVideoPopUp, true);
             t.Frames(30);
             return P("Canvas/moreVideoPop/Card/ButtonCancel");
         }},
        {"ArenaCoinPanelClose", [](OnePress& t) {
             Menu(t);
             // Tap already runs 30 frames by default, half a second, so no separate wait is needed
             // for the panel.
             t.Tap("Canvas/mainMenuPanel/coinInterface/ButtonCoinPanel");
             return P("Canvas/coinBuyPanel/Card/ButtonClose");
         }},
        {"ArenaCoinPanelFree", [](OnePress& t) {
             Menu(t);
             t.Tap("Canvas/mainMenuPanel/coinInterface/ButtonCoinPanel");
             return P("Canvas/coinBuyPanel/Card/freeHit");
         }},
        {"ArenaBoostersClose", [](OnePress& t) {
             Menu(t);
             GUiManager::instance()->OpenBoosterPopUp(true);
             t.Frames(30);
             return P("Canvas/boosterPopUp/Card/ButtonClose");
         }},
        {"ArenaExitStay", [](OnePress& t) {
             Menu(t);
             // This tap only raises the exit question; the button under test is the one that
             // cancels it.
             t.Tap("Canvas/mainMenuPanel/ButtonExit");
             return P("Canvas/exitPopUp/Card/ButtonCancelExit");
         }},
        {"ArenaSkinsClose", [](OnePress& t) {
             Menu(t);
             t.Tap("Canvas/mainMenuPanel/SkinCard/ButtonSkin");
             return P("Canvas/skinSelect_Panel/Card/ButtonClose");
         }},
        {"ArenaHome", [](OnePress& t) { Menu(t); return P("Canvas/mainMenuPanel/ButtonHome"); }},
    };
}

}  // namespace taps
