#pragma once
// The arena's packed number tables: "XPlimits" (line L: the XP that ends level L; line 0 only
// holds the place) and "primativeCoins" (line i: the price of premium skin i + 1). Each is one
// decimal number a line; blank lines and spaces around a number are allowed. A table that is
// missing, or holds a line that is not a number in range, is refused with an error, and the
// built-in copy of the shipped table is used instead.
#include <optional>
#include <string_view>
#include <vector>

namespace Brevan::Kesmiro::tables {

// The numbers of the non-blank lines, or nothing when a line is not a whole number within
// [min, max] or the text holds more than kMaxLines of them.
std::optional<std::vector<int>> ParseLines(std::string_view text, int min, int max);
inline constexpr size_t kMaxLines = 100000;

// The tables as read once from the packed assets (or built in).
const std::vector<int>& XPlimits();
const std::vector<int>& primativeCoins();
// The shipped tables' values.
std::vector<int> BuiltInXpLimits();
std::vector<int> BuiltInCosts();

// Checks that make a table usable: XP limits need line 0 and level 1, every limit above 0;
// prices need `skins` lines (later lines are ignored).
bool UsableXpLimits(const std::vector<int>& t);
bool UsableCosts(const std::vector<int>& t, size_t skins);

// Reads the tables again on next use (tests).
void ResetForTests();

}  // namespace Brevan::Kesmiro::tables
