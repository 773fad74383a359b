/*
 * Parses and checks a saved 10 by 10 board, and works out how a board looks once its gaps are
 * closed. ReadBoard passes what it parsed through CheckBoard, so a record it returns has exactly
 * 100 cells, each from -1 to 4. SettledBoard and BoardHasGroup take bare code lists instead and
 * accept a short one, counting the cells beyond its end as empty.
 */
#include "games/star/SaveStarScene.h"

#include <nlohmann/json.hpp>

namespace MiniGamesStar {

std::optional<std::string> CheckBoard(const SaveStarScene& record) {
    if (record.ArrStarsType.size() != 100)
        return "the board holds " + std::to_string(record.ArrStarsType.size()) + " cells, not 100";
    for (size_t i = 0; i < record.ArrStarsType.size(); ++i) {
        int32_t code = record.ArrStarsType[i];
        if (code < -1 || code > 4) return "cell " + std::to_string(i) + " holds " + std::to_string(code);
    }
    return std::nullopt;
}

std::optional<SaveStarScene> ReadBoard(const std::string& text, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<SaveStarScene> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // With exceptions turned off, bad text gives a discarded value, tested next, instead of a
    // throw.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("not JSON");
    if (!j.is_object()) return fail("not a JSON object");
    SaveStarScene record;
    auto it = j.find("ArrStarsType");
    if (it == j.end()) return record;  // a field missing keeps the new record's value
    if (!it->is_array()) return fail("ArrStarsType is not an array");
    // Each code is checked as the number it is written as, before any conversion.
    record.ArrStarsType.clear();
    auto cellName = [&record] { return "cell " + std::to_string(record.ArrStarsType.size()); };
    for (const auto& cell : *it) {
        // is_number_integer is true for unsigned values too, and the parser stores non-negative
        // literals as unsigned, so this branch gets the negative ones.
        if (cell.is_number_integer() && !cell.is_number_unsigned()) {
            int64_t v = cell.get<int64_t>();
            if (v < -1 || v > 4) return fail(cellName() + " holds " + std::to_string(v));
            record.ArrStarsType.push_back(static_cast<int32_t>(v));
        } else if (cell.is_number_unsigned()) {
            uint64_t v = cell.get<uint64_t>();
            if (v > 4) return fail(cellName() + " holds " + std::to_string(v));
            record.ArrStarsType.push_back(static_cast<int32_t>(v));
        } else {
            return fail(cellName() + " is not a whole number");
        }
        // The 101st cell is enough for CheckBoard to refuse the board, so a longer array is not
        // read to its end.
        if (record.ArrStarsType.size() > 100) break;
    }
    if (auto bad = CheckBoard(record)) return fail(*bad);
    return record;
}

std::vector<int32_t> SettledBoard(const std::vector<int32_t>& codes) {
    std::vector<int32_t> out(100, -1);
    int column = 0;
    for (int x = 0; x < 10; ++x) {
        int row = 0;
        for (int y = 0; y < 10; ++y) {
            const size_t i = static_cast<size_t>(x * 10 + y);
            if (i < codes.size() && codes[i] >= 0) out[static_cast<size_t>(column * 10 + row++)] = codes[i];
        }
        // Only a column that held a star uses up a target column: with column 0 empty, the stars
        // of column 1 land in column 0.
        if (row > 0) ++column;
    }
    return out;
}

bool BoardHasGroup(const std::vector<int32_t>& codes) {
    auto at = [&codes](int x, int y) {
        const size_t i = static_cast<size_t>(x * 10 + y);
        // The bounds test stops a wrong neighbour: (3, 10) would give index 40, which is column 4,
        // row 0.
        return x < 10 && y < 10 && i < codes.size() ? codes[i] : -1;
    };
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) {
            const int32_t c = at(x, y);
            // Right and up are enough, since a touching pair is met from its left or lower star.
            if (c >= 0 && (at(x + 1, y) == c || at(x, y + 1) == c)) return true;
        }
    return false;
}

}  // namespace MiniGamesStar
