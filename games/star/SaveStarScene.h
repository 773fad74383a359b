#pragma once
// The board file: the colour code of every cell (-1 empty, 0 to 4 a colour), at index
// column x 10 + row, kept as "StarScece.msg" in the data folder.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data/SaveMgr.h"

struct SaveStarScene {
    std::vector<int32_t> ArrStarsType = std::vector<int32_t>(100, -1);
    SAVE_RECORD(SaveStarScene, ArrStarsType)
};

namespace MiniGamesStar {

// Why a record's board cannot be placed (a wrong number of cells, a code outside -1 to 4), or
// nothing when every cell can be.
std::optional<std::string> CheckBoard(const SaveStarScene& record);

// The record read from the board file's text, checked: none (with the reason) when the text is
// not a record or its board cannot be placed in full.
std::optional<SaveStarScene> ReadBoard(const std::string& text, std::string* why);

// The board once its stars have fallen: in each column the stars drop onto the ones below in
// their order, and empty columns close up to the left.
std::vector<int32_t> SettledBoard(const std::vector<int32_t>& codes);
// Whether two stars of one colour touch (side by side or one above the other).
bool BoardHasGroup(const std::vector<int32_t>& codes);

}  // namespace MiniGamesStar
