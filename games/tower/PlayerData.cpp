/*
 * Converts the tower's progress to and from a fixed binary record and keeps that record in a file.
 * Encode and Decode walk the same fields in the same order, so a layout change has to be made in
 * both. Load sorts the file into missing, unreadable, damaged or usable, and an unreadable one
 * sets a flag that makes Save refuse until another Load clears it.
 */
#include "games/tower/PlayerData.h"

#include <array>
#include <system_error>

#include "core/helpers/DebugUtil.h"
#include "engine/data/Files.h"
#include "engine/data/FrameWrites.h"

namespace MiniGames::Tower {

namespace {

// Record kinds of the format that this file uses.
constexpr uint8_t kSerializedStreamHeader = 0;
constexpr uint8_t kClassWithMembersAndTypes = 5;
constexpr uint8_t kMessageEnd = 11;
constexpr uint8_t kBinaryLibrary = 12;
constexpr uint8_t kBinaryTypePrimitive = 0;
constexpr uint8_t kPrimitiveInt32 = 8;

// Names the object in both the stream header and the class record, which must agree.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
// Only written; Decode takes any library name that is not empty and not over kMaxLibraryName.
constexpr const char* kLibraryName = "GameBox.Tower, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* kClassName = "MiniGames.Tower.PlayerData";
// The order here is also the order of the four values, which Encode and Decode spell out by hand.
constexpr std::array<const char*, 4> kMembers = {"highestPosition", "totalScore", "currentLevelIndex",
                                                 "currentChallengeIndex"};
constexpr size_t kMaxLibraryName = 1024;

void PutInt32(std::string& out, int32_t v) {
    // Unsigned, so the shifts work on the plain bit pattern. The low byte goes first: 258 becomes
    // 02 01 00 00, and -1 becomes four ff bytes.
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

// Length in 7-bit groups, low group first, then the UTF-8 bytes.
void PutString(std::string& out, std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    // The high bit marks that another group follows: 300 becomes ac 02. The loop body runs at
    // least once, so an empty string still writes a length byte of 0.
    do {
        uint8_t b = n & 0x7f;
        n >>= 7;
        out.push_back(static_cast<char>(n ? (b | 0x80) : b));
    } while (n);
    out.append(s);
}

// Reads the fixed layout front to back; the first mismatch stops it with the reason.
class Reader {
public:
    // Keeps only a view, so the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : b_(bytes) {}

    bool Byte(uint8_t& v, const char* what) {
        if (!Need(1, what)) return false;
        v = static_cast<uint8_t>(b_[pos_++]);
        return true;
    }
    bool Int32(int32_t& v, const char* what) {
        if (!Need(4, what)) return false;
        uint32_t u = 0;
        // Through uint8_t first, since a signed char of 0x80 or more would otherwise extend its
        // sign over the higher bytes.
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(b_[pos_ + i])) << (8 * i);
        pos_ += 4;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool ExpectByte(uint8_t want, const char* what) {
        uint8_t v = 0;
        if (!Byte(v, what)) return false;
        // Fail returns false, so a mismatch stores its reason and ends the caller's chain in one
        // expression.
        return v == want || Fail(std::string(what) + " is " + std::to_string(v) + ", not " + std::to_string(want));
    }
    bool ExpectInt32(int32_t want, const char* what) {
        int32_t v = 0;
        if (!Int32(v, what)) return false;
        return v == want || Fail(std::string(what) + " is " + std::to_string(v) + ", not " + std::to_string(want));
    }
    bool String(std::string& s, size_t maxLength, const char* what) {
        uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b = 0;
            if (!Byte(b, what)) return false;
            // The fifth group has room for just 4 of the 32 bits. The mask also refuses a
            // continuation bit there, so the loop ends after five bytes at most and the shift
            // never passes 28.
            if (shift == 28 && (b & 0xf0)) return Fail(std::string(what) + " has a bad length");
            n |= static_cast<uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        // Checked before the text is read, so a corrupt length can't cause a large copy.
        if (n > maxLength) return Fail(std::string(what) + " is too long");
        if (!Need(n, what)) return false;
        s.assign(b_.substr(pos_, n));
        pos_ += n;
        return true;
    }
    bool ExpectString(std::string_view want, const char* what) {
        std::string s;
        // The expected size is the limit: a longer string fails as too long, a shorter or
        // different one fails the comparison.
        if (!String(s, want.size(), what)) return false;
        return s == want || Fail(std::string(what) + " is \"" + s + "\"");
    }
    bool AtEnd() const { return pos_ == b_.size(); }
    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }
    std::string error;

private:
    bool Need(size_t n, const char* what) {
        // pos_ never exceeds the size, so the subtraction can't wrap, whereas pos_ + n could for a
        // huge n.
        if (b_.size() - pos_ >= n) return true;
        return Fail(std::string("file ends inside ") + what);
    }
    std::string_view b_;
    size_t pos_ = 0;
};

}  // namespace

std::string PlayerData::Encode(const PlayerData& data) {
    std::string out;
    out.push_back(static_cast<char>(kSerializedStreamHeader));
    PutInt32(out, kRootId);
    PutInt32(out, -1);  // header id
    PutInt32(out, 1);   // major version
    PutInt32(out, 0);   // minor version

    out.push_back(static_cast<char>(kBinaryLibrary));
    PutInt32(out, kLibraryId);
    PutString(out, kLibraryName);

    out.push_back(static_cast<char>(kClassWithMembersAndTypes));
    PutInt32(out, kRootId);
    PutString(out, kClassName);
    PutInt32(out, static_cast<int32_t>(kMembers.size()));
    for (const char* m : kMembers) PutString(out, m);
    for (size_t i = 0; i < kMembers.size(); ++i) out.push_back(static_cast<char>(kBinaryTypePrimitive));
    for (size_t i = 0; i < kMembers.size(); ++i) out.push_back(static_cast<char>(kPrimitiveInt32));
    PutInt32(out, kLibraryId);
    PutInt32(out, data.highestPosition);
    PutInt32(out, 0);  // the running score is not kept between scenes
    PutInt32(out, data.currentLevelIndex);
    PutInt32(out, data.currentChallengeIndex);

    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

// Layout comes first and ranges second: any layout mismatch refuses the whole record, while a bad
// value in a sound layout is only replaced by 0.
std::optional<PlayerData> PlayerData::Decode(std::string_view bytes, std::string* why, std::string* mended) {
    Reader r(bytes);
    auto refuse = [&](std::string reason) -> std::optional<PlayerData> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };

    // The && chain stops at the first failure, so no later read moves the position or overwrites
    // the stored reason.
    bool ok = r.ExpectByte(kSerializedStreamHeader, "header record") && r.ExpectInt32(kRootId, "root id") &&
              r.ExpectInt32(-1, "header id") && r.ExpectInt32(1, "major version") && r.ExpectInt32(0, "minor version") &&
              r.ExpectByte(kBinaryLibrary, "library record");
    int32_t libraryId = 0;
    std::string libraryName;
    ok = ok && r.Int32(libraryId, "library id") && r.String(libraryName, kMaxLibraryName, "library name");
    // Any positive id other than the root's will do, as long as the class record names the same
    // one below. Testing ok first keeps an earlier failure from being reported as library id 0.
    if (ok && (libraryId <= 0 || libraryId == kRootId)) return refuse("library id " + std::to_string(libraryId));
    if (ok && libraryName.empty()) return refuse("empty library name");
    ok = ok && r.ExpectByte(kClassWithMembersAndTypes, "class record") && r.ExpectInt32(kRootId, "object id") &&
         r.ExpectString(kClassName, "class name") &&
         r.ExpectInt32(static_cast<int32_t>(kMembers.size()), "member count");
    // After a failure the loops still run, but ok short-circuits each read.
    for (const char* m : kMembers) ok = ok && r.ExpectString(m, "member name");
    for (size_t i = 0; i < kMembers.size(); ++i) ok = ok && r.ExpectByte(kBinaryTypePrimitive, "member kind");
    for (size_t i = 0; i < kMembers.size(); ++i) ok = ok && r.ExpectByte(kPrimitiveInt32, "member type");
    ok = ok && r.ExpectInt32(libraryId, "class library id");
    PlayerData d;
    ok = ok && r.Int32(d.highestPosition, "highestPosition") && r.Int32(d.totalScore, "totalScore") &&
         r.Int32(d.currentLevelIndex, "currentLevelIndex") && r.Int32(d.currentChallengeIndex, "currentChallengeIndex") &&
         r.ExpectByte(kMessageEnd, "message end");
    if (!ok) return refuse(r.error);
    if (!r.AtEnd()) return refuse("bytes after the message end");

    std::string notes;
    // For example, level index 3 with challenge index 5 keeps the 3 and notes "challenge index 5
    // read as 0".
    auto mend = [&notes](int32_t& value, bool inRange, const char* what) {
        if (inRange) return;
        notes += (notes.empty() ? "" : ", ") + std::string(what) + " " + std::to_string(value) + " read as 0";
        value = 0;
    };
    mend(d.highestPosition, d.highestPosition >= 0, "best height");
    // The limit is 214748363: its largest target is 10 * 214748364 = 2147483640, which fits, while
    // the next index would overflow.
    mend(d.currentLevelIndex, d.currentLevelIndex >= 0 && d.currentLevelIndex <= kMaxLevelIndex, "level index");
    mend(d.currentChallengeIndex, d.currentChallengeIndex >= 0 && d.currentChallengeIndex < kChallengesPerLevel,
         "challenge index");
    if (mended) *mended = notes;
    d.totalScore = 0;
    return d;
}

// Joins as strings because the path operator / would treat the leading slash as a root and, on
// POSIX systems, drop the data folder.
std::filesystem::path PlayerDataFile::Path() { return std::filesystem::path(engine::files::DataDir().string() + kFileName); }

std::optional<PlayerData> PlayerDataFile::Load() {
    const std::filesystem::path path = Path();
    const std::string name = path.filename().string();
    // Each load judges the file anew, so one that has become readable or has gone lets Save write
    // again.
    unreadable_ = false;
    engine::files::ReadResult read = engine::files::Read(path, kFileCap);
    if (read.status == engine::files::ReadResult::Status::Missing) {
        if (read.danglingLink)
            DebugUtil::Warning("Tower save file " + read.error + "; a first start, and the next save writes a file of "
                               "its own in the link's place");
        return std::nullopt;
    }
    if (!read.ok()) {
        // It may hold the best of years and only be out of reach (a permission, a run as another user).
        unreadable_ = true;
        DebugUtil::Error("Tower save file cannot be read (" + read.error + "); a first start, and the file is left as "
                         "it is and not written");
        return std::nullopt;
    }

    std::string why, mended;
    std::optional<PlayerData> data = PlayerData::Decode(read.bytes, &why, &mended);
    if (data) {
        if (!mended.empty()) {
            std::string error;
            // Copies the very bytes that were decoded and leaves the original in place. A failed
            // copy is logged and does not hold back the data.
            std::optional<std::filesystem::path> kept = engine::files::CopyAside(path, read.bytes, "kept", &error);
            DebugUtil::Warning("Tower save file " + name + ": " + mended + "; the other values stay" +
                               (kept ? ", and the file as it was is kept as " + kept->filename().string()
                                     : " (the file could not be copied aside: " + error + ")"));
        }
        return data;
    }

    std::string error;
    // Moved rather than copied, so the next start finds no file instead of the same damage.
    std::optional<std::filesystem::path> aside = engine::files::MoveAside(path, "damaged", &error);
    DebugUtil::Error("Tower save file " + name + " is damaged (" + why + "); starting afresh" +
                     (aside ? ", kept as " + aside->filename().string() : " (could not keep it aside: " + error + ")"));
    return std::nullopt;
}

bool PlayerDataFile::Save(const PlayerData& data) {
    // Writing here would replace a file whose contents may still be good.
    if (unreadable_) {
        DebugUtil::Error("Tower save file not written: the file there could not be read, and it is left as it is");
        return false;
    }
    std::string error;
    // Inside a frame the file goes with the frame's other changes (the stored settings) at its end.
    if (engine::files::FrameWrites::Write(Path(), PlayerData::Encode(data), &error)) return true;
    DebugUtil::Error("Tower save file not written: " + error);
    return false;
}

void PlayerDataFile::Delete() {
    // Goes first, since a save still waiting for the end of the frame would otherwise bring the
    // file back.
    engine::files::FrameWrites::Drop(Path());
    std::error_code ec;
    // A file that does not exist is no error for this overload, so only a real failure is logged.
    std::filesystem::remove(Path(), ec);
    if (ec) DebugUtil::Error("Tower save file not removed: " + ec.message());
}

}  // namespace MiniGames::Tower
