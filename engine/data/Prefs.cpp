#include "engine/data/Prefs.h"

#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <locale.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/data/Files.h"
#include "engine/data/FrameWrites.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {
namespace {
constexpr const char* kFileName = "prefs.json";
// The least magnitude that rounds to infinity as a float: the largest float plus half its step.
// The largest float itself is written as 3.4028235e+38, a little above it.
const double kFloatOverflow = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);

constexpr size_t kFileCap = 4u << 20;  // a settings file is a few KiB; far beyond that it is not one

struct Store {
    Prefs::Map values;
    std::optional<fs::path> dir;  // unset: the data folder
    bool dirty = false;
    // The file exists but could not be read: it is left as it is and never written this run.
    bool unreadable = false;
    // Keys of the file whose stored value has another type than they are read as; logged once.
    std::set<std::string> misread;
    // A change replaces a value that could not be read: the file is copied aside before the save.
    bool keepCopy = false;
    int64_t retryFrame = 0;  // after a failed end-of-frame save, the frame of the next try
    bool saveAsked = false;  // Save was called inside a frame: its end writes the settings
    uint64_t changes = 0;    // rises with every change of what the store holds
};
bool g_frameEndSaves = false;  // Start ran: every frame's end writes the settings it changed
bool g_serviceAdded = false;
Store& S() {
    static Store s;
    return s;
}

const char* TypeName(const Prefs::Value& v) {
    switch (v.index()) {
        case 0: return "a whole number";
        case 1: return "a decimal number";
        default: return "a text";
    }
}

template <class T>
T GetAs(const std::string& key, const T& def) {
    auto& v = S().values;
    auto it = v.find(key);
    if (it == v.end()) return def;
    if (const T* t = std::get_if<T>(&it->second)) return *t;
    if (S().misread.insert(key).second)
        LogWarning("stored setting \"" + key + "\" holds " + TypeName(it->second) + " where " +
                   TypeName(Prefs::Value(def)) + " is read; using the default");
    return def;
}

// A change to a key whose stored value could not be read loses that value on the next save.
void Touch(const std::string& key) {
    if (S().misread.count(key)) S().keepCopy = true;
}

void Put(const std::string& key, Prefs::Value value) {
    auto& v = S().values;
    auto it = v.find(key);
    if (it != v.end() && it->second == value) return;
    Touch(key);
    v.insert_or_assign(key, std::move(value));
    S().dirty = true;
    ++S().changes;
}

// The float in its shortest decimal form that reads back to the same float, always with a decimal
// point ("3.0", "1.0e+20"), so the file says which numbers are floats.
std::string FloatText(float f) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    if (ec != std::errc() || std::from_chars(buf, end, d).ec != std::errc() || static_cast<float>(d) != f)
        end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(f)).ptr;  // exact as a double
    std::string text(buf, end);
    if (text.find('.') == std::string::npos) {
        size_t e = text.find('e');
        text.insert(e == std::string::npos ? text.size() : e, ".0");
    }
    return text;
}

// A number that is valid JSON in every respect.
bool IsJsonNumber(std::string_view t) {
    size_t i = 0, n = t.size();
    auto digits = [&] {
        size_t from = i;
        while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
        return i > from;
    };
    if (i < n && t[i] == '-') ++i;
    if (i < n && t[i] == '0') ++i;
    else if (!digits()) return false;
    if (i < n && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == n;
}

bool BeyondDouble(std::string_view token) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const std::string text(token);
    return std::isinf(strtod_l(text.c_str(), nullptr, c));
}

// The JSON reader refuses a whole document for one number beyond a double (1e999). Such a number
// (outside of texts) is written as 1e308, which is beyond every setting too, so that it costs only
// its own key. Anything that is not valid JSON stays exactly as it was.
std::string TameOverflows(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (c == '"') {
            size_t j = i + 1;
            while (j < n && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
            j = std::min(j + 1, n);
            out.append(text.substr(i, j - i));
            i = j;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t j = i;
            while (j < n && std::strchr("0123456789+-.eE", text[j]) && text[j] != '\0') ++j;
            std::string_view token = text.substr(i, j - i);
            if (IsJsonNumber(token) && BeyondDouble(token)) out += c == '-' ? "-1e308" : "1e308";
            else out.append(token);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The bytes of a text as a warning shows them: anything beyond ASCII or below a blank as \xHH.
std::string Shown(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes.substr(0, 60)) {
        if (c >= 0x20 && c < 0x7f) out += static_cast<char>(c);
        else out += fmt::format("\\x{:02X}", c);
    }
    return bytes.size() > 60 ? out + "..." : out;
}

int HexValue(std::string_view t, size_t at) {
    if (at + 4 > t.size()) return -1;
    int v = 0;
    for (size_t i = at; i < at + 4; ++i) {
        const char c = t[i];
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

// Whether the inside of a JSON text (between its quotes) is UTF-8 text: its bytes well formed
// (no overlong form, no surrogate, nothing beyond U+10FFFF) and its \u escapes paired.
bool Utf8Text(std::string_view t) {
    size_t i = 0;
    while (i < t.size()) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == '\\') {
            if (i + 1 < t.size() && t[i + 1] == 'u') {
                const int u = HexValue(t, i + 2);
                if (u >= 0xDC00 && u <= 0xDFFF) return false;  // a second half alone
                if (u >= 0xD800 && u <= 0xDBFF) {
                    const int low = i + 7 < t.size() && t[i + 6] == '\\' && t[i + 7] == 'u' ? HexValue(t, i + 8) : -1;
                    if (low < 0xDC00 || low > 0xDFFF) return false;
                    i += 12;
                    continue;
                }
            }
            i += 2;
            continue;
        }
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        unsigned cp = 0;
        if (c >= 0xC2 && c <= 0xDF) more = 1, cp = c & 0x1Fu;
        else if (c >= 0xE0 && c <= 0xEF) more = 2, cp = c & 0x0Fu;
        else if (c >= 0xF0 && c <= 0xF4) more = 3, cp = c & 0x07u;
        else return false;
        if (i + static_cast<size_t>(more) >= t.size()) return false;  // cut short
        for (int k = 1; k <= more; ++k) {
            const unsigned char b = static_cast<unsigned char>(t[i + static_cast<size_t>(k)]);
            if ((b & 0xC0u) != 0x80u) return false;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

// The JSON reader refuses a whole document for one text that is not UTF-8. Each such text is
// written as a mark of its own (a text no setting holds), so that it costs only its own key;
// `marks` tells each mark's bytes as the warning shows them.
std::string TameBadTexts(std::string_view text, std::map<std::string, std::string>& marks) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        if (text[i] != '"') {
            out += text[i++];
            continue;
        }
        size_t j = i + 1;
        while (j < n && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
        const std::string_view inner = text.substr(i + 1, std::min(j, n) - i - 1);
        if (j < n && !Utf8Text(inner)) {
            const std::string id = std::to_string(marks.size());
            out += "\"\\u0001not UTF-8 " + id + "\\u0001\"";
            marks.emplace("\x01not UTF-8 " + id + "\x01", Shown(inner));
        } else {
            out.append(text.substr(i, std::min(j + 1, n) - i));
        }
        i = std::min(j + 1, n);
    }
    return out;
}

// What a member that is no setting holds, for the warning.
std::string Holds(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return v.get<bool>() ? "true" : "false";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "a group of values";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "the whole number " + v.dump() + ", beyond the range of a setting";
        default: return "a number beyond the range of a setting";
    }
}
}  // namespace

int Prefs::GetInt(const std::string& key, int def) { return GetAs<int>(key, def); }
float Prefs::GetFloat(const std::string& key, float def) { return GetAs<float>(key, def); }
std::string Prefs::GetString(const std::string& key, const std::string& def) {
    return GetAs<std::string>(key, def);
}

void Prefs::SetInt(const std::string& key, int value) { Put(key, value); }
void Prefs::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        LogWarning("stored setting " + key + ": a value that is not finite is not stored");
        return;
    }
    Put(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }

uint64_t Prefs::Changes() { return S().changes; }

bool Prefs::HasKey(const std::string& key) { return S().values.count(key) != 0; }
void Prefs::DeleteKey(const std::string& key) {
    Touch(key);
    if (S().values.erase(key)) S().dirty = true, ++S().changes;
}
void Prefs::DeleteAll() {
    if (!S().values.empty()) S().dirty = true, ++S().changes;
    if (!S().misread.empty()) S().keepCopy = true;
    S().values.clear();
}

fs::path Prefs::FilePath() { return (S().dir ? *S().dir : files::DataDir()) / kFileName; }

namespace {
// The file as it is goes aside before a save replaces a value that could not be read.
bool KeepCopyBeforeReplacing() {
    Store& s = S();
    if (!s.keepCopy) return true;
    const fs::path file = Prefs::FilePath();
    files::ReadResult old = files::Read(file, kFileCap);
    if (old.ok()) {
        std::string why;
        std::optional<fs::path> aside = files::CopyAside(file, old.bytes, "kept", &why);
        if (!aside) {
            LogError("stored settings: values that could not be read are not replaced, since the file could not be "
                     "copied aside first (" + why + ")");
            return false;
        }
        LogWarning("stored settings: values that could not be read are replaced now; the file as it was is kept as " +
                   aside->filename().string());
    }
    s.keepCopy = false;
    s.misread.clear();
    return true;
}

// Writes one step: the save files held this frame and, with `settings`, the settings when they
// changed, all together. False when the step is not on disk; what it holds stays pending.
bool WriteStep(bool settings) {
    Store& s = S();
    settings = settings && s.dirty && !s.unreadable;
    std::vector<files::FileBytes> step = files::FrameWrites::HeldFiles();
    if (settings) {
        if (!KeepCopyBeforeReplacing()) return false;
        step.push_back({Prefs::FilePath(), Prefs::Serialize(s.values)});
    }
    if (step.empty()) return true;
    std::string error;
    if (!files::FrameWrites::WriteTogether(step, &error)) return false;
    files::FrameWrites::Clear();
    if (settings) {
        s.dirty = false;
        s.saveAsked = false;
        trace::Event("prefs_saved", {{"keys", s.values.size()}});
    }
    return true;
}
}  // namespace

bool Prefs::Save() {
    // Inside a frame the frame's end writes it, with every other change of the frame.
    if (World::Get().inFrame()) {
        EnsureFrameEndSave();
        S().saveAsked = true;
        return true;
    }
    if (!WriteStep(true)) return false;
    return !(S().dirty && S().unreadable);  // said at load: the file is left as it is
}

void Prefs::KeepAsideBeforeReplacing(const std::string& key) { S().misread.insert(key); }

void Prefs::Load() {
    S().dir.reset();
    fs::path file = FilePath();
    LoadFrom(file.parent_path());
    S().dir.reset();
}

void Prefs::LoadFrom(const fs::path& dir) {
    S().dir = dir;
    ++S().changes;
    S().values.clear();
    S().dirty = false;
    S().unreadable = false;
    S().misread.clear();
    S().keepCopy = false;
    S().retryFrame = 0;
    S().saveAsked = false;
    fs::path file = dir / kFileName;
    files::ReadResult read = files::Read(file, kFileCap);
    if (read.status == files::ReadResult::Status::Missing) {
        if (read.danglingLink)
            LogWarning("stored settings " + read.error + "; starting from defaults, and the first save writes a file of "
                       "its own in the link's place");
        return;
    }
    if (!read.ok()) {
        // Not damaged: it may be fine and only out of reach (a permission, a run as another user).
        S().unreadable = true;
        LogError("stored settings cannot be read (" + read.error + "); running with defaults, and the file is not "
                 "overwritten");
        return;
    }
    if (std::optional<ReadResult> parsed = Read(read.bytes)) {
        S().values = std::move(parsed->values);
        if (parsed->unusable.empty()) return;
        // Each such value reads as its default. The file as it is goes aside first, and the store is
        // written back at once, so the next start does not find them again.
        std::string why;
        std::optional<fs::path> aside = files::CopyAside(file, read.bytes, "kept", &why);
        const std::string where = aside ? "the file as it was is kept as " + aside->filename().string()
                                        : "the file is copied aside before it is replaced (not yet: " + why + ")";
        if (!aside) S().keepCopy = true;
        for (const auto& [key, holds] : parsed->unusable)
            LogWarning("stored setting \"" + key + "\" holds " + holds + ", which no setting can hold; it reads as its "
                       "default, and " + where);
        S().dirty = true;
        return;
    }
    std::string why;
    std::optional<fs::path> aside = files::MoveAside(file, "damaged", &why);
    if (!aside)
        LogError("stored settings " + file.string() + " are damaged and could not be moved aside (" + why +
                 "); starting from defaults");
    else
        LogWarning("stored settings " + file.string() + " were damaged; kept as " + aside->filename().string() +
                   ", starting from defaults");
}

bool Prefs::pending() { return (S().dirty && !S().unreadable) || files::FrameWrites::holding(); }

void Prefs::SaveChangedAtFrameEnd() {
    Store& s = S();
    const bool settings = (g_frameEndSaves || s.saveAsked) && s.dirty && !s.unreadable;
    if (!settings && !files::FrameWrites::holding()) return;  // the frame's whole cost when nothing changed
    if (s.retryFrame > Time::frameCount()) return;
    // A failing disk is tried again once a second, not every frame.
    s.retryFrame = WriteStep(settings) ? 0 : Time::frameCount() + 60;
}

void Prefs::EnsureFrameEndSave() {
    if (g_serviceAdded) return;
    g_serviceAdded = true;
    World::Get().AddService("prefs", Phase::EndFrame, SaveChangedAtFrameEnd, [] {
        files::FrameWrites::Clear();
        S().saveAsked = false;
        S().retryFrame = 0;
    });
}

void Prefs::Start() {
    files::RemoveStaleTemporaries(files::DataDir());
    // A step a kill cut short is finished before anything reads the files it writes.
    files::FrameWrites::Recover(files::DataDir());
    Load();
    // An exit that bypasses the frame loop (a lost display connection: the X library ends the
    // process from inside the event pump) still writes what its last frame changed.
    static const bool savesAtExit = (std::atexit([] {
                                         if (pending()) WriteStep(true);
                                     }),
                                     true);
    (void)savesAtExit;
    World& world = World::Get();
    world.AddAppListener([](AppEvent e) {
        if (e == AppEvent::Pause || e == AppEvent::FocusLost || e == AppEvent::Quit) Save();
    });
    // What a screen shows as earned is on disk when the frame that earned it ends, so a hard kill
    // loses nothing; and a frame's changes go as one, so it leaves none of them half written.
    g_frameEndSaves = true;
    EnsureFrameEndSave();
}

std::optional<Prefs::ReadResult> Prefs::Read(std::string_view text) {
    json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    std::map<std::string, std::string> marks;  // texts that are not UTF-8, by their mark
    if (doc.is_discarded()) {
        const std::string tamed = TameOverflows(TameBadTexts(text, marks));
        if (tamed != text) doc = json::parse(tamed, nullptr, /*allow_exceptions=*/false);
    }
    if (!doc.is_object()) return std::nullopt;
    ReadResult out;
    auto unusable = [&out](const std::string& key, const json& v) { out.unusable.emplace_back(key, Holds(v)); };
    for (auto& [key, v] : doc.items()) {
        if (auto name = marks.find(key); name != marks.end()) {
            out.unusable.emplace_back(name->second, "a name that is not UTF-8 text");
            continue;
        }
        if (v.is_string())
            if (auto bad = marks.find(v.get_ref<const std::string&>()); bad != marks.end()) {
                out.unusable.emplace_back(key, "a text that is not UTF-8 (\"" + bad->second + "\")");
                continue;
            }
        switch (v.type()) {
            case json::value_t::number_integer: {
                auto i = v.get<json::number_integer_t>();
                if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) unusable(key, v);
                else out.values.insert_or_assign(key, static_cast<int>(i));
                break;
            }
            case json::value_t::number_unsigned: {
                auto u = v.get<json::number_unsigned_t>();
                if (u > static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max())) unusable(key, v);
                else out.values.insert_or_assign(key, static_cast<int>(u));
                break;
            }
            case json::value_t::number_float: {
                double d = v.get<double>();
                if (!std::isfinite(d) || std::fabs(d) >= kFloatOverflow) unusable(key, v);
                else out.values.insert_or_assign(key, static_cast<float>(d));
                break;
            }
            case json::value_t::string: out.values.insert_or_assign(key, v.get<std::string>()); break;
            default: unusable(key, v);
        }
    }
    return out;
}

std::optional<Prefs::Map> Prefs::Parse(std::string_view text) {
    std::optional<ReadResult> r = Read(text);
    if (!r || !r->unusable.empty()) return std::nullopt;
    return std::move(r->values);
}

std::string Prefs::Serialize(const Map& values) {
    auto quoted = [](const std::string& text) {
        return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
    };
    std::string out = "{";
    const char* separator = "\n  ";
    for (auto& [key, v] : values) {
        out += separator;
        separator = ",\n  ";
        out += quoted(key) + ": ";
        if (auto* i = std::get_if<int>(&v))
            out += std::to_string(*i);
        else if (auto* f = std::get_if<float>(&v))
            out += FloatText(*f);
        else
            out += quoted(std::get<std::string>(v));
    }
    out += values.empty() ? "}\n" : "\n}\n";
    return out;
}

}  // namespace engine
