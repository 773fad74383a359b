/*
 * Runs the popup shown when a level is lost, with three ways out: closing leads to the reward
 * window, while paying coins or watching a video both end in Revive. Child widgets are looked up
 * once at initialisation and may be null, so later uses check them or pass them to helpers that
 * do. Both revive paths hide the popup before the board is rebuilt.
 */
#include "games/star/UIFail.h"

#include "engine/log/Trace.h"
#include "games/star/GameMgrStar.h"
#include "games/star/MatchMgr.h"
#include "games/star/ModuleStar.h"
#include "games/star/StarWindowParts.h"
#include "games/star/StarWindows.h"

namespace MiniGamesStar {

using namespace window_parts;

void UIFail::OnMyInitUI() {
    Pane* p = Content();
    // A layout without this child gives a null holder, then an empty particle handle, and the
    // popup simply shows no rain.
    _graphEffect = p->GetChild("ParticleRain") ? p->GetChild("ParticleRain")->asGraph() : nullptr;
    _particle = PlaceEffect(_graphEffect, &GameMgrStar::ParticleRain);
    if (auto* b = p->GetButton("BtnClose")) b->onClick.Add([this] { OnBtnCloseClick(); });
    if (auto* b = p->GetButton("BtnStarRecovery")) {
        b->onClick.Add([this] { OnBtnUseStarClick(); });
        b->SetTitle(Term("Drimbel/立即复活星星"));
        // The price label sits inside the button, so it stays null when the button is absent.
        _labelCostCoin = b->GetTextField("LabelNeedStar");
    }
    // This is the base class's field; filling it lets the base grey the button out and restore it.
    _btnWatchTv = p->GetButton("BtnTVRecovery");
    if (_btnWatchTv) {
        _btnWatchTv->onClick.Add([this] { OnBtnWatchTVClick(); });
        _btnWatchTv->SetTitle(Term("Drimbel/立即复活视频"));
    }
    _labelCoin = p->GetTextField("ComStarNum.LabelStarNum");
    if (auto* l = p->GetTextField("LabelContinue")) l->SetText(Term("Drimbel/继续通关"));
    if (auto* l = p->GetTextField("LabelTip")) l->SetText(Term("Drimbel/复活tips"));
}

void UIFail::OnShown() {
    StarMatchPopup::OnShown();
    ModuleStar* ms = Module();
    SetNumber(_labelCoin, ms ? ms->Coin : 0);
    // Without the module, the price of level 1 is shown.
    SetNumber(_labelCostCoin, ModuleStar::RecoveryNeedCoin(ms ? ms->Level() : 1));
    PlayEffect(_particle);
}

void UIFail::OnBtnCloseClick() {
    HideSelf();
    if (UIGame* hud = UIGame::Instance()) hud->ShowBgMask(false);
    ShowUI(E_UIType::Star_Reward);
}

void UIFail::OnBtnUseStarClick() {
    ModuleStar* ms = Module();
    if (!ms) return;
    // The price is computed anew from the level rather than read back from the label.
    const uint32_t price = ModuleStar::RecoveryNeedCoin(ms->Level());
    // Keeps the subtraction below from going under zero: with 30 coins and a price of 50 the press
    // ends in a tip, and the popup stays open for the other choices.
    if (ms->Coin < price) {
        Tip(Term("Drimbel/您的金币数量不足"));
        return;
    }
    HideSelf();
    ms->SetCoin(ms->Coin - price);
    // The balance is read after the payment, so the event records what is left.
    engine::trace::Event("star_revive", {{"by", "coins"}, {"coins", ms->Coin}});
    Revive();
}

void UIFail::OnBtnWatchTVClick() {
    // Greyed before asking, so a second press cannot request another video during this showing.
    SetWatchButtonPressable(false);
    // The captured pointer is used only after AskVideo has confirmed that this window still exists
    // and shows.
    AskVideo(this, [this] {
        HideSelf();
        engine::trace::Event("star_revive", {{"by", "video"}, {"coins", Module() ? Module()->Coin : 0}});
        Revive();
    });
}

void UIFail::Revive() {
    ModuleStar* ms = Module();
    if (!ms) return;
    SetNumber(_labelCoin, ms->Coin);
    UIGame* hud = UIGame::Instance();
    if (hud) {
        hud->ShowCoin();
        hud->ShowBgMask(false);
    }
    // The level starts again from its first score; it is stored once the new board is in.
    ms->Score = ms->LevelBeginScore();
    // The new board is created only after the score has gone back to the level's starting value,
    // and the HUD's score is reset last, once both are in place.
    if (MatchMgr* m = Match()) m->CreateStarts();
    if (hud) hud->ResetScore();
}

}  // namespace MiniGamesStar
