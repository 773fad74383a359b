/*
 * Checks the stored and packed data the games start from: records saved as JSON, CSV tables, texts
 * by language, and the revive values. SaveTest points the engine's data folder at a temporary one,
 * so a test can read, damage or block the very file that SaveMgr uses. The table tests mostly hand
 * text straight to the parser, and one loads a packed asset. Bad input is expected to give
 * defaults and a log line, so cases that look for one clear the logs first. The language and
 * revive tests change statics that outlive them and set them again at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "EngineFixture.h"
#include "core/data/CfgReader.h"
#include "core/language/LanguageDefine.h"
#include "core/data/ReliveData.h"
#include "core/data/SaveMgr.h"
#include "engine/data/Files.h"

namespace {

// A small record whose defaults are easy to recognise: four cells of -1 mean that nothing was
// loaded.
struct BoardRecord {
    std::vector<int> cells = std::vector<int>(4, -1);
    int score = 0;
    std::string name = "board";
    // The order of the names here is the order of the fields in the file, which the round-trip
    // test compares as exact text.
    SAVE_RECORD(BoardRecord, cells, score, name)
};

class SaveTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = tmp_.path;
        // Emptied and made anew, then set as the data folder, so no file from elsewhere can be
        // taken for one the test wrote.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::files::SetDataDir(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        EngineTest::TearDown();
    }
    // Returns the whole file; one that cannot be opened reads as an empty string.
    std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    testing_support::TempDir tmp_;  // a fresh folder per test, removed after it
    std::filesystem::path dir_;
};

TEST_F(SaveTest, RoundTripWritesCompactJsonInFieldOrder) {
    EXPECT_EQ(SaveMgr::PathOf(E_SaveType::StarScece), dir_ / "StarScece.msg");
    BoardRecord r;
    r.cells = {3, -1, 0, 7};
    r.score = 120;
    SaveMgr::SaveFile(E_SaveType::StarScece, &r);
    // The name was never set, yet its default is written too: a save holds every listed field.
    EXPECT_EQ(Read(dir_ / "StarScece.msg"), R"({"cells":[3,-1,0,7],"score":120,"name":"board"})");
    BoardRecord back = SaveMgr::LoadFile<BoardRecord>(E_SaveType::StarScece);
    EXPECT_EQ(back.cells, r.cells);
    EXPECT_EQ(back.score, 120);
}

TEST_F(SaveTest, MissingFileGivesFreshRecordAndWritesNothing) {
    BoardRecord r = SaveMgr::LoadFile<BoardRecord>(E_SaveType::StarScece);
    EXPECT_EQ(r.cells, std::vector<int>(4, -1));
    // A null record is ignored quietly: no file and, as checked below, no log.
    SaveMgr::SaveFile<BoardRecord>(E_SaveType::StarScece, nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
    EXPECT_TRUE(logs.empty());
}

TEST_F(SaveTest, DamagedFileIsKeptAsideAndGivesDefaults) {
    // Four kinds of damage: JSON cut short, valid JSON that is a list instead of an object, a
    // field of the wrong type, and bytes that are not text at all.
    const char* damaged[] = {"{\"cells\":[1,2", "[1,2,3]", "{\"cells\":\"no\"}", "\xff\xfe"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Each case starts with an empty folder, so the one copy counted below must be its own.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        logs.clear();
        { std::ofstream(dir_ / "StarScece.msg") << text; }
        BoardRecord r = SaveMgr::LoadFile<BoardRecord>(E_SaveType::StarScece);
        EXPECT_EQ(r.cells, std::vector<int>(4, -1));
        // The bad file is moved, not copied, so the next start does not trip over it again.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "StarScece.msg"));
        int aside = 0;
        for (auto& e : std::filesystem::directory_iterator(dir_)) {
            // The end of the name varies, so only the fixed part is looked for; the content must
            // have survived unchanged.
            EXPECT_NE(e.path().filename().string().find("StarScece.msg.damaged-"), std::string::npos);
            EXPECT_EQ(Read(e.path()), text);
            ++aside;
        }
        EXPECT_EQ(aside, 1);
        EXPECT_TRUE(Logged(engine::LogLevel::Error, "LoadFile has error, saveType = StarScece   "));
    }
    // A file damaged at every start leaves no more than three copies.
    for (int start = 0; start < 5; ++start) {
        { std::ofstream(dir_ / "StarScece.msg") << "{"; }
        (void)SaveMgr::LoadFile<BoardRecord>(E_SaveType::StarScece);
    }
    // The last case above left one copy and the loop damaged five more files, so six were set
    // aside and three remain.
    size_t copies = 0;
    for (auto& e : std::filesystem::directory_iterator(dir_)) copies += e.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_EQ(copies, 3u);
}

TEST_F(SaveTest, UnwritableFolderIsLoggedNotThrown) {
    // The data folder's path is then taken by a plain file, so nothing can be created below it.
    engine::files::SetDataDir(dir_ / "file_in_the_way");
    { std::ofstream(dir_ / "file_in_the_way") << "x"; }
    BoardRecord r;
    EXPECT_NO_THROW(SaveMgr::SaveFile(E_SaveType::StarScece, &r));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Save has error, saveType = StarScece   "));
}

// Adds nothing to the engine fixture; it gives the table tests a suite name of their own.
class CfgTest : public testing_support::EngineTest {};

TEST_F(CfgTest, TablesParseWithDefaultsTrimmingAndTheLastLineFeed) {
    using CfgData::CfgReader;
    // Line one names the columns, line two is a comment, and line three holds the defaults. Row 2
    // has an empty Price and so reads 100 from "0,100", while row 1 keeps its own 200.
    const std::string table = "ID,Price\ncomment\n0,100\n1,200\n2,\n";
    auto t = CfgReader::Parse(table, "T");
    EXPECT_EQ(CfgReader::ReadCfg("Price", 1, t), "200");
    EXPECT_EQ(CfgReader::ReadCfg("Price", 2, t), "100");
    EXPECT_EQ(CfgReader::ReadCfg("ID", 2, t), "2");
    // Takes off the final line feed. The last line is then not read at all, while row 1 before it
    // stays.
    auto noFinal = CfgReader::Parse(table.substr(0, table.size() - 1), "T");
    EXPECT_EQ(noFinal.at("Price").count("2"), 0u);
    EXPECT_EQ(noFinal.at("Price").at("1"), "200");
    // Spaces and carriage returns are trimmed from names and cells alike: " Price " is found as
    // "Price", and the blank cell of row 1 falls back to " 100", read as "100".
    auto spaced = CfgReader::Parse(" ID , Price \r\nc\r\n0, 100\r\n 1 ,  \r\n", "T");
    EXPECT_EQ(CfgReader::ReadCfg("Price", 1, spaced), "100");
    // An empty cell has a default, but a row that does not exist throws.
    EXPECT_THROW(CfgReader::ReadCfg("Price", 9, t), std::out_of_range);
}

TEST_F(CfgTest, MalformedTablesAreSkippedWithALog) {
    using CfgData::CfgReader;
    struct Case {
        const char* text;
        size_t rows;  // rows in the Price column
        const char* log;
    };
    const Case cases[] = {
        {"ID,Price\nc\n0,100\n1,200\n\n2,300\n", 2, "line 4 has 1 cells, expected 2; skipped"},
        {"ID,Price\nc\n0,100\n3\n", 0, "line 3 has 1 cells, expected 2; skipped"},
        {"Key,Price\nc\n0,100\n1,200\n", 0, "the table has no ID column"},
        {"", 0, "no header line"},
        {"ID,Price\n", 0, nullptr},
        {"ID,Price,Extra\nc\n0,1,2\n5,6,7,8\n", 1, nullptr},  // extra cells are ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        logs.clear();
        auto t = CfgReader::Parse(c.text, "T");
        // A table refused as a whole has no Price column, and at() would throw on it.
        size_t rows = t.count("Price") ? t.at("Price").size() : 0;
        EXPECT_EQ(rows, c.rows);
        // A null log means that the log is not checked for this case, not that it must be empty.
        if (c.log) {
            EXPECT_TRUE(Logged(engine::LogLevel::Error, c.log));
        }
    }
}

TEST_F(CfgTest, UnlockTableIsPackedAndEndsWithALineFeed) {
    auto text = engine::files::ReadAsset("Cfg/UnLockedGameCfg");
    ASSERT_TRUE(text.has_value());
    // The parser drops a last line without a line feed, so an asset saved without one would lose
    // its last row.
    EXPECT_EQ(text->back(), '\n');
    auto t = CfgData::CfgReader::LoadCfgDataFormCSV("UnLockedGameCfg");
    EXPECT_TRUE(t.count("ID"));
    EXPECT_FALSE(t.at("ID").empty());
    logs.clear();
    EXPECT_TRUE(CfgData::CfgReader::LoadCfgDataFormCSV("NoSuchTable").empty());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Cfg/NoSuchTable not found"));
}

TEST(LanguageDefineTest, LookupByLanguageValue) {
    struct Case {
        int language;
        LanguageKey key;
        const char* text;
    };
    // 0 is Chinese and 1 English; any other value, even a negative one, falls back to English. A
    // key outside the table gives a "not find" text with its number rather than an empty string.
    const Case cases[] = {
        {0, LanguageKey::Revive, "是否花费{0}金币进行复活"},
        {1, LanguageKey::Revive, "Do you want to spend {0} coin to revive"},
        {0, LanguageKey::Tips, "提示"},
        {1, LanguageKey::UnlockSuccess, "New game successfully unclocked!"},
        {1, LanguageKey::UnLockLevel, "To unlock {0} level by {1} coins or look Ads"},
        {0, LanguageKey::Snake, "Morvaine"},
        // A language without a column of its own (Vietnamese) reads English.
        {2, LanguageKey::Tips, "Tip"},
        {2, LanguageKey::CommonSign, "CommonSign"},
        {-1, LanguageKey::Tips, "Tip"},
        {2, static_cast<LanguageKey>(99), "not find 99"},
        {0, static_cast<LanguageKey>(99), "没有找到 99"},
        {1, static_cast<LanguageKey>(99), "not find 99"},
    };
    for (const Case& c : cases) {
        // Get takes no language argument; it reads this static, so it is set before each lookup.
        ReliveData::lanuageValue = c.language;
        EXPECT_EQ(LanguageDefine::Get(c.key), c.text) << c.language << " " << ToString(c.key);
    }
    ReliveData::lanuageValue = 0;
    // Walks the keys by number from 0, so a key added without a text in either language fails
    // here.
    for (int k = 0; k < kLanguageKeyCount; ++k) {
        EXPECT_TRUE(LanguageDefine::Has(0, static_cast<LanguageKey>(k))) << k;
        EXPECT_TRUE(LanguageDefine::Has(1, static_cast<LanguageKey>(k))) << k;
    }
}

TEST(LanguageDefineTest, FormatFillsNumberedPlaceholders) {
    struct Case { std::string text; std::vector<std::string> args; std::string want; };
    const Case cases[] = {
        {"是否花费{0}金币进行复活", {"20(135)"}, "是否花费20(135)金币进行复活"},
        {"Unlock level {0} for {1} coins", {"10", "40"}, "Unlock level 10 for 40 coins"},
        {"{0} and {0}", {"{0}"}, "{0} and {0}"},            // an argument is never read as a placeholder
        {"{1} before {0}", {"a"}, "{1} before a"},          // a placeholder without argument stays
        {"no placeholders", {"x"}, "no placeholders"},
        {"{{0}} is [{0,3}]", {"7"}, "{0} is [  7]"},        // the composite syntax of engine::text::Format
    };
    // Placeholders are filled in one pass: the argument "{0}" put in for {0} stays as it is and is
    // not filled again.
    for (const Case& c : cases) EXPECT_EQ(LanguageDefine::Format(c.text, c.args), c.want) << c.text;
}

TEST(ReliveDataTest, StartValuesAndRevivePrice) {
    // The values are statics that other tests may have changed, so they are reset before the check
    // and again after it.
    ReliveData::ResetForRun();
    EXPECT_EQ(ReliveData::reliveCoin, 20);
    EXPECT_EQ(ReliveData::reliveTime, 1);
    EXPECT_EQ(ReliveData::loadAdLimitTime, 10.0f);
    EXPECT_FALSE(ReliveData::isRelive || ReliveData::isGame2048Relive || ReliveData::isGameSnakeRelive ||
                 ReliveData::isBallMoruRelive || ReliveData::isLogin);
    // Each revive doubles reliveTime: 1, 2, 4, 8. The price is reliveCoin times that, 20 * 8 =
    // 160.
    for (int i = 0; i < 3; ++i) ReliveData::reliveTime <<= 1;
    EXPECT_EQ(ReliveData::RevivePrice(), 160);
    ReliveData::ResetForRun();
}

}  // namespace
