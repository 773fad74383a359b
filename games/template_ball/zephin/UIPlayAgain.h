#pragma once
// The ball-and-bricks game's play-again panel: the turns reached, the best, the share of
// players beaten above 10 turns; its play-again button asks the screen manager for a replay.
#include <cstdint>
#include <string>

#include "engine/runtime/Object.h"
#include "hall/playagain/UIPlayAgainBase.h"

namespace Brevan::Zephin {

class UIManager;

class UIPlayAgain : public UIPlayAgainBase {
public:
    int32_t _highScore = 0;
    engine::Handle<UIManager> _uiMgr;  // the screen manager on the panel's parent, found on first use

    void SetGameOverScore(int32_t score, int32_t bestScore);
    void SetScore(int32_t score) override;
    std::string GetOverHeadPercent(int32_t score) override;
    // (ln(score) x 0.28 - 0.65) x 100, within 0 and 99.9, one decimal: 11 gives "2.1".
    static std::string OverHeadPercent(int32_t score);

protected:
    void OnInit() override;
    void OnRestartBtnClick() override;

private:
    UIManager* Mgr();
};

}  // namespace Brevan::Zephin
