/*
 * Turns level JSON into a Level and a Level back into text. ReadLevel wraps Read, which tests each
 * value before using it and throws Refused at the first fault, so a caller gets a complete record
 * or none. WriteLevel tests nothing and writes the fields that the reader demands.
 */
#include "games/puzzle_ball/levels/LevelFile.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

namespace MiniGames::PuzzleBall {

namespace {
using nlohmann::json;

// Carries the reason from any depth of the reader up to ReadLevel. It does not derive from
// std::exception, so a refusal and a library error reach different handlers there.
struct Refused {
    std::string why;
};

[[noreturn]] void Refuse(std::string why) { throw Refused{std::move(why)}; }

// Takes exactly the given keys: first no others, then none absent. Callers must have tested that
// the value is an object, and can index it afterwards without testing for a key; operator[] on a
// const json object needs the key to exist.
void OnlyKeys(const json& o, std::initializer_list<const char*> keys, const std::string& what) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) Refuse(what + " has an unknown field \"" + it.key().substr(0, 40) + "\"");
    }
    for (const char* k : keys)
        if (!o.contains(k)) Refuse(what + " has no \"" + k + "\"");
}

int WholeIn(const json& v, int lo, int hi, const std::string& what) {
    if (!v.is_number_integer()) Refuse(what + " is not a whole number");
    // Read as 64 bits so that the range test sees the real number: cut to 32 bits first,
    // 4294967297 would pass as 1. An unsigned value beyond int64_t turns negative, which a lower
    // bound of 0 or more refuses.
    const int64_t n = v.get<int64_t>();
    if (n < lo || n > hi) Refuse(what + " " + std::to_string(n) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return static_cast<int>(n);
}

// A coordinate of a hint point: a number with no fraction (floats as the points are written
// elsewhere), within lo..hi.
int CoordIn(const json& v, int lo, int hi, const std::string& what) {
    if (v.is_number_integer()) return WholeIn(v, lo, hi, what);
    if (!v.is_number_float()) Refuse(what + " is not a number");
    const double d = v.get<double>();
    // 3.0 is taken as 3, while 2.5 differs from its floor and is refused. The range is tested
    // before the cast, because converting a double that does not fit an int is undefined.
    if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) Refuse(what + " is not a whole number in range");
    return static_cast<int>(d);
}

std::shared_ptr<TileP> ReadCell(const json& j, size_t index) {
    const std::string what = "cell " + std::to_string(index);
    if (!j.is_object()) Refuse(what + " is not an object");
    OnlyKeys(j, {"type", "paths", "hasStar"}, what);
    auto p = std::make_shared<TileP>();
    // The bounds 0 to 4 are what makes the cast give a named kind, so they must follow the
    // enumeration if it changes.
    p->type = static_cast<TileType>(WholeIn(j["type"], 0, 4, what + " type"));
    const json& paths = j["paths"];
    if (!paths.is_array()) Refuse(what + " paths is not a list");
    if (paths.size() > 2) Refuse(what + " has more than two openings");
    for (const json& v : paths) {
        TilePath path = static_cast<TilePath>(WholeIn(v, 0, 3, what + " path"));
        for (TilePath q : p->paths)
            if (q == path) Refuse(what + " has the opening " + PathName(path) + " twice");
        p->paths.push_back(path);
    }
    if (!j["hasStar"].is_boolean()) Refuse(what + " hasStar is not true or false");
    p->hasStar = j["hasStar"].get<bool>();
    if (p->type == TileType::None && (!p->paths.empty() || p->hasStar)) Refuse(what + " is empty but has openings or a star");
    if ((p->type == TileType::Start || p->type == TileType::Goal) && p->paths.size() != 1)
        Refuse(what + " is a " + TypeName(p->type) + " tile without exactly one opening");
    if (p->hasStar && p->paths.empty()) Refuse(what + " has a star but no opening");
    return p;
}

Level Read(std::string_view text) {
    if (text.size() > kMaxLevelFileBytes) Refuse("the file is larger than " + std::to_string(kMaxLevelFileBytes) + " bytes");
    // With exceptions turned off, a syntax error gives a discarded value, which is tested next.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) Refuse("not JSON");
    if (!j.is_object()) Refuse("not an object");
    OnlyKeys(j, {"mode", "size", "targetMove", "maps", "hintPath"}, "the level");
    Level l;
    l.mode = static_cast<LevelMode>(WholeIn(j["mode"], 0, 1, "mode"));
    // Read before the cells and the hint path, as their limits depend on it.
    l.size = WholeIn(j["size"], LevelLimits::kMinSize, LevelLimits::kMaxSize, "size");
    l.targetMove = WholeIn(j["targetMove"], 0, LevelLimits::kMaxTargetMove, "targetMove");
    const json& maps = j["maps"];
    if (!maps.is_array()) Refuse("maps is not a list");
    // Size 4 takes up to 16 cells. A shorter list is accepted and kept short, and Level::At gives
    // null for the rest; CheckLevel does report it.
    if (maps.size() > static_cast<size_t>(l.size) * static_cast<size_t>(l.size))
        Refuse("maps has " + std::to_string(maps.size()) + " cells, more than " + std::to_string(l.size * l.size));
    int starts = 0, goals = 0;
    for (size_t i = 0; i < maps.size(); ++i) {
        l.maps.push_back(ReadCell(maps[i], i));
        starts += l.maps.back()->type == TileType::Start;
        goals += l.maps.back()->type == TileType::Goal;
    }
    if (starts != 1) Refuse(std::to_string(starts) + " start tiles instead of one");
    if (goals != 1) Refuse(std::to_string(goals) + " goal tiles instead of one");
    const json& hint = j["hintPath"];
    if (!hint.is_array()) Refuse("hintPath is not a list");
    // An empty hint path passes and leaves the record's list empty.
    if (hint.size() == 1) Refuse("the hint path has a single point");
    if (hint.size() > static_cast<size_t>(l.size) * static_cast<size_t>(l.size)) Refuse("the hint path is longer than the grid");
    std::set<Cell> seen;
    for (size_t i = 0; i < hint.size(); ++i) {
        const std::string what = "hint point " + std::to_string(i);
        const json& p = hint[i];
        if (!p.is_object()) Refuse(what + " is not an object");
        OnlyKeys(p, {"x", "y", "z"}, what);
        Cell c{CoordIn(p["x"], 0, l.size - 1, what + " x"), CoordIn(p["y"], 0, l.size - 1, what + " y")};
        // The result is dropped: the call is made to refuse a z other than 0.
        CoordIn(p["z"], 0, 0, what + " z");
        if (!l.hintPath.empty() && !PathOfStep(c - l.hintPath.back())) Refuse(what + " is not next to the one before");
        // The neighbour test alone would let a path turn back: (0, 0), (1, 0), (0, 0) has two unit
        // steps, and only the set catches the third point.
        if (!seen.insert(c).second) Refuse(what + " repeats a cell");
        l.hintPath.push_back(c);
    }
    return l;
}

}  // namespace

std::optional<Level> ReadLevel(std::string_view text, std::string* error) {
    try {
        return Read(text);
    } catch (const Refused& r) {
        if (error) *error = r.why;
    } catch (const std::exception& e) {
        // Errors thrown by the JSON library or by a failed allocation end up here, so they too
        // become a reason and an empty result.
        if (error) *error = std::string("unreadable: ") + e.what();
    }
    return std::nullopt;
}

std::string WriteLevel(const Level& level) {
    std::string out = "{\n  \"mode\": " + std::to_string(static_cast<int>(level.mode)) + ",\n  \"size\": " +
                      std::to_string(level.size) + ",\n  \"targetMove\": " + std::to_string(level.targetMove) +
                      ",\n  \"maps\": [";
    for (size_t i = 0; i < level.maps.size(); ++i) {
        // A null entry is written as an empty tile, which keeps the later cells at their index.
        // The reference keeps the temporary alive for this turn of the loop.
        const TileP& p = level.maps[i] ? *level.maps[i] : TileP{};
        out += i ? ",\n    " : "\n    ";
        out += "{\"type\": " + std::to_string(static_cast<int>(p.type)) + ", \"paths\": [";
        for (size_t k = 0; k < p.paths.size(); ++k) out += (k ? ", " : "") + std::to_string(static_cast<int>(p.paths[k]));
        out += std::string("], \"hasStar\": ") + (p.hasStar ? "true" : "false") + "}";
    }
    out += level.maps.empty() ? "],\n" : "\n  ],\n";
    out += "  \"hintPath\": [";
    for (size_t i = 0; i < level.hintPath.size(); ++i) {
        out += i ? ", " : "";
        // The record has no z, but the reader refuses a point without one.
        out += "{\"x\": " + std::to_string(level.hintPath[i].x) + ", \"y\": " + std::to_string(level.hintPath[i].y) +
               ", \"z\": 0}";
    }
    out += "]\n}\n";
    return out;
}

}  // namespace MiniGames::PuzzleBall
