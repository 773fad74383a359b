/*
 * Pays out the stars earned and then leads to the game-over show. Taking the reward grants the
 * plain amount, watching the video grants it with a multiplier of 2, and closing grants nothing;
 * all three end in CloseWin. The payout comes before the close because PlayGameOver, called once
 * the popup is hidden, resets the level from which the reward is worked out.
 */
#include "games/star/UIReward.h"

#include "engine/log/Trace.h"
#include "games/star/GameMgrStar.h"
#include "games/star/ModuleStar.h"
#include "games/star/StarWindowParts.h"
#include "games/star/StarWindows.h"

namespace MiniGamesStar {

using namespace window_parts;

void UIReward::OnMyInitUI() {
    Pane* p = Content();
    _graphEffect = p->GetChild("Particle") ? p->GetChild("Particle")->asGraph() : nullptr;
    _particle = PlaceEffect(_graphEffect, &GameMgrStar::ParticleRewardBg);
    if (auto* b = p->GetButton("BtnClose")) b->onClick.Add([this] { OnBtnCloseClick(); });
    if (auto* b = p->GetButton("BtnGetReward")) b->onClick.Add([this] { OnBtnGetRewardClick(); });
    _btnWatchTv = p->GetButton("BtnWatchTV");
    if (_btnWatchTv) {
        _btnWatchTv->onClick.Add([this] { OnBtnWatchTVClick(); });
        _btnWatchTv->SetTitle(Term("Drimbel/奖励翻倍"));
    }
    _labelRewardStarNum = p->GetTextField("LabelRewardStarNum");
    _labelScore = p->GetTextField("LabelScore");
}

void UIReward::OnShown() {
    StarMatchPopup::OnShown();
    PlayEffect(_particle);
    ModuleStar* ms = Module();
    SetNumber(_labelScore, ms ? ms->Score : 0);
    // For display only: GetCoin works the amount out again with its own multiplier.
    _rewardStarNum = ModuleStar::GetRewardCoin(ms ? ms->Level() : 1, 1);
    SetNumber(_labelRewardStarNum, _rewardStarNum);
}

void UIReward::OnBtnCloseClick() { CloseWin(); }

void UIReward::OnBtnGetRewardClick() {
    if (_closing) return;
    GetCoin(1);
    CloseWin();
}

void UIReward::OnBtnWatchTVClick() {
    if (_closing) return;
    SetWatchButtonPressable(false);
    AskVideo(this, [this] {
        // Checked again because the popup may have closed while the video ran; a reward already
        // taken would otherwise be paid a second time.
        if (_closing) return;
        GetCoin(2);
        CloseWin();
    });
}

void UIReward::GetCoin(uint32_t mul) {
    ModuleStar* ms = Module();
    // Without a module nothing is paid and no tip appears, yet the callers still close the popup.
    if (!ms) return;
    const uint32_t n = ModuleStar::GetRewardCoin(ms->Level(), mul);
    ms->SetCoin(ModuleStar::AddCounts(ms->Coin, n));
    engine::trace::Event("star_reward", {{"coins", n}, {"balance", ms->Coin}});
    Tip(TermF("Drimbel/恭喜你获得n个金币", n));
    if (UIGame* hud = UIGame::Instance()) hud->ShowCoin();
}

void UIReward::CloseWin() {
    if (_closing) return;
    _closing = true;
    HideAnim([] {
        if (UIGame* hud = UIGame::Instance()) hud->PlayGameOver();
    });
}

}  // namespace MiniGamesStar
