// The tower's save file: its exact bytes, its strict reader, and what a damaged file does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

#include "EngineFixture.h"
#include "TempDir.h"
#include "engine/data/Files.h"
#include "engine/log/Log.h"
#include "games/tower/PlayerData.h"

namespace {

using MiniGames::Tower::PlayerData;
using MiniGames::Tower::PlayerDataFile;

// Pins the tower's save format and the behaviour of the file around it. The first tests work on
// bytes in memory: they compare Encode with a stored file, then feed Decode records that are cut,
// patched or out of range. The fixture tests go through PlayerDataFile in a temporary data folder
// and separate four outcomes of a load: no file, a damaged file set aside, a file that cannot be
// read and so is not overwritten, and a record mended with a copy kept.
std::string Golden() {
    std::ifstream in(std::string(GB_SOURCE_DIR) + "/tests/games/tower/data/player_info_12_2_3.db", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Leaves totalScore at its default, so a whole-record comparison with a decoded record also covers
// the running score.
PlayerData Data(int32_t best, int32_t level, int32_t challenge) {
    PlayerData d;
    d.highestPosition = best;
    d.currentLevelIndex = level;
    d.currentChallengeIndex = challenge;
    return d;
}

TEST(TowerSaveBytes, MatchTheGoldenFile) {
    const std::string golden = Golden();
    // A golden file that failed to open reads as an empty string, so the size is asserted before
    // the bytes are compared.
    ASSERT_EQ(golden.size(), 223u);
    EXPECT_EQ(PlayerData::Encode(Data(12, 2, 3)), golden);
    std::string why;
    auto back = PlayerData::Decode(golden, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, Data(12, 2, 3));
}

TEST(TowerSaveBytes, RoundTripKeepsBestLevelAndChallengeAndWritesNoRunningScore) {
    // The last record holds the largest best and the highest level index the reader accepts, so
    // both upper limits are shown to be inclusive.
    for (PlayerData d : {Data(0, 0, 0), Data(1, 0, 4), Data(250, 7, 2), Data(INT32_MAX, PlayerData::kMaxLevelIndex, 4)}) {
        d.totalScore = 99;  // never kept
        auto back = PlayerData::Decode(PlayerData::Encode(d));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->highestPosition, d.highestPosition);
        EXPECT_EQ(back->totalScore, 0);
        EXPECT_EQ(back->currentLevelIndex, d.currentLevelIndex);
        EXPECT_EQ(back->currentChallengeIndex, d.currentChallengeIndex);
    }
}

TEST(TowerSaveBytes, ReaderRefusesEveryTruncationAndTrailingBytes) {
    const std::string full = PlayerData::Encode(Data(5, 1, 1));
    // Runs from the empty string to one byte short of the full record, so a cut inside any field,
    // or just before the end record, has to be refused.
    for (size_t n = 0; n < full.size(); ++n) EXPECT_FALSE(PlayerData::Decode(full.substr(0, n))) << "length " << n;
    std::string why;
    EXPECT_FALSE(PlayerData::Decode(full + '\0', &why));
    EXPECT_EQ(why, "bytes after the message end");
}

TEST(TowerSaveBytes, ReaderRefusesOtherLayoutsAndMendsValuesOutOfRange) {
    const std::string good = PlayerData::Encode(Data(5, 1, 1));
    // Replaces the first match only. Each replacement is as long as the text it replaces, so
    // everything after it stays at its offset and only the patched field can cause the refusal.
    auto patched = [&](std::string from, std::string to) {
        std::string s = good;
        size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    // Four values of 4 bytes and an end record of 1 byte make 17. In a record of 223 bytes the
    // values therefore start at offset 206, in the order best, running score, level, challenge.
    const size_t values = good.size() - 17;  // the four values and the end record
    auto withValue = [&](int index, int32_t v) {
        std::string s = good;
        // Writes the value with its lowest byte first: 5 becomes 05 00 00 00 and -1 becomes four
        // ff bytes. The unsigned cast keeps the shift well defined for negative values.
        for (int i = 0; i < 4; ++i) s[values + 4 * index + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff);
        return s;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;  // a part of the reason given
    };
    // Strings with zero bytes are built with an explicit length, since a plain literal would end
    // at its first zero. The garbage case has the length of a real record, so it has to fail on
    // content and not on size.
    const Case cases[] = {
        {"other class", patched("MiniGames.Tower.PlayerData", "MiniGames.Tower.PlayerDate"), "class name"},
        {"other member", patched("totalScore", "totalScorf"), "member name"},
        {"member as text", patched(std::string("\0\0\0\0\x08\x08", 6), std::string("\0\1\0\0\x08\x08", 6)), "member kind"},
        {"member as long", patched(std::string("\x08\x08\x08\x08", 4), std::string("\x08\x09\x08\x08", 4)), "member type"},
        {"garbage", std::string(223, 'x'), "header record"},
        {"empty", "", "file ends"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(PlayerData::Decode(c.bytes, &why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    }

    // A value out of range costs only itself: the best survives a bad level index.
    const struct {
        const char* name;
        std::string bytes;
        PlayerData read;
        const char* mended;
    } outOfRange[] = {
        {"negative best", withValue(0, -1), Data(0, 1, 1), "best height -1 read as 0"},
        {"negative level", withValue(2, -1), Data(5, 0, 1), "level index -1 read as 0"},
        {"level past the targets", withValue(2, PlayerData::kMaxLevelIndex + 1), Data(5, 0, 1), "level index"},
        {"negative challenge", withValue(3, -1), Data(5, 1, 0), "challenge index -1 read as 0"},
        {"challenge past the fifth", withValue(3, 5), Data(5, 1, 0), "challenge index 5 read as 0"},
        {"running score", withValue(1, -7), Data(5, 1, 1), ""},  // never read, so never wrong
    };
    for (const auto& v : outOfRange) {
        SCOPED_TRACE(v.name);
        // The text starts as "stale" so that Decode has to clear it when nothing was mended; the
        // running score case would fail if the old text stayed.
        std::string why, mended = "stale";
        auto read = PlayerData::Decode(v.bytes, &why, &mended);
        ASSERT_TRUE(read) << why;
        EXPECT_EQ(*read, v.read);
        // An empty expected text means no mending may be reported at all, hence the exact
        // comparison in the other branch.
        if (*v.mended) EXPECT_NE(mended.find(v.mended), std::string::npos) << mended;
        else EXPECT_EQ(mended, "");
    }
}

// Setting the level it already has keeps challenge 2; only a real change, from 3 to 4, puts the
// challenge back to 0. A caller that sets both must therefore set the level first.
TEST(TowerSaveRecord, ANewLevelStartsAtItsFirstChallenge) {
    PlayerData d = Data(0, 3, 2);
    d.SetCurrentLevelIndex(3);
    EXPECT_EQ(d.CurrentChallengeIndex(), 2);
    d.SetCurrentLevelIndex(4);
    EXPECT_EQ(d.CurrentChallengeIndex(), 0);
    d.SetCurrentChallengeIndex(1);
    EXPECT_EQ(d.CurrentChallengeIndex(), 1);
}

class TowerSaveFile : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::files::SetDataDir(dir.path);
    }
    void TearDown() override {
        // The data folder is a global setting, so it is cleared before the next test can pick up
        // this one's path.
        engine::files::SetDataDir({});
        EngineTest::TearDown();
    }
    testing_support::TempDir dir;
};

TEST_F(TowerSaveFile, LivesInTheDataFolderAndRoundTrips) {
    EXPECT_EQ(PlayerDataFile::Path(), dir.path / "miniGamesTowerPlayerInfo.db");
    EXPECT_FALSE(PlayerDataFile::Load());  // a first start
    ASSERT_TRUE(PlayerDataFile::Save(Data(30, 2, 2)));
    // The second save has to replace the first: one name in the folder and 31 read back rule out
    // both a leftover temporary file and a stale record.
    ASSERT_TRUE(PlayerDataFile::Save(Data(31, 2, 3)));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"miniGamesTowerPlayerInfo.db"});  // nothing left behind
    auto back = PlayerDataFile::Load();
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, Data(31, 2, 3));
    PlayerDataFile::Delete();
    EXPECT_FALSE(std::filesystem::exists(PlayerDataFile::Path()));
    PlayerDataFile::Delete();  // no file: nothing to do, nothing logged
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "Tower save"));
}

TEST_F(TowerSaveFile, DamagedFileIsKeptAsideLoggedAndReadsAsAFirstStart) {
    std::string cut = PlayerData::Encode(Data(30, 2, 2));
    // Takes away the end record and the last two bytes of the challenge index, so the record stops
    // in the middle of a value.
    cut.resize(cut.size() - 3);
    dir.Write("miniGamesTowerPlayerInfo.db", cut);
    EXPECT_FALSE(PlayerDataFile::Load());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Tower save file miniGamesTowerPlayerInfo.db is damaged (file ends inside"));
    std::set<std::string> names = dir.Names();
    ASSERT_EQ(names.size(), 1u);
    // A search limited to position 0 is a prefix test; what follows the prefix is left open.
    EXPECT_EQ(names.begin()->rfind("miniGamesTowerPlayerInfo.db.damaged-", 0), 0u) << *names.begin();
    EXPECT_FALSE(PlayerDataFile::Load());  // the kept file is not read again

    // A file damaged at every start leaves no more than three copies.
    for (int start = 0; start < 4; ++start) {
        dir.Write("miniGamesTowerPlayerInfo.db", cut);
        EXPECT_FALSE(PlayerDataFile::Load());
    }
    EXPECT_EQ(dir.Names().size(), 3u);
}

// A file that cannot be read may hold the best of years: it used to be renamed and replaced, so
// the best started again. It is now left alone and not written in that run.
TEST_F(TowerSaveFile, UnreadableFileIsLoggedLeftAloneAndNotWritten) {
    const auto file = dir.path / "miniGamesTowerPlayerInfo.db";
    const struct {
        const char* what;
        // Each maker returns nothing, which ASSERT needs, and a failed ASSERT ends only the maker,
        // not the test around it.
        void (*make)(const std::filesystem::path& file);
    } cases[] = {
        {"folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
        {"named pipe", [](const std::filesystem::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
        {"beyond its cap", [](const std::filesystem::path& f) {
             ASSERT_TRUE(engine::files::WriteAtomic(f, std::string(PlayerDataFile::kFileCap + 1, 'x')));
         }},
        {"no permission", [](const std::filesystem::path& f) {
             // A valid record with a best of 900: only the permissions stand in the way, so
             // writing over it would lose a real score.
             ASSERT_TRUE(engine::files::WriteAtomic(f, PlayerData::Encode(Data(900, 3, 1))));
             std::filesystem::permissions(f, std::filesystem::perms::none);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(file);
        if (std::string(c.what) == "no permission" && ::geteuid() == 0) {
            std::filesystem::remove(file);
            continue;  // root reads it anyway
        }
        const auto before = std::filesystem::symlink_status(file).type();
        // The cases share one path, so a message left from the case before would satisfy the check
        // below.
        logs.clear();
        // Opening a named pipe for reading normally waits for a writer, and there is none here, so
        // Load has to turn it down without blocking.
        EXPECT_FALSE(PlayerDataFile::Load());
        EXPECT_TRUE(Logged(engine::LogLevel::Error, file.string())) << "the message names the file";
        EXPECT_FALSE(Logged(engine::LogLevel::Error, "damaged"));
        // The refused load has to stop the save too, or a best of 1 would replace the file that
        // could not be read.
        EXPECT_FALSE(PlayerDataFile::Save(Data(1, 0, 0)));
        EXPECT_EQ(dir.Names(), std::set<std::string>{"miniGamesTowerPlayerInfo.db"}) << "nothing set aside or added";
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), before);
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(file);
        EXPECT_FALSE(PlayerDataFile::Load());
        EXPECT_TRUE(PlayerDataFile::Save(Data(1, 0, 0))) << "once it can be read again, it is written again";
        std::filesystem::remove(file);
    }
}

TEST_F(TowerSaveFile, ARecordWithAValueOutOfRangeKeepsItsBestAndACopy) {
    std::string bytes = PlayerData::Encode(Data(4321, 2, 1));
    // Counted from the end: 4 bytes of level, 4 of challenge and 1 of end record make 9.
    const size_t level = bytes.size() - 9;  // the level index, before the challenge and the end record
    // This is the highest byte of the level, so 2 becomes 0x7f000002, or 2130706434. It stays
    // positive and so tests the upper limit, not the negative one.
    bytes[level + 3] = '\x7f';                // a level far past any the game has
    dir.Write("miniGamesTowerPlayerInfo.db", bytes);
    auto read = PlayerDataFile::Load();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, Data(4321, 0, 1));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "level index"));
    std::string kept;
    for (auto& n : dir.Names())
        if (n.rfind("miniGamesTowerPlayerInfo.db.kept-", 0) == 0) kept = n;
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, kept));
    // The copy must hold the bytes as they were before mending, with the bad level still in them.
    EXPECT_EQ(engine::files::ReadFile(dir.path / kept), bytes);
}

TEST_F(TowerSaveFile, ALinkToAMissingFileIsReported) {
    std::filesystem::create_symlink("gone/tower.db", dir.path / "miniGamesTowerPlayerInfo.db");
    EXPECT_FALSE(PlayerDataFile::Load());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "gone/tower.db"));
    // Unlike an unreadable file, a link that leads nowhere holds no record to lose, so saving
    // stays allowed.
    EXPECT_TRUE(PlayerDataFile::Save(Data(3, 0, 0)));
}

}  // namespace
