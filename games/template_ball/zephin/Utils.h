#pragma once
// The ball-and-bricks game's stored values: its own coin balance ("Moru_COINS", which nothing in
// the game adds to, so it is only shown) and its best score ("Moru_BEST_SCORE").
#include <cstdint>

#include "games/template_ball/utils/StoredScores.h"

namespace Brevan::Zephin {

struct Utils {
    static constexpr const char* PLAYER_PREFS_COINS = "Moru_COINS";
    static constexpr const char* PLAYER_PREFS_BEST_SCORE = "Moru_BEST_SCORE";
    static int32_t GetCoins() { return Store().GetCoins(); }
    static int32_t GetBestScore() { return Store().GetBestScore(); }
    static void AddCoins(int32_t n) { Store().AddCoins(n); }
    static void SetBestScore(int32_t score) { Store().SetBestScore(score); }

private:
    static ::Brevan::Utils::StoredScores Store() { return {PLAYER_PREFS_COINS, PLAYER_PREFS_BEST_SCORE}; }
};

}  // namespace Brevan::Zephin
