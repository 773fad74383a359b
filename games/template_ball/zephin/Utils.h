#pragma once
// The ball-and-bricks game's stored values: its own coin balance ("Moru_COINS", which nothing in
// the game adds to, so it is only shown) and its best score ("Moru_BEST_SCORE").
#include "games/template_ball/utils/StoredScores.h"

namespace Brevan::Zephin {

inline constexpr char kCoinsKey[] = "Moru_COINS";
inline constexpr char kBestScoreKey[] = "Moru_BEST_SCORE";

struct Utils : ::Brevan::Utils::StoredScoresUnder<kCoinsKey, kBestScoreKey> {};

}  // namespace Brevan::Zephin
