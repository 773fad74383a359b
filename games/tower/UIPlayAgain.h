#pragma once
// The tower's play-again panel: the height reached, the best height, and the share of players
// that height beats.
#include <cstdint>
#include <string>

#include "hall/playagain/UIPlayAgainBase.h"

namespace MiniGames::Tower {

class UIPlayAgain : public UIPlayAgainBase {
public:
    int32_t _highScore = 0;

    void SetScore(int32_t score) override;
    // The beat percent as the panel writes it: ln of the score on the game's curve, times 100,
    // between 0 and 99.9, one decimal.
    static std::string OverHeadPercent(int32_t score);

protected:
    void OnInit() override;
    void OnRestartBtnClick() override;
    std::string GetOverHeadPercent(int32_t score) override { return OverHeadPercent(score); }
};

}  // namespace MiniGames::Tower
