/*
 * Offers a choice of two gifts between levels: two stars at once, or a set of tools after a video.
 * Whichever button is used, the way out is CloseWin, whose hide callback starts the next level.
 * The tool counts are worked out from the level in OnShown and kept in the window, so the amounts
 * granted are the ones shown. The _closing flag keeps a second press from granting or advancing
 * again.
 */
#include "games/star/UIJiaYou.h"

#include "engine/log/Trace.h"
#include "games/star/MatchMgr.h"
#include "games/star/ModuleStar.h"
#include "games/star/StarWindowParts.h"
#include "games/star/StarWindows.h"

namespace MiniGamesStar {

using namespace window_parts;

void UIJiaYou::OnMyInitUI() {
    Pane* p = Content();
    if (auto* b = p->GetButton("BtnGetStar")) b->onClick.Add([this] { OnBtnGetCoinClick(); });
    _btnWatchTv = p->GetButton("BtnGetItem");
    if (_btnWatchTv) _btnWatchTv->onClick.Add([this] { OnBtnGetItemClick(); });
    if (auto* b = p->GetButton("BtnClose")) b->onClick.Add([this] { OnBtnCloseClick(); });
    _labelStar = p->GetTextField("LabelCntCoin");
    _labelHammer = p->GetTextField("LabelCntHamer");
    _labelColor = p->GetTextField("LabelCntColor");
    _labelShuffle = p->GetTextField("LabelCntShuffle");
}

void UIJiaYou::OnShown() {
    StarMatchPopup::OnShown();
    ModuleStar* ms = Module();
    ModuleStar::GetJiaYouItemCnt(ms ? ms->Level() : 0, cntColor, cntHammer, cntShuffle);
    if (_labelStar) _labelStar->SetText("2");
    SetNumber(_labelHammer, cntHammer);
    SetNumber(_labelColor, cntColor);
    SetNumber(_labelShuffle, cntShuffle);
}

void UIJiaYou::OnBtnGetCoinClick() {
    if (_closing) return;
    if (ModuleStar* ms = Module()) {
        // This 2, the label set in OnShown and the 2 in the message are separate, so change them
        // together.
        ms->SetCoin(ModuleStar::AddCounts(ms->Coin, 2));
        engine::trace::Event("star_gift", {{"took", "coins"}, {"balance", ms->Coin}});
    }
    Tip(Term("Drimbel/恭喜你获得2个星星"));
    if (UIGame* hud = UIGame::Instance()) hud->ShowCoin();
    CloseWin();
}

// The boosters shown are granted after a rewarded video, as the other windows' video buttons do.
void UIJiaYou::OnBtnGetItemClick() {
    if (_closing) return;
    SetWatchButtonPressable(false);
    AskVideo(this, [this] {
        // The window may have been closed while the video ran; the gift is then dropped.
        if (_closing) return;
        if (ModuleStar* ms = Module()) {
            ms->SetItemCntHammer(ms->ItemCntHammer() + cntHammer);
            ms->SetItemCntShuffle(ms->ItemCntShuffle() + cntShuffle);
            ms->SetItemCntChangeColor(ms->ItemCntChangeColor() + cntColor);
            engine::trace::Event("star_gift", {{"took", "boosters"}});
        }
        if (UIGame* hud = UIGame::Instance()) hud->ShowItemCnt();
        CloseWin();
    });
}

void UIJiaYou::OnBtnCloseClick() { CloseWin(); }

// NextLeveL is called after the hide animation, and once for each closing however many buttons are
// pressed.
void UIJiaYou::CloseWin() {
    if (_closing) return;
    _closing = true;
    HideAnim([] {
        if (MatchMgr* m = Match()) m->NextLeveL();
    });
}

}  // namespace MiniGamesStar
