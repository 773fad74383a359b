/*
 * Turns 2048's states, triggers and directions into text. Each enum has its own constant table
 * pairing members with names, and each ToString overload looks its value up in the matching one.
 */
#include "games/grid/game2048/Game2048Enums.h"

#include "core/kit/EnumNames.h"

namespace {

// All eight states have a row; a state added to the enum needs one here too.
constexpr auto kStates = Kit::NameTable<GameManagerState>({
    {GameManagerState::STARTING, "STARTING"},
    {GameManagerState::SPAWNING, "SPAWNING"},
    {GameManagerState::MOVING, "MOVING"},
    {GameManagerState::MERGING, "MERGING"},
    {GameManagerState::CHECKING, "CHECKING"},
    {GameManagerState::WAITING, "WAITING"},
    {GameManagerState::WIN, "WIN"},
    {GameManagerState::GAMEOVER, "GAMEOVER"},
});

// WIN is also a state's name, but the tables are typed by enum, so the two stay apart.
constexpr auto kTriggers = Kit::NameTable<GameManagerStateTran>({
    {GameManagerStateTran::DONE, "DONE"},
    {GameManagerStateTran::MOVE, "MOVE"},
    {GameManagerStateTran::SPAWN, "SPAWN"},
    {GameManagerStateTran::CHECK, "CHECK"},
    {GameManagerStateTran::MERGE, "MERGE"},
    {GameManagerStateTran::WIN, "WIN"},
    {GameManagerStateTran::LOSE, "LOSE"},
});

constexpr auto kDirections = Kit::NameTable<MoveDir>({
    {MoveDir::NONE, "NONE"},
    {MoveDir::LEFT, "LEFT"},
    {MoveDir::RIGHT, "RIGHT"},
    {MoveDir::UP, "UP"},
    {MoveDir::DOWN, "DOWN"},
});

}  // namespace

std::string ToString(GameManagerState s) { return kStates.Name(s); }
std::string ToString(GameManagerStateTran t) { return kTriggers.Name(t); }
std::string ToString(MoveDir d) { return kDirections.Name(d); }
