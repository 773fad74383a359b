#pragma once
// Stored settings: a key-value store of ints, floats and strings kept in <data folder>/prefs.json
// as one flat JSON object. Each key has one type; reading it as another type gives the default
// (logged once per key, and the file is copied aside before a save replaces such a value). A key
// of the file that holds no setting at all (true, null, a list, a group, a number beyond its
// range, a text that is not UTF-8) costs only itself: it reads as its default, with a warning
// naming it and the copy of the file kept aside.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Prefs {
public:
    using Value = std::variant<int, float, std::string>;
    using Map = std::map<std::string, Value>;

    static int GetInt(const std::string& key, int def = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float def = 0);
    // A value that is not finite cannot be stored in the file: it is refused with a warning.
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    // Rises with every change of what the store holds (a value set to another, a key deleted, a
    // load), so that a reader can keep what it read while this stays the same.
    static uint64_t Changes();
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the file when something changed since the last load or save (and traces
    // "prefs_saved"), together with the save files held for the frame (FrameWrites.h); false
    // when the write failed, in which case the changes stay pending. Inside a frame it only asks
    // for the write: the frame's end makes it, with every other change of the frame, so that a
    // step of the game (coins taken, a skin given) is on disk whole or not at all.
    static bool Save();
    // A value its reader could not use and reads as its default: the file as it is is copied
    // aside before a save replaces that value (the reader logs what it found).
    static void KeepAsideBeforeReplacing(const std::string& key);

    // Replaces the store with the file in the data folder. A damaged file (read, but not a JSON
    // object) is renamed aside (prefs.json.damaged-<unix time>; the newest three such copies
    // stay), logged, and the store starts empty. A file that cannot be read (permissions, not a
    // regular file, beyond 4 MiB) is named in an error, left as it is and not written this run;
    // the store starts empty. A link to a missing file is named in a warning (a save replaces it).
    static void Load();
    // Same, from and later to `dir` instead of the data folder (tests).
    static void LoadFrom(const std::filesystem::path& dir);
    // Removes stale temporary files of interrupted saves, finishes a step a kill interrupted,
    // loads from the data folder, and saves on pause, focus loss and quit (at once between
    // frames, at the frame's end inside one), at the end of every frame in which something
    // changed, and when the process exits by another way than the frame loop.
    static void Start();
    // The end-of-frame save (what Start plugs into the frame): a flag test when nothing changed.
    // It writes the frame's held save files too (also before Start, for tests).
    static void SaveChangedAtFrameEnd();
    static void EnsureFrameEndSave();
    // Changes not yet on disk (settings when the file is written this run, held save files).
    static bool pending();

    // The file format. Read gives nothing unless the text is one JSON object; its members that
    // hold no int, float or string within range are left out and listed with what they hold.
    struct ReadResult {
        Map values;
        std::vector<std::pair<std::string, std::string>> unusable;  // key, what it holds
    };
    static std::optional<ReadResult> Read(std::string_view text);
    // Strict: nothing unless every member is an int, float or string within range.
    static std::optional<Map> Parse(std::string_view text);
    static std::string Serialize(const Map& values);

    static std::filesystem::path FilePath();
};

}  // namespace engine
