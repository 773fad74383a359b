#pragma once
// The older variant's play-again panel: the score, its own stored best "SNAKE_BEST_SCORE" (saved
// at once when beaten), the share of players the score beats, home and play again.
#include <cstdint>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Text;
}

namespace MiniGames::Snake {

class Utils {
public:
    static constexpr const char* PLAYER_PREFS_BEST_SCORE = "SNAKE_BEST_SCORE";
    // The stored best; a negative one is damaged and reads as 0 (with a log line).
    static int32_t GetBestScore();
};

class UIPlayAgain : public engine::Component {
public:
    engine::Handle<engine::GameObject> _goScoreCurrent, _goScoreHigh;
    engine::Handle<engine::ui::Text> _labelScoreCurrent, _labelScoreHigh, _labelOverHead;
    int32_t _highScore = 0;

    void Init();
    void SetScore(int32_t score);
    // (ln(score) x 0.274 - 0.559) x 100, between 0 and 99.9, one decimal.
    static std::string GetOverHeadPercent(int32_t score);

private:
    bool _hasInit = false;
};

}  // namespace MiniGames::Snake
