// A frame's writes reach the disk as one step: the stored settings and the save files a frame
// changed are written together at its end, and a start finishes a step that a kill cut short.
#include "engine/data/FrameWrites.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "TempDir.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"

using engine::Prefs;
using engine::files::FrameWrites;
using testing_support::TempDir;

namespace {

// Runs a piece of game code inside the next frame, as a button's handler would.
class InFrame : public engine::Component {
public:
    std::function<void()> run;
    void Update() override {
        if (run) std::exchange(run, nullptr)();
    }
};

class FrameWritesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::files::SetDataDir(dir.path);
        Prefs::Start();
        Frames(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::files::SetDataDir({});
    }
    void RunInFrame(std::function<void()> fn) {
        auto* go = engine::GameObject::Create("step");
        go->AddComponent<InFrame>()->run = std::move(fn);
        Frames(1);
        engine::Destroy(go);
    }
    std::optional<Prefs::Map> OnDisk() {
        auto text = engine::files::ReadFile(dir.path / "prefs.json");
        return text ? Prefs::Parse(*text) : std::nullopt;
    }
    TempDir dir;
};

// A purchase saved value by value: a kill after the first save left the coins taken and the
// skin not given. Saves asked for inside a frame wait for its end and go as one write.
TEST_F(FrameWritesTest, SavesInsideAFrameGoTogetherAtItsEnd) {
    Prefs::SetInt("Coins", 100);
    ASSERT_TRUE(Prefs::Save());
    std::optional<Prefs::Map> between;
    RunInFrame([&] {
        Prefs::SetInt("Coins", 50);
        EXPECT_TRUE(Prefs::Save());
        between = OnDisk();
        Prefs::SetString("Skins", "_0_1_");
        Prefs::Save();
        Prefs::SetInt("Selected", 1);
        Prefs::Save();
    });
    ASSERT_TRUE(between);
    EXPECT_EQ(between->at("Coins"), Prefs::Value(100)) << "nothing is written before the frame ends";
    EXPECT_EQ(between->count("Skins"), 0u);
    auto after = OnDisk();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->at("Coins"), Prefs::Value(50));
    EXPECT_EQ(after->at("Skins"), Prefs::Value(std::string("_0_1_")));
    EXPECT_EQ(after->at("Selected"), Prefs::Value(1));
    EXPECT_FALSE(Prefs::pending());
}

// A save file written in a frame is read back as written in that frame, and reaches the disk
// with the settings of the frame; between frames it is written at once.
TEST_F(FrameWritesTest, ASaveFileOfAFrameIsHeldForItsEndAndReadsAsWritten) {
    const auto board = dir.path / "Board.msg";
    std::optional<std::string> seen;
    bool onDisk = true;
    RunInFrame([&] {
        ASSERT_TRUE(FrameWrites::Write(board, "{\"cells\":[1]}"));
        Prefs::SetInt("Score", 30);
        seen = engine::files::ReadFile(board);
        onDisk = std::filesystem::exists(board);
    });
    EXPECT_EQ(seen, "{\"cells\":[1]}");
    EXPECT_FALSE(onDisk);
    EXPECT_EQ(engine::files::ReadFile(board), "{\"cells\":[1]}");
    EXPECT_EQ(OnDisk()->at("Score"), Prefs::Value(30));
    EXPECT_FALSE(std::filesystem::exists(dir.path / FrameWrites::kJournal)) << "the journal goes once the step is in place";

    ASSERT_TRUE(FrameWrites::Write(board, "{\"cells\":[2]}"));
    EXPECT_EQ(engine::files::ReadFile(board), "{\"cells\":[2]}");
    EXPECT_FALSE(FrameWrites::holding());
}

// A kill between the files of one step: the journal is on disk, one file replaced, the other
// not (here its place is taken, so its replacement fails). The next start finishes the step.
TEST_F(FrameWritesTest, AStartFinishesAStepThatWasCutShort) {
    const auto board = dir.path / "Board.msg";
    ASSERT_TRUE(engine::files::WriteAtomic(board, "old board"));
    Prefs::SetInt("Score", 10);
    ASSERT_TRUE(Prefs::Save());
    std::vector<engine::files::FileBytes> step{{board, "new board"}, {dir.path / "blocked", "x"}};
    std::filesystem::create_directory(dir.path / "blocked");  // no file replaces a folder
    EXPECT_FALSE(FrameWrites::WriteTogether(step));
    EXPECT_TRUE(std::filesystem::exists(dir.path / FrameWrites::kJournal));
    EXPECT_EQ(engine::files::ReadFile(board), "new board");

    std::filesystem::remove_all(dir.path / "blocked");
    logs.clear();
    EXPECT_EQ(FrameWrites::Recover(dir.path), 2);
    EXPECT_EQ(engine::files::ReadFile(board), "new board");
    EXPECT_EQ(engine::files::ReadFile(dir.path / "blocked"), "x");
    EXPECT_FALSE(std::filesystem::exists(dir.path / FrameWrites::kJournal));
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "Board.msg, blocked"));
    EXPECT_EQ(FrameWrites::Recover(dir.path), 0) << "nothing left to finish";
}

// A journal is outside data: one that cannot be decoded, or that names a file outside its
// folder, writes nothing and is kept aside.
TEST_F(FrameWritesTest, AJournalThatIsNotOneWritesNothing) {
    TempDir d;
    using nlohmann::json;
    const auto outside = json::to_cbor(json{{"files", {{{"name", "../bad"}, {"bytes", json::binary({'x'})}}}}});
    const std::string odd[] = {"", "not a journal", std::string(outside.begin(), outside.end())};
    for (const std::string& bytes : odd) {
        SCOPED_TRACE(bytes);
        d.Write(FrameWrites::kJournal, bytes);
        logs.clear();
        EXPECT_EQ(FrameWrites::Recover(d.path), 0);
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, "nothing is written from it"));
        EXPECT_FALSE(std::filesystem::exists(d.path / FrameWrites::kJournal));
        EXPECT_FALSE(std::filesystem::exists(d.path.parent_path() / "bad"));
    }
    auto names = d.Names();
    EXPECT_EQ(names.size(), 3u);
    for (auto& n : names) EXPECT_EQ(n.rfind("step.journal.damaged-", 0), 0u) << n;
}

}  // namespace
