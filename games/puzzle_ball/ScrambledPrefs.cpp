/*
 * Stores typed values as text under a key. A setter puts a type tag in front of the value ("i:",
 * "b:" or "s:"), Scramble adds a check and hides the bytes, and the result goes to the engine's
 * Prefs; a getter goes back through Read and Unscramble, then tests the tag. The same scrambling
 * switch must hold for writing and reading, since text written in one mode reads as the default in
 * the other.
 */
#include "games/puzzle_ball/ScrambledPrefs.h"

#include <charconv>
#include <cstdint>

#include "engine/data/Prefs.h"
#include "engine/log/Log.h"

namespace MiniGames::PuzzleBall {

namespace {

// Taking the start value as a parameter lets one hash continue from another, as the check does
// with key and then value. Changing either constant makes every value already stored unreadable.
uint64_t Fnv(const std::string& s, uint64_t h = 1469598103934665603ull) {
    // The unsigned type matters: a signed char above 0x7f would be sign-extended and change the
    // hash.
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The key's stream of bytes (splitmix64 from the key's hash).
std::string Stream(const std::string& key, size_t n) {
    uint64_t state = Fnv(key);
    std::string out;
    while (out.size() < n) {
        // Each round yields eight bytes, lowest first, and the last round may be cut: n = 11 takes
        // eight and then three. The same key gives the same bytes each time, which is what lets
        // Unscramble undo the XOR.
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        for (int i = 0; i < 8 && out.size() < n; ++i) out.push_back(static_cast<char>((z >> (8 * i)) & 0xff));
    }
    return out;
}

constexpr char kHex[] = "0123456789abcdef";
constexpr size_t kMaxPlain = 4096;

void Damaged(const std::string& key) {
    engine::LogWarning("puzzle ball: stored \"" + key + "\" is not a value of its own, reading its first-start value");
}

std::optional<int> ParseInt(const std::string& s) {
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number: "12x" stops early and is refused, as is a value too large
    // for int.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

}  // namespace

std::string ScrambledPrefs::Scramble(const std::string& key, const std::string& plain) {
    // The value with a check of key and value behind it, turned by the key's stream, in hex.
    const uint64_t check = Fnv(plain, Fnv(key) ^ 0x5bd1e995ull);
    std::string body = plain;
    // Four low bytes of the check follow the value. For "i:5" the body is 3 + 4 = 7 bytes, so the
    // stored text is "~" and 14 hex digits, 15 characters.
    for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>((check >> (8 * i)) & 0xff));
    const std::string s = Stream(key, body.size());
    std::string out = "~";
    for (size_t i = 0; i < body.size(); ++i) {
        // Kept unsigned so that both halves index kHex within 0 to 15.
        const auto b = static_cast<unsigned char>(body[i] ^ s[i]);
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

std::optional<std::string> ScrambledPrefs::Unscramble(const std::string& key, const std::string& stored) {
    // Nine characters are the least possible: the mark and four check bytes in hex. This also
    // keeps n - 4 below from wrapping round.
    if (stored.size() < 9 || stored[0] != '~' || (stored.size() - 1) % 2 != 0 || stored.size() > 2 * kMaxPlain + 9)
        return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    const size_t n = (stored.size() - 1) / 2;
    const std::string s = Stream(key, n);
    std::string body;
    for (size_t i = 0; i < n; ++i) {
        const int hi = nibble(stored[1 + 2 * i]), lo = nibble(stored[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        body.push_back(static_cast<char>(((hi << 4) | lo) ^ static_cast<unsigned char>(s[i])));
    }
    std::string plain = body.substr(0, n - 4);
    // The key is part of the check, so text copied from another key is refused as well.
    const uint64_t check = Fnv(plain, Fnv(key) ^ 0x5bd1e995ull);
    for (int i = 0; i < 4; ++i)
        if (static_cast<unsigned char>(body[n - 4 + static_cast<size_t>(i)]) != ((check >> (8 * i)) & 0xff)) return std::nullopt;
    return plain;
}

std::optional<std::string> ScrambledPrefs::Read(const std::string& key) {
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    const std::string stored = engine::Prefs::GetString(key, "");
    // With scrambling off the text passes unchecked, and only the getter's tag test remains.
    if (!scrambling_) return stored;
    std::optional<std::string> plain = Unscramble(key, stored);
    // A missing key returns nothing silently; only text that fails to unscramble is logged.
    if (!plain) Damaged(key);
    return plain;
}

bool ScrambledPrefs::HasKey(const std::string& key) { return engine::Prefs::HasKey(key); }

std::string ScrambledPrefs::GetString(const std::string& key, const std::string& def) {
    std::optional<std::string> v = Read(key);
    if (!v) return def;
    if (v->rfind("s:", 0) != 0) {
        Damaged(key);
        return def;
    }
    return v->substr(2);
}

void ScrambledPrefs::SetString(const std::string& key, const std::string& value) {
    const std::string plain = "s:" + value.substr(0, kMaxPlain);
    engine::Prefs::SetString(key, scrambling_ ? Scramble(key, plain) : plain);
}

int ScrambledPrefs::GetInt(const std::string& key, int def) {
    std::optional<std::string> v = Read(key);
    if (!v) return def;
    // A value of another type fails on its tag, so "b:1" read as an int gives the default.
    std::optional<int> n = v->rfind("i:", 0) == 0 ? ParseInt(v->substr(2)) : std::nullopt;
    if (!n) {
        Damaged(key);
        return def;
    }
    return *n;
}

void ScrambledPrefs::SetInt(const std::string& key, int value) {
    const std::string plain = "i:" + std::to_string(value);
    engine::Prefs::SetString(key, scrambling_ ? Scramble(key, plain) : plain);
}

bool ScrambledPrefs::GetBool(const std::string& key, bool def) {
    std::optional<std::string> v = Read(key);
    if (!v) return def;
    if (*v != "b:1" && *v != "b:0") {
        Damaged(key);
        return def;
    }
    return *v == "b:1";
}

void ScrambledPrefs::SetBool(const std::string& key, bool value) {
    const std::string plain = value ? "b:1" : "b:0";
    engine::Prefs::SetString(key, scrambling_ ? Scramble(key, plain) : plain);
}

}  // namespace MiniGames::PuzzleBall
