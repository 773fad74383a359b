#pragma once
// The scenes the scene switch knows. The member name is the name of the scene it loads.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class E_SceneType : int32_t {
    Hall = 0,
    Star = 1,
    JumpNew = 2,
    Game2048 = 3,
    MineMenu = 4,
    MineMap = 5,
    KnifeHome = 6,
    KnifeGame = 7,
    BallMoru = 8,
    BallVelk = 9,
    BallQuib = 10,
    Tower = 11,
    Snake = 12,
    Perish = 13,
    GroupStarMain = 14,
    PuzzleBall_Main = 15,
    PuzzleBall_SelectLevel = 16,
};

// The member name, which is also the scene's name.
std::string ToString(E_SceneType type);
// The member with exactly this name (case matters).
std::optional<E_SceneType> ParseSceneType(std::string_view name);
