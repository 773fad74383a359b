#include "games/template_ball/zephin/UIPlayAgain.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "games/template_ball/zephin/UIManager.h"

namespace Brevan::Zephin {

UIManager* UIPlayAgain::Mgr() {
    if (!_uiMgr)
        if (engine::Transform* p = transform()->parent()) _uiMgr = p->gameObject()->GetComponent<UIManager>();
    return _uiMgr.get();
}

void UIPlayAgain::OnInit() {
    if (_labelTips) _labelTips->gameObject()->SetActive(false);
}

void UIPlayAgain::OnRestartBtnClick() {
    if (UIManager* m = Mgr()) m->OnReplayButton();
}

void UIPlayAgain::SetGameOverScore(int32_t score, int32_t bestScore) {
    _highScore = bestScore;
    SetScore(score);
}

void UIPlayAgain::SetScore(int32_t score) {
    // A score equal to the best counts as a new best.
    const bool newBest = score >= _highScore;
    if (newBest) _highScore = score;
    ShowScoreLabels(score, _highScore, newBest, 10);
}

std::string UIPlayAgain::GetOverHeadPercent(int32_t score) { return OverHeadPercent(score); }

std::string UIPlayAgain::OverHeadPercent(int32_t score) {
    // A score of 0 would give minus infinity; scores up to 10 give negative figures. Neither is
    // shown, but the figure itself stays a share.
    const double p = (std::log(static_cast<double>(std::max(score, 1))) * 0.28 - 0.65) * 100.0;
    return engine::text::FormatNumber(std::clamp(p, 0.0, 99.9), "0.0");
}

}  // namespace Brevan::Zephin
