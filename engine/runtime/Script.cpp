/*
 * Stores an input script as raw JSON text with an index by frame, replays it through a shared
 * table of named actions, and dumps the scene tree as JSON. Parse checks the lines, then appends
 * their text and sorts the index; RunFrame finds a frame's lines by binary search, parses them
 * again and calls the action registered under each key. Actions are looked up only then, so they
 * may be registered after the script is loaded but must be there before their frame.
 */
#include "engine/runtime/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "engine/data/Files.h"

#include "engine/log/Log.h"
#include "engine/runtime/World.h"

namespace engine::script {
namespace {
struct Registered {
    Action action;
    std::vector<std::string> uses;
};
// Built on first use, so a registration made during another source file's static initialization
// still finds the map ready.
std::map<std::string, Registered>& Actions() {
    static std::map<std::string, Registered> a;
    return a;
}
// Whether an action of the line reads `key` beside its own value.
bool UsedByLine(const nlohmann::json& line, const std::string& key) {
    // In {"frame":5,"tap":[1,2],"id":0}, "id" passes without a warning if the action registered as
    // "tap" lists it in its uses.
    for (auto& [name, value] : line.items()) {
        auto a = Actions().find(name);
        if (a != Actions().end() && std::find(a->second.uses.begin(), a->second.uses.end(), key) != a->second.uses.end())
            return true;
    }
    return false;
}
std::function<bool(const void*, std::string&)> g_label;

// A point, [x, y] or {"x":..,"y":..}, with a coordinate a float cannot hold (the pointer actions
// read points as floats: 1e308 would become infinity there), as written; empty otherwise.
std::string PointOutOfFloatRange(const nlohmann::json& v) {
    const auto bad = [](const nlohmann::json& n) {
        // Integers pass: the largest 64-bit one, about 1.8e19, is far below the float limit of
        // about 3.4e38.
        if (!n.is_number_float()) return false;
        const double d = n.get<double>();
        return !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max();
    };
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
        return bad(v[0]) || bad(v[1]) ? v.dump() : std::string();
    if (v.is_object() && v.contains("x") && v.contains("y") && v["x"].is_number() && v["y"].is_number())
        return bad(v["x"]) || bad(v["y"]) ? v.dump() : std::string();
    return {};
}
}  // namespace

void RegisterAction(const std::string& name, Action action, std::vector<std::string> uses) {
    Actions()[name] = {std::move(action), std::move(uses)};
}
bool HasAction(const std::string& name) { return Actions().count(name) != 0; }
void SetLabelReader(std::function<bool(const void*, std::string&)> reader) { g_label = std::move(reader); }

bool Player::Load(const std::string& path, std::string* error) {
    files::ReadResult r = files::Read(path, kMaxScriptBytes);
    if (!r.ok()) {
        if (error)
            *error = "cannot read script " +
                     (r.status == files::ReadResult::Status::Missing ? path + ": no such file" : r.error);
        return false;
    }
    return Parse(r.bytes, error);
}

bool Player::Parse(const std::string& text, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    std::vector<Line> added;
    std::string kept;
    while (std::getline(in, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // With exceptions turned off, malformed text comes back as a discarded value, which the
        // next test turns into an error with the line number.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("frame") || !j["frame"].is_number_integer()) {
            if (error) *error = "script line " + std::to_string(number) + ": expected an object with an integer \"frame\"";
            return false;
        }
        // The parser stores non-negative integers as unsigned, so one above INT64_MAX is caught
        // before a conversion to int64_t could change its value; a negative one takes the signed
        // branch.
        if (j["frame"].is_number_unsigned() ? j["frame"].get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                                            : j["frame"].get<int64_t>() < 0) {
            if (error) *error = "script line " + std::to_string(number) + ": \"frame\" must be 0 or more (frames count from 1)";
            return false;
        }
        for (auto& [key, value] : j.items()) {
            if (key == "frame") continue;
            if (std::string bad = PointOutOfFloatRange(value); !bad.empty()) {
                if (error)
                    *error = "script line " + std::to_string(number) + ": \"" + key + "\" has the point " + bad +
                             ", out of the range of a float";
                return false;
            }
        }
        // The offset counts from where the line will lie once kept is appended: with 100 bytes in
        // text_ and 30 in kept, it is 130.
        added.push_back({j["frame"].get<int64_t>(), text_.size() + kept.size(), line.size()});
        kept += line;
    }
    // A bad line leaves the script as it was.
    text_ += kept;
    text_.shrink_to_fit();
    lines_.insert(lines_.end(), added.begin(), added.end());
    // RunFrame's binary search needs the lines ordered by frame; the stable sort keeps lines of
    // one frame in the order they were added, across several Parse calls too.
    std::stable_sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) { return a.frame < b.frame; });
    lines_.shrink_to_fit();
    return true;
}

void Player::RunFrame(int64_t frame) {
    auto b = std::lower_bound(lines_.begin(), lines_.end(), frame, [](const Line& l, int64_t f) { return l.frame < f; });
    for (auto it = b; it != lines_.end() && it->frame == frame; ++it) {
        const nlohmann::json line = nlohmann::json::parse(text_.substr(it->at, it->size));
        // Keys come in the JSON object's sorted order, not as written, so actions sharing a line
        // must not depend on their written order.
        for (auto& [key, value] : line.items()) {
            if (key == "frame") continue;
            auto a = Actions().find(key);
            if (a == Actions().end()) {
                if (!UsedByLine(line, key))
                    LogWarning("script: unknown action '" + key + "' at frame " + std::to_string(frame));
                continue;
            }
            a->second.action(value, line);
        }
    }
}

static nlohmann::json DumpObject(GameObject* go) {
    nlohmann::json o;
    o["name"] = go->name;
    o["active"] = go->activeSelf();
    std::string text;
    // The field is left out unless a reader is set and returns true.
    if (g_label && g_label(go, text)) o["text"] = text;
    nlohmann::json kids = nlohmann::json::array();
    for (Transform* ch : go->transform()->children()) kids.push_back(DumpObject(ch->gameObject()));
    o["children"] = std::move(kids);
    return o;
}

nlohmann::json DumpTree() {
    nlohmann::json roots = nlohmann::json::array();
    for (GameObject* r : World::Get().roots()) roots.push_back(DumpObject(r));
    return {{"roots", roots}};
}

}  // namespace engine::script
