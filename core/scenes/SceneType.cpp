#include "core/scenes/SceneType.h"

#include <iterator>

namespace {
const char* const kSceneNames[] = {"Hall",      "Star",       "JumpNew",  "Game2048",      "MineMenu",
                                   "MineMap",   "KnifeHome",  "KnifeGame", "BallMoru",     "BallVelk",
                                   "BallQuib",  "Tower",      "Snake",    "Perish",        "GroupStarMain",
                                   "PuzzleBall_Main", "PuzzleBall_SelectLevel"};
}

std::string ToString(E_SceneType type) {
    auto i = static_cast<int32_t>(type);
    if (i >= 0 && i < static_cast<int32_t>(std::size(kSceneNames))) return kSceneNames[i];
    return std::to_string(i);
}

std::optional<E_SceneType> ParseSceneType(std::string_view name) {
    for (size_t i = 0; i < std::size(kSceneNames); ++i)
        if (name == kSceneNames[i]) return static_cast<E_SceneType>(i);
    return std::nullopt;
}
