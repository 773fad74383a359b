#pragma once
// The turret game's stored values: its own coin balance ("Velk_COINS", only shown: nothing in
// the game adds to it) and its best score ("Velk_BEST_SCORE").
#include <cstdint>

#include "games/template_ball/utils/StoredScores.h"

namespace Brevan::Vorta {

struct Utils {
    static constexpr const char* PLAYER_PREFS_COINS = "Velk_COINS";
    static constexpr const char* PLAYER_PREFS_BEST_SCORE = "Velk_BEST_SCORE";
    static int32_t GetCoins() { return Store().GetCoins(); }
    static int32_t GetBestScore() { return Store().GetBestScore(); }
    static void AddCoins(int32_t n) { Store().AddCoins(n); }
    static void SetBestScore(int32_t score) { Store().SetBestScore(score); }

private:
    static ::Brevan::Utils::StoredScores Store() { return {PLAYER_PREFS_COINS, PLAYER_PREFS_BEST_SCORE}; }
};

}  // namespace Brevan::Vorta
