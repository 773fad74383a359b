/*
 * Handles the settings popup, which pauses the match when shown and lets it go on when hidden.
 * Button states are read back from SoundMgr and ModuleStar after a change instead of being kept
 * here. Leaving for the main menu waits for the hide animation, then marks the game as resumable
 * and swaps the windows.
 */
#include "games/star/UISetting.h"

#include "core/sound/SoundMgr.h"
#include "games/star/MatchMgr.h"
#include "games/star/ModuleStar.h"
#include "games/star/StarWindowParts.h"
#include "games/star/StarWindows.h"
#include "games/star/TouchMgr.h"

namespace MiniGamesStar {

using TolvaneFrameWork::SoundMgr;
using namespace window_parts;

void UISetting::OnMyInitUI() {
    Pane* p = Content();
    if (auto* b = p->GetButton("BtnClose")) b->onClick.Add([this] { OnBtnCloseClick(); });
    if (auto* b = p->GetButton("BtnMainMenu")) {
        b->SetTitle(Term("Kettrin/主界面"));
        b->onClick.Add([this] { OnBtnBackMainMenuClick(); });
    }
    if (auto* b = p->GetButton("BtnSound")) {
        b->onClick.Add([this] { OnBtnOpenSoundClick(); });
        _controllerSound = b->GetController("c1");
    }
    _btnModeClickOne = p->GetButton("BtnClickModeOne");
    _btnModeClickTwo = p->GetButton("BtnClickModeTwo");
    if (_btnModeClickOne) _btnModeClickOne->onClick.Add([this] { OnModeOneClick(); });
    if (_btnModeClickTwo) _btnModeClickTwo->onClick.Add([this] { OnModeTwoClick(); });
}

void UISetting::OnShown() {
    ShowAnim();
    MatchMgr::IsPauseMatch = true;
    if (_controllerSound) _controllerSound->setSelectedPage(SoundMgr::Sound() ? "open" : "close");
    ShowClickMode();
}

void UISetting::OnHide() { MatchMgr::IsPauseMatch = false; }

// Sets both buttons from the one stored flag, so they come out opposite: with IsTouchTwiceMode
// true, the first is unselected and the second selected. Without a module the first mode is shown.
void UISetting::ShowClickMode() {
    ModuleStar* ms = Module();
    const bool two = ms && ms->IsTouchTwiceMode;
    if (_btnModeClickOne) _btnModeClickOne->selected = !two;
    if (_btnModeClickTwo) _btnModeClickTwo->selected = two;
}

void UISetting::OnBtnCloseClick() { HideAnim(); }

void UISetting::OnBtnBackMainMenuClick() {
    HideAnim([this] { BackMainMenu(); });
}

void UISetting::BackMainMenu() {
    if (MatchMgr* m = Match()) m->ShowOrHideStar(false);
    // Set before the main menu is shown, because UIMain::OnShown reads it to choose the page for a
    // game in progress.
    if (ModuleStar* ms = Module()) ms->HasGame = true;
    HideUI(E_UIType::Star_Game);
    ShowUI(E_UIType::Star_Main);
}

void UISetting::OnBtnOpenSoundClick() {
    // The switch goes through ModuleStar when there is one; without it the sound is changed
    // directly.
    if (ModuleStar* ms = Module()) ms->SetOpenAudio(!SoundMgr::Sound());
    else SoundMgr::SetSound(!SoundMgr::Sound());
    if (_controllerSound) _controllerSound->setSelectedPage(SoundMgr::Sound() ? "open" : "close");
}

void UISetting::OnModeOneClick() {
    if (ModuleStar* ms = Module()) ms->SetTouchMode(false);
    ShowClickMode();
    // A selection begun under the old mode is dropped, and OnModeTwoClick does the same.
    if (TouchMgr* t = TouchMgr::Instance()) t->ClearSelectTwoMode();
}

void UISetting::OnModeTwoClick() {
    if (ModuleStar* ms = Module()) ms->SetTouchMode(true);
    ShowClickMode();
    if (TouchMgr* t = TouchMgr::Instance()) t->ClearSelectTwoMode();
}

}  // namespace MiniGamesStar
