#pragma once
// 2048's flow states, the triggers between them and the swipe directions. The member names are
// the names the state machine knows them by.
#include <cstdint>
#include <string>

enum class GameManagerState : int32_t { STARTING = 0, SPAWNING = 1, MOVING = 2, MERGING = 3, CHECKING = 4, WAITING = 5, WIN = 6, GAMEOVER = 7 };

// CHECK and MERGE name no transition.
enum class GameManagerStateTran : int32_t { DONE = 0, MOVE = 1, SPAWN = 2, CHECK = 3, MERGE = 4, WIN = 5, LOSE = 6 };

enum class MoveDir : int32_t { NONE = 0, LEFT = 1, RIGHT = 2, UP = 3, DOWN = 4 };

std::string ToString(GameManagerState s);
std::string ToString(GameManagerStateTran t);
std::string ToString(MoveDir d);
