#pragma once
// The pipe puzzle's scrambled stored values (the gem balance, its music and sound switches, the
// scene entry counts, the rate flag): each kept as text that does not show the plain value, so
// it cannot be read or changed in prefs.json by eye. It is no protection against anyone who reads
// this file: the scramble comes from the key alone, there is no secret.
//
// A stored text that does not unscramble to a value of its key (edited by hand, cut short, or of
// another type) reads as the caller's default, with a log line.
#include <optional>
#include <string>

namespace MiniGames::PuzzleBall {

class ScrambledPrefs {
public:
    // The scenes' set-up switches scrambling on; while it is off, values go to the store plain
    // (and plain values are read back), as a store without the wrapper would hold them.
    static void SetScrambling(bool on) { scrambling_ = on; }
    static bool scrambling() { return scrambling_; }

    static int GetInt(const std::string& key, int def = 0);
    static void SetInt(const std::string& key, int value);
    static bool GetBool(const std::string& key, bool def = false);
    static void SetBool(const std::string& key, bool value);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);

    // The stored text of a value, and its value back (nothing when it is not one of that key).
    static std::string Scramble(const std::string& key, const std::string& plain);
    static std::optional<std::string> Unscramble(const std::string& key, const std::string& stored);

private:
    static std::optional<std::string> Read(const std::string& key);
    static inline bool scrambling_ = true;
};

}  // namespace MiniGames::PuzzleBall
