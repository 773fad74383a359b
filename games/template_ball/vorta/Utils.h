#pragma once
// The turret game's stored values: its own coin balance ("Velk_COINS", only shown: nothing in
// the game adds to it) and its best score ("Velk_BEST_SCORE").
#include "games/template_ball/utils/StoredScores.h"

namespace Brevan::Vorta {

inline constexpr char kCoinsKey[] = "Velk_COINS";
inline constexpr char kBestScoreKey[] = "Velk_BEST_SCORE";

struct Utils : ::Brevan::Utils::StoredScoresUnder<kCoinsKey, kBestScoreKey> {};

}  // namespace Brevan::Vorta
