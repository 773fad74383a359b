#pragma once
// The tower's own save file: the best height and the level progress, four 32-bit integers held
// as one object record in the binary remoting format (header, library, one class record with its
// member names and types, the four values, message end).
//
// Reading is a strict fixed-layout check of exactly that record; anything else (truncated,
// other bytes, trailing bytes) is refused with a reason, never guessed at. A record of the right
// layout with one value out of range keeps its other values: only that one reads as it would at a
// first start.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace MiniGames::Tower {

struct PlayerData {
    int32_t highestPosition = 0;
    int32_t totalScore = 0;             // always written as 0, never read
    int32_t currentLevelIndex = 0;
    int32_t currentChallengeIndex = 0;

    int32_t CurrentLevelIndex() const { return currentLevelIndex; }
    // A different level starts at its first challenge.
    void SetCurrentLevelIndex(int32_t value) {
        if (value != currentLevelIndex) {
            currentLevelIndex = value;
            currentChallengeIndex = 0;
        }
    }
    int32_t CurrentChallengeIndex() const { return currentChallengeIndex; }
    void SetCurrentChallengeIndex(int32_t value) { currentChallengeIndex = value; }

    friend bool operator==(const PlayerData&, const PlayerData&) = default;

    // The largest level index whose challenge targets (10 per level number) still fit 32 bits.
    static constexpr int32_t kMaxLevelIndex = INT32_MAX / 10 - 1;
    static constexpr int32_t kChallengesPerLevel = 5;

    // The record as the file holds it.
    static std::string Encode(const PlayerData& data);
    // The record out of a file's bytes; empty with the reason when the bytes are not exactly one
    // such record. A value out of range (a negative best, a level or challenge index the game does
    // not have) reads as 0, and `mended` (when given) says which; the other values stay.
    static std::optional<PlayerData> Decode(std::string_view bytes, std::string* why = nullptr,
                                            std::string* mended = nullptr);
};

// Where the file lives and how it is read, written and removed.
class PlayerDataFile {
public:
    // Joined to the data folder's path as it stands (the leading slash separates them).
    static constexpr const char* kFileName = "/miniGamesTowerPlayerInfo.db";
    static std::filesystem::path Path();

    // The saved record; empty when there is no file. A file that cannot be decoded is moved aside
    // (".damaged-<time>", the newest three stay) and logged, and reads as no file (a first start).
    // A file that cannot be read (no permission, a folder, a pipe, beyond its cap) may be fine: it
    // is logged, left alone and not written until a later load reads it. A record with a value out
    // of range is copied aside (".kept-<time>") before the next save replaces it.
    static std::optional<PlayerData> Load();
    // Replaces the file through the atomic writer; false (logged) when it could not, or when the
    // last load could not read the file that is there.
    static bool Save(const PlayerData& data);
    // Removes the file when it exists.
    static void Delete();

    // A save file is a few hundred bytes; far beyond that it is not one.
    static constexpr size_t kFileCap = 64u << 10;

private:
    static inline bool unreadable_ = false;  // the last load found a file it could not read
};

}  // namespace MiniGames::Tower
