#include "games/grid/game2048/Game2048Enums.h"

namespace {
template <size_t N>
std::string Named(const char* const (&names)[N], int32_t v) {
    return v >= 0 && static_cast<size_t>(v) < N ? names[v] : std::to_string(v);
}
}  // namespace

std::string ToString(GameManagerState s) {
    static const char* const names[] = {"STARTING", "SPAWNING", "MOVING", "MERGING", "CHECKING", "WAITING", "WIN", "GAMEOVER"};
    return Named(names, static_cast<int32_t>(s));
}

std::string ToString(GameManagerStateTran t) {
    static const char* const names[] = {"DONE", "MOVE", "SPAWN", "CHECK", "MERGE", "WIN", "LOSE"};
    return Named(names, static_cast<int32_t>(t));
}

std::string ToString(MoveDir d) {
    static const char* const names[] = {"NONE", "LEFT", "RIGHT", "UP", "DOWN"};
    return Named(names, static_cast<int32_t>(d));
}
