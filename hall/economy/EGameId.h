#pragma once
// The hall's games. The member name is the game's outside name.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class EGameId : int32_t {
    None = -1,
    Jump = 0,
    Tower = 1,
    Quib = 2,
    Game2048 = 3,
    Knife = 4,
    Star = 5,
    PuzzleBall = 6,
    Snake = 7,
    Moru = 8,
};

// "Jump", "Star" ...; the number for a value outside the enumeration.
std::string ToString(EGameId id);
// The nine games' ids (every member but None), in ascending order.
const std::vector<EGameId>& AllGameIds();
