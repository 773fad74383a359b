/*
 * Converts scene types to their names and back through one shared table, so both directions stay
 * in step: 11 gives "Tower", and "Tower" gives 11.
 */
#include "core/scenes/SceneType.h"

#include "core/kit/EnumNames.h"

namespace {
// Each enum member has its row here. A new scene needs one too, spelt like the member, because the
// name is also what gets loaded.
constexpr auto kSceneNames = Kit::NameTable<E_SceneType>({
    {E_SceneType::Hall, "Hall"},
    {E_SceneType::Star, "Star"},
    {E_SceneType::JumpNew, "JumpNew"},
    {E_SceneType::Game2048, "Game2048"},
    {E_SceneType::MineMenu, "MineMenu"},
    {E_SceneType::MineMap, "MineMap"},
    {E_SceneType::KnifeHome, "KnifeHome"},
    {E_SceneType::KnifeGame, "KnifeGame"},
    {E_SceneType::BallMoru, "BallMoru"},
    {E_SceneType::BallVelk, "BallVelk"},
    {E_SceneType::BallQuib, "BallQuib"},
    {E_SceneType::Tower, "Tower"},
    {E_SceneType::Snake, "Snake"},
    {E_SceneType::Perish, "Perish"},
    {E_SceneType::GroupStarMain, "GroupStarMain"},
    {E_SceneType::PuzzleBall_Main, "PuzzleBall_Main"},
    {E_SceneType::PuzzleBall_SelectLevel, "PuzzleBall_SelectLevel"},
});
}  // namespace

std::string ToString(E_SceneType type) { return kSceneNames.Name(type); }

std::optional<E_SceneType> ParseSceneType(std::string_view name) { return kSceneNames.Parse(name); }
