#include "games/template_ball/zephin/UIPlayAgain.h"

#include <algorithm>
#include <cmath>

#include "core/language/LanguageDefine.h"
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
    const bool below = score < _highScore;
    if (_goScoreCurrent) _goScoreCurrent->SetActive(below);
    if (_goScoreHigh) _goScoreHigh->SetActive(!below);
    if (!below) _highScore = score;
    if (_labelScoreCurrent) _labelScoreCurrent->setText(std::to_string(score));
    if (_labelScoreHigh)
        _labelScoreHigh->setText(LanguageDefine::Format(BestScoreStrFormat(), {std::to_string(_highScore)}));
    if (_labelOverHead) {
        const bool show = score > 10;
        _labelOverHead->gameObject()->SetActive(show);
        if (show) _labelOverHead->setText(LanguageDefine::Format(BeatPercentPeople(), {GetOverHeadPercent(score)}));
    }
}

std::string UIPlayAgain::GetOverHeadPercent(int32_t score) { return OverHeadPercent(score); }

std::string UIPlayAgain::OverHeadPercent(int32_t score) {
    // A score of 0 would give minus infinity; scores up to 10 give negative figures. Neither is
    // shown, but the figure itself stays a share.
    const double p = (std::log(static_cast<double>(std::max(score, 1))) * 0.28 - 0.65) * 100.0;
    return engine::text::FormatNumber(std::clamp(p, 0.0, 99.9), "0.0");
}

}  // namespace Brevan::Zephin
