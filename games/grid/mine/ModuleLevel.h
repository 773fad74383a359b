#pragma once
// The board size and bomb count a minesweeper menu button chose; they stay for the rest of the
// run, so reloading the board scene replays the same size.
#include <cstdint>

namespace MiniGamesMine {

struct ModuleLevel {
    static inline int32_t rows = 0;
    static inline int32_t cols = 0;
    static inline int32_t bombs = 0;
    static void ResetForTests() { rows = cols = bombs = 0; }
};

}  // namespace MiniGamesMine
