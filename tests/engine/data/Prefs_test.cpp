/*
 * Settings are set, saved and loaded through the static Prefs calls against real files in
 * temporary folders, and the tests then look at the values read back, the names left in the folder
 * and the lines logged. Prefs holds one state for the whole process, so each test begins with a
 * load, and a later LoadFrom drops what is in memory so that reads show what the file gave. The
 * text form is also tested without a disk: Serialize and Parse as a pair, and Read for files with
 * members that no setting can hold. The last tests bring in the engine, where Start takes the data
 * folder and frame ends, app events and process exit do the saving.
 */
#include "engine/data/Prefs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "EngineFixture.h"
#include "TempDir.h"
#include "engine/data/Files.h"

using engine::Prefs;
using testing_support::TempDir;

namespace {

// Loads from a new, empty folder before each test, so values left by an earlier test are gone.
// Tests that loop over cases make a TempDir of their own per round and leave this one unused.
class PrefsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Loading by folder does not touch the data folder setting. Tests that need frames or app
        // events call SetDataDir and Start themselves.
        Prefs::LoadFrom(dir.path);
    }
    std::string FileText() { return engine::files::ReadFile(dir.path / "prefs.json").value_or("<none>"); }
    TempDir dir;
};

TEST_F(PrefsTest, ValuesSurviveSaveAndLoadWithTheirTypes) {
    Prefs::SetInt("Coin", 1250);
    // The lowest int has no positive int of the same size, so a reader that parsed the digits and
    // then negated them would fail here.
    Prefs::SetInt("Negative", std::numeric_limits<int>::min());
    Prefs::SetFloat("SoundVolume", 0.1f);
    Prefs::SetFloat("Whole", 3.0f);
    Prefs::SetFloat("Tiny", 1e-30f);
    Prefs::SetString("Language", "中文 \"quoted\"\n");
    Prefs::SetString("Empty", "");
    ASSERT_TRUE(Prefs::Save());

    std::string text = FileText();
    EXPECT_NE(text.find("\"Whole\": 3.0"), std::string::npos) << text;
    // The comma marks the end of the number: 0.1f widened to a double prints as
    // 0.10000000149011612, which also starts with 0.1. The check relies on another member
    // following this one.
    EXPECT_NE(text.find("\"SoundVolume\": 0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Coin\": 1250"), std::string::npos) << text;

    Prefs::LoadFrom(dir.path);
    EXPECT_EQ(Prefs::GetInt("Coin"), 1250);
    EXPECT_EQ(Prefs::GetInt("Negative"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetFloat("SoundVolume"), 0.1f);
    EXPECT_EQ(Prefs::GetFloat("Whole"), 3.0f);
    // Had the file said 3 instead of 3.0, the value would come back as an int and this would give
    // 3.
    EXPECT_EQ(Prefs::GetInt("Whole", -1), -1) << "an integral float must stay a float";
    EXPECT_EQ(Prefs::GetFloat("Tiny"), 1e-30f);
    EXPECT_EQ(Prefs::GetString("Language"), "中文 \"quoted\"\n");
    EXPECT_TRUE(Prefs::HasKey("Empty"));
    // An empty text is a stored value; the default is only for a key that is absent or of another
    // type.
    EXPECT_EQ(Prefs::GetString("Empty", "x"), "");
}

TEST_F(PrefsTest, FloatsAreWrittenWithADecimalPointAtEveryMagnitude) {
    // Floats between 2^26 and 2^27 are 8 apart, so 123456789 is held as 123456792, and that is the
    // number expected in the text.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {3.0f, "3.0"}, {-0.5f, "-0.5"}, {1e20f, "1.0e+20"}, {1e-7f, "1.0e-07"},
        {123456789.0f, "123456792.0"}, {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {-std::numeric_limits<float>::max(), "-3.4028235e+38"}, {std::numeric_limits<float>::min(), "1.1754944e-38"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        Prefs::Map m{{"f", c.value}};
        std::string text = Prefs::Serialize(m);
        // With a single member the number is followed directly by the line end, so the search
        // matches the whole number and not just its first digits.
        EXPECT_NE(text.find(std::string("\"f\": ") + c.text + "\n"), std::string::npos) << text;
        auto back = Prefs::Parse(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Comparing the maps compares types as well as values: a float that came back as an int
        // would fail even with an equal number.
        EXPECT_EQ(*back, m);
    }
    EXPECT_EQ(Prefs::Serialize({}), "{}\n");
    // The form written for the largest float, 3.4028235e+38, is slightly above it but still rounds
    // down to it. 3.40282357e+38 is past the halfway point to 2^128, so it rounds to infinity and
    // the whole text is refused.
    EXPECT_FALSE(Prefs::Parse(R"({"f": 3.40282357e+38})").has_value()) << "beyond the largest float";
}

TEST_F(PrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
    Prefs::SetInt("i", 5);
    Prefs::SetFloat("f", 2.5f);
    // The text is a valid number on purpose: GetInt and GetFloat must not parse it.
    Prefs::SetString("s", "7");
    EXPECT_EQ(Prefs::GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetString("f", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("s", -1.f), -1.f);
    EXPECT_EQ(Prefs::GetInt("missing", 9), 9);
    // Setting another type replaces the key's type.
    Prefs::SetString("i", "now a string");
    EXPECT_EQ(Prefs::GetInt("i", -1), -1);
    EXPECT_EQ(Prefs::GetString("i"), "now a string");
}

TEST_F(PrefsTest, DeletedKeysStayDeletedAfterReload) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    ASSERT_TRUE(Prefs::Save());
    // Deleting has to count as a change of its own. Otherwise the next Save would write nothing
    // and the reload would bring the key back.
    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    ASSERT_TRUE(Prefs::Save());
    Prefs::LoadFrom(dir.path);
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("b"), 2);

    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
    Prefs::LoadFrom(dir.path);
    EXPECT_FALSE(Prefs::HasKey("b"));
    // Deleting everything leaves an empty object, not an empty file, which the next load would
    // treat as damaged.
    EXPECT_EQ(FileText(), "{}\n");
}

TEST_F(PrefsTest, SaveWritesOnlyWhenSomethingChanged) {
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    // Removing the file behind the store's back is the probe: whether it exists again after Save
    // tells whether Save wrote.
    std::filesystem::remove(dir.path / "prefs.json");
    Prefs::SetInt("a", 1);  // same value: nothing changed
    // Having nothing to write counts as success.
    ASSERT_TRUE(Prefs::Save());
    EXPECT_FALSE(std::filesystem::exists(dir.path / "prefs.json"));
    Prefs::SetInt("a", 2);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.json"));
}

TEST_F(PrefsTest, FailedSaveKeepsChangesPending) {
    Prefs::SetInt("a", 1);
    std::filesystem::create_directory(dir.path / "prefs.json");  // the rename cannot replace a folder
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "prefs.json"));
    std::filesystem::remove(dir.path / "prefs.json");
    // No value is set between the two saves, so the file can only appear because the failed save
    // left its change pending.
    ASSERT_TRUE(Prefs::Save());
    Prefs::LoadFrom(dir.path);
    EXPECT_EQ(Prefs::GetInt("a"), 1);
}

TEST_F(PrefsTest, NonFiniteFloatIsRefusedSoTheFileStaysReadable) {
    Prefs::SetFloat("v", 0.5f);
    // JSON has no form for NaN or infinity, so the value is turned away when it is set. The
    // earlier 0.5 stays, and a key that had no value is not created.
    Prefs::SetFloat("v", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetFloat("w", std::numeric_limits<float>::infinity());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "not finite"));
    EXPECT_EQ(Prefs::GetFloat("v"), 0.5f);
    EXPECT_FALSE(Prefs::HasKey("w"));
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndDefaultsAreUsed) {
    const std::string cases[] = {
        "",                          // empty (a writer died early)
        "{\"Coin\": 12",             // cut short
        "[1, 2]",                    // not an object
        "\"text\"",
        "{\"a\": 1e999",             // a number beyond a double in a file cut short
        "garbage",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        TempDir d;
        d.Write("prefs.json", bytes);
        logs.clear();
        Prefs::LoadFrom(d.path);
        EXPECT_FALSE(Prefs::HasKey("a"));
        // From the second round on, memory still holds the Coin of 3 set at the end of the round
        // before, so this also shows that a damaged file clears the old values.
        EXPECT_FALSE(Prefs::HasKey("Coin"));
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, "damaged"));
        auto names = d.Names();
        // A single name means the file was moved, not copied: prefs.json itself is gone until the
        // next save.
        ASSERT_EQ(names.size(), 1u);
        const std::string aside = *names.begin();
        EXPECT_EQ(aside.rfind("prefs.json.damaged-", 0), 0u) << aside;
        EXPECT_EQ(engine::files::ReadFile(d.path / aside), bytes);

        // The app goes on and saves normally.
        Prefs::SetInt("Coin", 3);
        ASSERT_TRUE(Prefs::Save());
        Prefs::LoadFrom(d.path);
        EXPECT_EQ(Prefs::GetInt("Coin"), 3);
    }
}

// One odd value used to move the whole file aside: every coin, best score and the language went
// back to their defaults. Now it costs only its own key.
TEST_F(PrefsTest, AValueNoSettingCanHoldCostsOnlyItsOwnKey) {
    // The value is put into the file as raw JSON and the second text is what the warning must
    // contain. 5000000000 is above the largest int, 2147483647, and -2147483649 is one below the
    // lowest; neither is clipped or turned into a float.
    const struct {
        const char* value;
        const char* holds;
    } cases[] = {
        {"true", "holds true"},
        {"null", "holds null"},
        {"[1, 2]", "holds a list"},
        {"{\"b\": 1}", "holds a group of values"},
        {"5000000000", "the whole number 5000000000"},
        {"-2147483649", "the whole number -2147483649"},
        {"1e300", "beyond the range"},
        {"1e999", "beyond the range"},
        {"-1e999", "beyond the range"},
        // One text that is not UTF-8 made the whole file damaged: every game started afresh.
        {"\"\xff\xfe\xc0\"", "a text that is not UTF-8 (\"\\xFF\\xFE\\xC0\")"},
        {"\"over\xc0\xaflong\"", "a text that is not UTF-8"},
        {"\"\\ud800 half a pair\"", "a text that is not UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TempDir d;
        // Good members stand on both sides of the odd one, so a reader that stopped at it would
        // lose Jump_HighScore and Note.
        const std::string original = std::string(R"({"Coin": 1250, "Language": "English", "odd": )") + c.value +
                                     R"(, "Jump_HighScore": 41, "Note": "1e999"})";
        d.Write("prefs.json", original);
        logs.clear();
        Prefs::LoadFrom(d.path);
        EXPECT_EQ(Prefs::GetInt("Coin"), 1250);
        EXPECT_EQ(Prefs::GetString("Language"), "English");
        EXPECT_EQ(Prefs::GetInt("Jump_HighScore"), 41);
        EXPECT_EQ(Prefs::GetString("Note"), "1e999") << "a text that looks like a number is a text";
        EXPECT_FALSE(Prefs::HasKey("odd"));
        EXPECT_EQ(Prefs::GetInt("odd", 7), 7);
        EXPECT_FALSE(Logged(engine::LogLevel::Warning, "damaged"));

        // The warning names the key and the copy, which holds the file as it was.
        std::string kept;
        for (auto& n : d.Names())
            if (n.rfind("prefs.json.kept-", 0) == 0) kept = n;
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(engine::files::ReadFile(d.path / kept), original);
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"odd\" holds"));
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, c.holds));
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, kept));

        // The file is written back without it at the next save, so the next start finds nothing
        // odd and sets nothing more aside.
        EXPECT_TRUE(Prefs::pending());
        ASSERT_TRUE(Prefs::Save());
        logs.clear();
        Prefs::LoadFrom(d.path);
        EXPECT_EQ(Prefs::GetInt("Coin"), 1250);
        EXPECT_FALSE(Prefs::pending());
        // These are prefs.json and the one copy from the first load; a second copy would mean the
        // odd member had been written back.
        EXPECT_EQ(d.Names().size(), 2u);
        EXPECT_TRUE(logs.empty());
    }
}

TEST_F(PrefsTest, ANameThatIsNotUtf8CostsOnlyItself) {
    // The name holds the single byte FF, while Note ends in a valid three-byte character, which
    // must pass through unchanged.
    auto r = Prefs::Read("{\"Coin\": 5, \"c\xff\": 2, \"Note\": \"fine \xe4\xb8\xad\"}");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->values.size(), 2u);
    EXPECT_EQ(r->values.at("Note"), Prefs::Value(std::string("fine \xe4\xb8\xad")));
    ASSERT_EQ(r->unusable.size(), 1u);
    // The name is given with the bad byte spelled out as the four characters \xFF, so it can be
    // printed.
    EXPECT_EQ(r->unusable[0].first, "c\\xFF");
    EXPECT_EQ(r->unusable[0].second, "a name that is not UTF-8 text");
    // The closing brace is missing here: tolerating bad bytes must not rescue a text whose
    // structure is broken.
    EXPECT_FALSE(Prefs::Read("{\"a\": \"\xff\"").has_value()) << "a file cut short stays damaged";
}

TEST_F(PrefsTest, NumbersBeyondADoubleAreTamedOnlyWhereTheyAreNumbers) {
    // The escaped quotes are the trap. A scan that took \" for the end of a text would see the
    // 2e999 in b, or the 1e999 in the last name, as a number and alter it.
    auto r = Prefs::Read(R"({"a": 1e999, "b": "x 1e999 \" 2e999", "c": [1e999, -1E+999], "d": 3, "e\"1e999": 1})");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->values.at("b"), Prefs::Value(std::string("x 1e999 \" 2e999")));
    EXPECT_EQ(r->values.at("d"), Prefs::Value(3));
    EXPECT_EQ(r->values.at("e\"1e999"), Prefs::Value(1));
    // The list counts once although it holds two numbers out of range, because what is reported is
    // the member and not each number in it.
    ASSERT_EQ(r->unusable.size(), 2u);
    EXPECT_EQ(r->unusable[0].first, "a");
    EXPECT_EQ(r->unusable[1].first, "c");
    // What is not JSON stays not JSON.
    for (const char* bad : {R"({"a": 01e999})", R"({"a": 1e999e5})", R"({"a": 1e999,})", R"({"a": -})"})
        EXPECT_FALSE(Prefs::Read(bad).has_value()) << bad;
    // Read would return a and report b; Parse returns no map at all.
    EXPECT_FALSE(Prefs::Parse(R"({"a": 1, "b": true})").has_value()) << "the strict form takes no odd member";
}

// A link to a file that is gone is replaced by a file of its own at the first save; it is said.
TEST_F(PrefsTest, ALinkToAMissingFileIsReported) {
    std::filesystem::create_symlink("elsewhere/prefs.json", dir.path / "prefs.json");
    logs.clear();
    Prefs::LoadFrom(dir.path);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "elsewhere/prefs.json"));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "link"));
    Prefs::SetInt("Coin", 5);
    ASSERT_TRUE(Prefs::Save());
    // symlink_status looks at the name itself. A plain is_regular_file on the path would follow a
    // link and could not tell whether it was replaced.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.path / "prefs.json")));
}

TEST_F(PrefsTest, OnlyTheNewestThreeDamagedCopiesStay) {
    // These loads can all fall in one second, where only the number at the end of the name orders
    // the copies. A name freed by pruning must not be used again at once: it would rank as the
    // oldest, and the newest copy would be dropped.
    for (int start = 0; start < 5; ++start) {
        dir.Write("prefs.json", "not json " + std::to_string(start));
        Prefs::LoadFrom(dir.path);
    }
    auto names = dir.Names();
    ASSERT_EQ(names.size(), 3u);
    // Contents are compared because the names depend on the clock. Of the five files, 0 and 1 are
    // pruned.
    std::set<std::string> contents;
    for (auto& n : names) contents.insert(*engine::files::ReadFile(dir.path / n));
    EXPECT_EQ(contents, (std::set<std::string>{"not json 2", "not json 3", "not json 4"}));
}

TEST_F(PrefsTest, TwoDamagedFilesInOneSecondAreBothKept) {
    dir.Write("prefs.json", "[");
    Prefs::LoadFrom(dir.path);
    dir.Write("prefs.json", "{");
    Prefs::LoadFrom(dir.path);  // same second: needs a second name
    auto names = dir.Names();
    // Two names show that the second copy did not replace the first. The check also holds if the
    // clock moves on between the loads.
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(names.count("prefs.json"), 0u);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "damaged"));
}

// A file that exists but cannot be read is not damaged: it may hold every coin of the player (a
// permission gone wrong after a run as another user). It is named, left alone and not replaced.
TEST_F(PrefsTest, UnreadableFileIsReportedAndNeverOverwritten) {
    const struct {
        const char* what;
        // An ASSERT inside one of these functions returns only from that function, so the test
        // goes on after a failed set-up.
        void (*make)(const std::filesystem::path& file);
    } cases[] = {
        {"folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
        {"named pipe", [](const std::filesystem::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
        {"link loop", [](const std::filesystem::path& f) { std::filesystem::create_symlink(f.filename(), f); }},
        {"too large", [](const std::filesystem::path& f) {
             // The JSON is well formed and its padding alone is 5,242,880 bytes, so it is refused
             // for size only. Coin must then read as 0 and not 900.
             ASSERT_TRUE(engine::files::WriteAtomic(f, "{\"Coin\": 900, \"pad\": \"" + std::string(5 << 20, 'x') + "\"}"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        const auto file = d.path / "prefs.json";
        c.make(file);
        // The type is taken without following links, since following the looping link would fail
        // instead of giving a type.
        auto before = std::filesystem::symlink_status(file).type();
        logs.clear();
        Prefs::LoadFrom(d.path);
        EXPECT_TRUE(Logged(engine::LogLevel::Error, file.string())) << "the message names the file";
        EXPECT_FALSE(Logged(engine::LogLevel::Warning, "damaged"));
        EXPECT_EQ(Prefs::GetInt("Coin"), 0);
        Prefs::SetInt("Coin", 20);
        EXPECT_FALSE(Prefs::Save());
        // A write that failed keeps its change pending for a retry. Here nothing is pending
        // although Save failed, since a retry would have to replace the file.
        EXPECT_FALSE(Prefs::pending());
        EXPECT_EQ(d.Names(), std::set<std::string>{"prefs.json"}) << "nothing set aside or added";
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), before);
    }
}

// "Coin": "500" used to read as 0 without a word, and the next save replaced it for good.
TEST_F(PrefsTest, WrongTypedValueIsLoggedAndTheFileKeptAsideBeforeItIsReplaced) {
    // Each of the first three has a type other than the one asked for below: text for an int, a
    // whole number for a float, a decimal number for an int.
    const std::string original = R"({"Coin": "500", "SoundVolume": 3, "GameId": 2.5, "Other": 1})";
    dir.Write("prefs.json", original);
    Prefs::LoadFrom(dir.path);
    EXPECT_EQ(Prefs::GetInt("Coin", 0), 0);
    EXPECT_EQ(Prefs::GetInt("Coin", 0), 0);
    // A whole number is not widened to a float: the default 1 comes back, not the stored 3.
    EXPECT_EQ(Prefs::GetFloat("SoundVolume", 1), 1);
    EXPECT_EQ(Prefs::GetInt("GameId", 0), 0);
    int coinLines = 0;
    // Logged only tells whether a line exists, so the lines are counted here: Coin was read twice
    // and must be reported once.
    for (auto& [level, text] : logs)
        if (level == engine::LogLevel::Warning && text.find("\"Coin\"") != std::string::npos) ++coinLines;
    EXPECT_EQ(coinLines, 1) << "one line per key";
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"SoundVolume\" holds a whole number"));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"GameId\" holds a decimal number"));

    Prefs::SetInt("Other", 2);  // replaces nothing that could not be read
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(dir.Names(), std::set<std::string>{"prefs.json"});

    // The reads above met Coin as a text. Setting it now would lose that text for good, so this
    // save takes a copy first.
    Prefs::SetInt("Coin", 20);
    ASSERT_TRUE(Prefs::Save());
    std::string kept;
    for (auto& n : dir.Names())
        if (n.rfind("prefs.json.kept-", 0) == 0) kept = n;
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(engine::files::ReadFile(dir.path / kept)->find("\"Coin\": \"500\""), std::string::npos);
    Prefs::LoadFrom(dir.path);
    EXPECT_EQ(Prefs::GetInt("Coin"), 20);
    // After the reload Coin is an ordinary int, so replacing it loses nothing and no second copy
    // is due.
    Prefs::SetInt("Coin", 30);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(dir.Names().size(), 2u) << "one copy, taken before the first replacing save";
}

TEST_F(PrefsTest, HandWrittenFileReadsWithTypesFromTheNumberForm) {
    auto m = Prefs::Parse(R"({"Coin": 100, "Volume": 0.5, "Whole": 2.0, "Exp": 1e3, "Lang": "zh", "Coin": 7})");
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->at("Coin"), Prefs::Value(7));  // the last of repeated keys wins
    EXPECT_EQ(m->at("Volume"), Prefs::Value(0.5f));
    EXPECT_EQ(m->at("Whole"), Prefs::Value(2.0f));
    // An exponent alone makes a float, even where the value is whole: 1e3 is 1000.0f and not the
    // int 1000.
    EXPECT_EQ(m->at("Exp"), Prefs::Value(1000.0f));
    EXPECT_EQ(m->at("Lang"), Prefs::Value(std::string("zh")));
}

TEST_F(PrefsTest, AppEventsSaveStoredSettings) {
    struct Case {
        const char* name;
        void (*raise)(engine::World&);
        bool saves;
    };
    const Case cases[] = {
        {"pause", [](engine::World& w) { w.SetPaused(true); }, true},
        {"focus lost", [](engine::World& w) { w.SetFocus(false); }, true},
        {"quit", [](engine::World& w) { w.Quit(); }, true},
        {"focus gained", [](engine::World& w) { w.SetFocus(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The events change the world's own state, such as paused or quit, so each round starts
        // from a reset world.
        engine::World::Reset();
        TempDir d;
        // The folder has to be set before Start, which loads from the data folder.
        engine::files::SetDataDir(d.path);
        Prefs::Start();
        Frames(1);
        Prefs::SetInt("Coin", 42);  // between frames: only the event can save it
        c.raise(world());
        EXPECT_EQ(std::filesystem::exists(d.path / "prefs.json"), c.saves);
        // Loading again drops the 42 still in memory, so the next read shows only what the event
        // wrote.
        Prefs::LoadFrom(d.path);
        EXPECT_EQ(Prefs::GetInt("Coin"), c.saves ? 42 : 0);
    }
    // Clears the override, which would otherwise keep pointing later tests at a folder that is
    // gone.
    engine::files::SetDataDir({});
}

// Coins shown as earned must survive a hard kill: the frame that changed a value writes it; a
// frame that changed nothing writes nothing.
TEST_F(PrefsTest, AFrameThatChangedAValueEndsWithItOnDisk) {
    TempDir d;
    d.Write(".prefs.json.tmp-Xy12zW", "left by a killed save");
    // Only old temporary files are removed at start; one dated now would be left in place and fail
    // the next check.
    std::filesystem::last_write_time(d.path / ".prefs.json.tmp-Xy12zW",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    engine::files::SetDataDir(d.path);
    Prefs::Start();
    EXPECT_TRUE(d.Names().empty()) << "the stale temporary file is removed at start";
    Frames(3);
    EXPECT_FALSE(std::filesystem::exists(d.path / "prefs.json"));
    Prefs::SetInt("Coin", 20);
    Frames(1);
    // Save is not called anywhere in this test: the end of the frame wrote the value.
    EXPECT_EQ(Prefs::Parse(*engine::files::ReadFile(d.path / "prefs.json"))->at("Coin"), Prefs::Value(20));
    std::filesystem::remove(d.path / "prefs.json");
    Frames(5);
    EXPECT_FALSE(std::filesystem::exists(d.path / "prefs.json")) << "nothing changed, nothing written";

    // A failing disk is retried once a second, not every frame.
    std::filesystem::create_directory(d.path / "prefs.json");
    Prefs::SetInt("Coin", 40);
    logs.clear();
    // The first frame tries and fails, and the other 29 end within the one-second wait. The 31
    // frames run further down carry the time past it, and with the folder gone that retry
    // succeeds.
    Frames(30);
    int failures = 0;
    for (auto& [level, text] : logs) failures += level == engine::LogLevel::Error;
    EXPECT_EQ(failures, 1);
    std::filesystem::remove(d.path / "prefs.json");
    Frames(31);
    EXPECT_FALSE(Prefs::pending());
    engine::files::SetDataDir({});
}

// The display connection lost ends the process from inside the event pump (the X library calls
// exit): a change made earlier in that frame still reaches the disk.
TEST_F(PrefsTest, AnExitOutsideTheLoopWritesWhatThatFrameChanged) {
    TempDir d;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set up in the child only, so the parent's store and data folder stay as they were and
        // need no restoring.
        engine::files::SetDataDir(d.path);
        Prefs::Start();
        Prefs::SetInt("Coin", 77);
        // std::exit runs the exit handlers, which _exit would skip, and no frame has ended since
        // the change, so only such a handler can save it. It does not destroy local objects, so
        // the child's copy of d leaves the folder in place for the parent to read.
        std::exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Read only after the wait above, when the child has ended and its exit handlers are done.
    auto text = engine::files::ReadFile(d.path / "prefs.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(Prefs::Parse(*text)->at("Coin"), Prefs::Value(77));
}

}  // namespace
