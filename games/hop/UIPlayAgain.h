#pragma once
// The hop game's play-again panel: the score, the best score kept in the stored settings, the
// share of players the score beats, play again, home and the two revive buttons. The video
// revive stays usable while the panel shows: its waiting picture is hidden and the button freed
// every frame.
#include <cstdint>
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "hall/playagain/UIPlayAgainBase.h"

namespace engine::ui {
class Button;
}

namespace MiniGamesJump {

class UIPlayAgain : public UIPlayAgainBase {
public:
    static constexpr const char* kHighScoreKey = "Jump_HighScore";

    int32_t _highScore = 0;
    engine::Handle<engine::GameObject> ImageLoadAd;       // "ImageVideoBg/ImageLoadAd"
    engine::Handle<engine::ui::Button> ButtonFreeRevive;  // "ImageVideoBg/ButtonFreeRevive"

    void Start() override;
    void Update() override;
    void SetScore(int32_t score) override;

    // The stored best score; a negative one is damaged and reads as 0 (with a log line).
    static int32_t StoredHighScore();
    // The beat percent: score^0.25 x 21 between 0 and 99.9, one decimal.
    static std::string OverHeadPercent(int32_t score);

protected:
    void OnRestartBtnClick() override;
    std::string GetOverHeadPercent(int32_t score) override { return OverHeadPercent(score); }
};

}  // namespace MiniGamesJump
