/*
 * Supplies two number tables, each read from its packed asset on first use and kept in a static
 * slot. Load parses the text strictly, then runs the table's own check; when either fails, it logs
 * an error and returns the built-in numbers. That fallback is kept like a good table, so the asset
 * is not tried again until ResetForTests empties the slots.
 */
#include "games/arena_snake/ArenaTables.h"

#include <memory>
#include <string>

#include "engine/data/Files.h"
#include "engine/log/Log.h"
#include "games/arena_snake/ArenaSkins.h"

namespace Brevan::Kesmiro::tables {

namespace {
// Counting the carriage return as a space lets files with two-character line ends parse.
bool Space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::unique_ptr<std::vector<int>>& XpSlot() {
    static std::unique_ptr<std::vector<int>> t;
    return t;
}
std::unique_ptr<std::vector<int>>& CostSlot() {
    static std::unique_ptr<std::vector<int>> t;
    return t;
}

// One packed table, or its built-in copy with an error saying why.
std::vector<int> Load(const char* asset, int max, bool (*usable)(const std::vector<int>&), std::vector<int> (*builtIn)()) {
    auto text = engine::files::ReadAsset(asset);
    if (!text) {
        engine::LogError(std::string("arena: the table \"") + asset + "\" is missing; the built-in one is used");
        return builtIn();
    }
    auto t = ParseLines(*text, 0, max);
    if (!t || !usable(*t)) {
        engine::LogError(std::string("arena: the table \"") + asset + "\" is damaged; the built-in one is used");
        return builtIn();
    }
    return std::move(*t);
}

// Fixes the number of prices needed, since Load takes a check with one argument.
bool UsableCostsOfTheShop(const std::vector<int>& t) { return UsableCosts(t, skins::kPremiumCount); }
}  // namespace

std::optional<std::vector<int>> ParseLines(std::string_view text, int min, int max) {
    std::vector<int> out;
    size_t pos = 0;
    // Using <= handles a last line without a newline. For "5\n" the final pass starts at the end
    // of the text, finds an empty line and skips it.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && Space(line.front())) line.remove_prefix(1);
        while (!line.empty() && Space(line.back())) line.remove_suffix(1);
        if (line.empty()) continue;
        // Ten digits fit easily in a long long, so v cannot overflow before the range check.
        if (line.size() > 10 || out.size() >= kMaxLines) return std::nullopt;
        long long v = 0;
        for (char c : line) {
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        if (v < min || v > max) return std::nullopt;
        out.push_back(static_cast<int>(v));
    }
    return out;
}

bool UsableXpLimits(const std::vector<int>& t) {
    if (t.size() < 2) return false;
    // Starts at 1 because entry 0 is a placeholder, itself 0 in the built-in table.
    for (size_t i = 1; i < t.size(); ++i)
        if (t[i] <= 0) return false;
    return true;
}

bool UsableCosts(const std::vector<int>& t, size_t skins) { return t.size() >= skins; }

std::vector<int> BuiltInXpLimits() {
    std::vector<int> t{0};
    // Level 1 ends at 20 XP, level 2 at 35 and level 110 at 20 + 15 * 109 = 1655.
    for (int level = 1; level <= 110; ++level) t.push_back(20 + 15 * (level - 1));
    return t;
}

std::vector<int> BuiltInCosts() { return {50, 80, 100, 120, 150, 180, 220, 260, 300, 350, 400, 450, 500, 600, 800}; }

const std::vector<int>& XPlimits() {
    auto& slot = XpSlot();
    if (!slot) slot = std::make_unique<std::vector<int>>(Load("XPlimits", 1'000'000'000, UsableXpLimits, BuiltInXpLimits));
    return *slot;
}

const std::vector<int>& primativeCoins() {
    auto& slot = CostSlot();
    if (!slot) slot = std::make_unique<std::vector<int>>(Load("primativeCoins", 1'000'000'000, UsableCostsOfTheShop, BuiltInCosts));
    return *slot;
}

void ResetForTests() {
    // References handed out earlier dangle after this.
    XpSlot().reset();
    CostSlot().reset();
}

}  // namespace Brevan::Kesmiro::tables
