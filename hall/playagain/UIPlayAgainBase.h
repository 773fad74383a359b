#pragma once
// Base of the games' play-again panels: binds the play-again and home buttons and the six score
// children once, sends the home button back to the hall, fills the score, best and beat-percent
// labels, and leaves the game's own set-up, restart, best-score rule and beat-percent figure to
// the derived panel.
//
// Children (direct): ButtonPlayAgain, ButtonHome, GoScoreCurrent, GoHighScore, TextScore,
// TextHighScore, TextOverHead, TextTips.
//
//   void UIPlayAgain::SetScore(int32_t score) {
//       const bool newBest = _highScore < score;     // the game's tie rule
//       if (newBest) _highScore = score;
//       ShowScoreLabels(score, _highScore, newBest, 9);   // beat percent shown above 9
//   }
#include <cstdint>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Text;
}

class UIPlayAgainBase : public engine::Component {
public:
    // Safe to call any number of times; only the first binds.
    void Init();
    bool hasInit() const { return _hasInit; }

    // Fills the labels for the ended run. Base: nothing.
    virtual void SetScore(int32_t score) {}

protected:
    virtual void OnInit() {}
    virtual void OnRestartBtnClick() {}
    // The beat-percent figure for a score, as text. Base: "0".
    virtual std::string GetOverHeadPercent(int32_t score) { return "0"; }

    void OnPlayBtnClick();
    void OnBackHomeBtnClick();

    // Formats in the current language: one placeholder for the best score / the percent text.
    std::string BestScoreStrFormat() const;
    std::string BeatPercentPeople() const;

    // The ended run's labels: the new-best heading or the score heading, the score, the best in
    // the best-score format, and the beat-percent line, shown only for a score above
    // `overHeadAbove`.
    void ShowScoreLabels(int32_t score, int32_t best, bool newBest, int32_t overHeadAbove);

    engine::Handle<engine::GameObject> _goScoreCurrent, _goScoreHigh;
    engine::Handle<engine::ui::Text> _labelScoreCurrent, _labelScoreHigh, _labelOverHead, _labelTips;

private:
    bool _hasInit = false;
};
