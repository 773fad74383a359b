#pragma once
// The chain game's play-again panel: the distance score, the stored best (replaced only when
// beaten), the share of players the score beats and the steering tip; play again reloads the
// scene.
#include <cstdint>
#include <string>

#include "hall/playagain/UIPlayAgainBase.h"

namespace MiniGames::Snake2 {

class UIPlayAgain : public UIPlayAgainBase {
public:
    int32_t _highScore = 0;

    void SetScore(int32_t score) override;
    // max(score, 0)^0.38 x 6.4, at most 99.9, one decimal.
    static std::string OverHeadPercent(int32_t score);

protected:
    void OnRestartBtnClick() override;
    std::string GetOverHeadPercent(int32_t score) override { return OverHeadPercent(score); }
};

}  // namespace MiniGames::Snake2
