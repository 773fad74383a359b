/*
 * Holds settings as whole numbers, floats and texts in an in-memory map and keeps them in a JSON
 * file. Setters change only the map and mark it dirty; Save then writes the whole map through the
 * atomic writer. Start loads the file and has Save run on pause, loss of focus and quit, so until
 * one of those or a direct Save, changes exist in memory only. A file that cannot be read or
 * parsed is renamed aside and the store starts empty, which makes every getter return its default.
 */
#include "engine/data/PlayerPrefs.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/data/Files.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/runtime/World.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {
namespace {
constexpr const char* kFileName = "prefs.json";

// One store serves the whole process. The dirty flag means the map has changed since it was last
// loaded or saved.
struct Store {
    PlayerPrefs::Map values;
    std::optional<fs::path> dir;  // unset: the data folder
    bool dirty = false;
};
Store& S() {
    static Store s;
    return s;
}

// The stored type must match exactly, with no conversion: a key holding the whole number 3 gives
// GetFloat its default, not 3.0.
template <class T>
T GetAs(const std::string& key, const T& def) {
    auto& v = S().values;
    auto it = v.find(key);
    if (it == v.end()) return def;
    if (const T* t = std::get_if<T>(&it->second)) return *t;
    return def;
}

void Put(const std::string& key, PlayerPrefs::Value value) {
    auto& v = S().values;
    auto it = v.find(key);
    // Setting an equal value costs no later write. A change of type still counts as a change,
    // since a whole number 1 and a float 1.0 are different variant alternatives.
    if (it != v.end() && it->second == value) return;
    v.insert_or_assign(key, std::move(value));
    S().dirty = true;
}

// The double whose shortest decimal form is the float's own, so the file reads "0.1" rather
// than "0.10000000149011612" and still reads back to the same float.
double FileDouble(float f) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    // The cast back to float proves the short form lost nothing; otherwise the plain widening
    // below is used, which is exact.
    if (ec == std::errc() && std::from_chars(buf, end, d).ec == std::errc() && static_cast<float>(d) == f) return d;
    return static_cast<double>(f);
}

fs::path AsideName(const fs::path& file) {
    std::string base = file.string() + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    fs::path p = base;
    std::error_code ec;
    // A rename would replace an existing file, so a taken name gets a number: a second damaged
    // file within the same second ends in "-2". The status call does not follow links, so a link
    // to nothing counts as taken too.
    for (int n = 2; fs::exists(fs::symlink_status(p, ec)); ++n) p = base + "-" + std::to_string(n);
    return p;
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int def) { return GetAs<int>(key, def); }
float PlayerPrefs::GetFloat(const std::string& key, float def) { return GetAs<float>(key, def); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    return GetAs<std::string>(key, def);
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    // JSON has no form for NaN or infinity: the library would write null, and Parse refuses a
    // whole file over one null. The key keeps its earlier value.
    if (!std::isfinite(value)) {
        LogWarning("stored setting " + key + ": a value that is not finite is not stored");
        return;
    }
    Put(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) { return S().values.count(key) != 0; }
void PlayerPrefs::DeleteKey(const std::string& key) {
    // Deleting a missing key erases nothing and so causes no write.
    if (S().values.erase(key)) S().dirty = true;
}
void PlayerPrefs::DeleteAll() {
    // This has to come before the clear, which would hide whether there was anything to delete.
    if (!S().values.empty()) S().dirty = true;
    S().values.clear();
}

fs::path PlayerPrefs::FilePath() { return (S().dir ? *S().dir : files::DataDir()) / kFileName; }

bool PlayerPrefs::Save() {
    if (!S().dirty) return true;
    fs::path file = FilePath();
    std::string error;
    // The dirty flag survives a failed write, so the next Save tries again.
    if (!files::WriteAtomic(file, Serialize(S().values), &error)) return false;
    S().dirty = false;
    trace::Event("prefs_saved", {{"keys", S().values.size()}});
    return true;
}

void PlayerPrefs::Load() {
    // With the folder unset, FilePath resolves to the data folder. LoadFrom then pins that folder,
    // and the second reset unpins it so that later saves ask for the data folder afresh.
    S().dir.reset();
    fs::path file = FilePath();
    LoadFrom(file.parent_path());
    S().dir.reset();
}

// The folder stays set afterwards, so later saves go there too. The store is emptied before the
// file is looked at, so every early exit leaves it clean and on defaults.
void PlayerPrefs::LoadFrom(const fs::path& dir) {
    S().dir = dir;
    S().values.clear();
    S().dirty = false;
    fs::path file = dir / kFileName;
    std::error_code ec;
    // A link that points nowhere counts as present here, so it is not mistaken for a first start
    // without a file.
    if (!fs::exists(fs::symlink_status(file, ec))) return;
    std::optional<Map> parsed;
    // A failed read and a failed parse both leave this empty and share the path below.
    if (auto text = files::ReadFile(file)) parsed = Parse(*text);
    if (parsed) {
        S().values = std::move(*parsed);
        return;
    }
    fs::path aside = AsideName(file);
    // Moving the file away keeps its content: the next Save would otherwise replace it with the
    // new, mostly empty store.
    fs::rename(file, aside, ec);
    if (ec)
        LogError("stored settings " + file.string() + " are damaged and could not be moved aside (" + ec.message() +
                 "); starting from defaults");
    else
        LogWarning("stored settings " + file.string() + " were damaged; kept as " + aside.filename().string() +
                   ", starting from defaults");
}

void PlayerPrefs::Start() {
    Load();
    World::Get().AddAppListener([](AppEvent e) {
        if (e == AppEvent::Pause || e == AppEvent::FocusLost || e == AppEvent::Quit) Save();
    });
}

// All or nothing: a single null, true, list, nested object or out-of-range number rejects the
// whole document.
std::optional<PlayerPrefs::Map> PlayerPrefs::Parse(std::string_view text) {
    // A syntax error yields a discarded value, which is no object either, so the one check below
    // covers both cases.
    json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return std::nullopt;
    Map out;
    for (auto& [key, v] : doc.items()) {
        switch (v.type()) {
            // The library gives this type to negative numbers such as -5; numbers without a sign
            // arrive as unsigned in the next case.
            case json::value_t::number_integer: {
                auto i = v.get<json::number_integer_t>();
                if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
                out.insert_or_assign(key, static_cast<int>(i));
                break;
            }
            case json::value_t::number_unsigned: {
                auto u = v.get<json::number_unsigned_t>();
                // The cast keeps the comparison unsigned. 2147483647 still fits, while 2147483648
                // is refused and not wrapped to a negative.
                if (u > static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max())) return std::nullopt;
                out.insert_or_assign(key, static_cast<int>(u));
                break;
            }
            // The spelling in the file decides the type: 3 loads as a whole number, 3.0 as a
            // float.
            case json::value_t::number_float: {
                double d = v.get<double>();
                if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
                out.insert_or_assign(key, static_cast<float>(d));
                break;
            }
            case json::value_t::string: out.insert_or_assign(key, v.get<std::string>()); break;
            default: return std::nullopt;
        }
    }
    return out;
}

std::string PlayerPrefs::Serialize(const Map& values) {
    json doc = json::object();
    for (auto& [key, v] : values) {
        if (auto* i = std::get_if<int>(&v))
            doc[key] = *i;
        else if (auto* f = std::get_if<float>(&v))
            doc[key] = FileDouble(*f);  // written with a decimal point, so it reads back as a float
        else
            doc[key] = std::get<std::string>(v);
    }
    // The replace handler turns bytes that are not UTF-8 into the replacement character; the
    // default handler would throw and no setting would be saved.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace engine
