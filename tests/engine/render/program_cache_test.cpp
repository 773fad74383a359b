// Compiled programs kept between runs: a new context links them from the stored binaries and
// draws the same pixels; damaged or refused files are compiled again and replaced.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "EngineFixture.h"
#include "engine/data/Files.h"
#include "engine/log/Trace.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Screen.h"

using namespace engine;
using namespace engine::render;
namespace fs = std::filesystem;

namespace {

TEST(ProgramCacheFile, OnlyAWholeUndamagedFileOfItsKeyIsTaken) {
    const std::string binary = "the driver's bytes";
    const std::string file = programs::Serialize(42, 7, binary);
    uint32_t format = 0;
    std::string back;
    ASSERT_TRUE(programs::Parse(file, 42, &format, &back));
    EXPECT_EQ(format, 7u);
    EXPECT_EQ(back, binary);

    std::string flipped = file;
    flipped.back() ^= 1;
    std::string badMagic = file;
    badMagic[0] = 'X';
    struct Case {
        const char* what;
        std::string bytes;
        uint64_t key;
    };
    for (const Case& c : {Case{"empty", "", 42}, Case{"header only", file.substr(0, 36), 42},
                          Case{"cut short", file.substr(0, file.size() - 1), 42}, Case{"one more byte", file + "x", 42},
                          Case{"a byte changed", flipped, 42}, Case{"another file kind", badMagic, 42},
                          Case{"another key", file, 43}, Case{"nothing stored", programs::Serialize(42, 7, ""), 42}})
        EXPECT_FALSE(programs::Parse(c.bytes, c.key, &format, &back)) << c.what;
}

class ProgramCacheTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::ResetForTests();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        files::SetCacheDir(dir_.path);
    }
    void TearDown() override {
        Graphics::Stop();
        files::SetCacheDir({});
        Screen::ResetForTests();
        EngineTest::TearDown();
    }
    // A frame in a new context: shapes of a few kinds, so that several programs are linked.
    Image DrawInNewContext() {
        Graphics::Stop();
        EXPECT_TRUE(Graphics::Start({true, ""}));
        DrawShapes();
        return Graphics::ReadFrame();
    }
    void DrawShapes() {
        Draw2D& d = Draw2D::Get();
        d.FillRect({0, 0, 720, 1280}, Color::Rgb(0x203040));
        d.RoundedRect({100, 100, 300, 200}, 24, Color(1, 0.5f, 0.2f, 0.8f));
        d.Circle({500, 800}, 90, Color::White());
        Quad2D ring;
        ring.rect = {100, 700, 200, 200};
        ring.color = Color::Rgb(0x40c080);
        ring.style.kind = ShapeKind::Circle;
        ring.style.thickness = 10;
        ring.style.softness = 4;
        d.Add(ring);
        Frames(1);
    }
    std::vector<fs::path> Stored() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir_.path / "programs", ec)) out.push_back(e.path());
        return out;
    }
    testing_support::TempDir dir_{"gamebox-programs-"};
};

TEST_F(ProgramCacheTest, ANewContextLinksFromTheStoredBinariesAndDrawsTheSame) {
    if (!Graphics::Start({true, ""})) GTEST_SKIP() << "no GL context";
    if (!programs::Supported()) GTEST_SKIP() << "the driver keeps no program binaries";
    const programs::Counts before = programs::Tally();
    const Image compiled = DrawInNewContext();
    const int stored = programs::Tally().stored - before.stored;
    ASSERT_GT(stored, 0);
    EXPECT_EQ(static_cast<int>(Stored().size()), stored);

    const programs::Counts again = programs::Tally();
    const Image loaded = DrawInNewContext();
    EXPECT_EQ(programs::Tally().loaded - again.loaded, stored);
    EXPECT_EQ(programs::Tally().stored, again.stored);  // nothing compiled
    EXPECT_EQ(loaded.pixels, compiled.pixels);

    // One file damaged, one the driver cannot take (whole, but not a program of its own): both
    // are compiled again and replaced; the picture stays the same.
    const std::vector<fs::path> files = Stored();
    ASSERT_GE(files.size(), 2u);
    std::string damaged = files::ReadFile(files[0]).value_or("");
    ASSERT_FALSE(damaged.empty());
    damaged[damaged.size() / 2] ^= 0x40;
    ASSERT_TRUE(files::WriteAtomic(files[0], damaged));
    std::string name = files[1].stem().string();
    const uint64_t key = std::stoull(name, nullptr, 16);
    ASSERT_TRUE(files::WriteAtomic(files[1], programs::Serialize(key, 1, std::string(300, 'z'))));
    const programs::Counts third = programs::Tally();
    const Image redone = DrawInNewContext();
    EXPECT_EQ(programs::Tally().dropped - third.dropped, 2);
    EXPECT_EQ(programs::Tally().stored - third.stored, 2);
    EXPECT_TRUE(Logged(LogLevel::Info, "is damaged"));
    EXPECT_TRUE(Logged(LogLevel::Info, "does not take"));
    EXPECT_EQ(redone.pixels, compiled.pixels);
    uint32_t format = 0;
    std::string binary;
    EXPECT_TRUE(programs::Parse(files::ReadFile(files[1]).value_or(""), key, &format, &binary));
}

// The trace tells which programs a frame linked and whether from a kept binary: what the driver
// keeps for a program shows as a step in the resident size at the frame it is first linked.
TEST_F(ProgramCacheTest, EachLinkIsTracedOnceWithWhereItCameFrom) {
    if (!Graphics::Start({true, ""})) GTEST_SKIP() << "no GL context";
    if (!programs::Supported()) GTEST_SKIP() << "the driver keeps no program binaries";
    testing_support::TempDir tmp;
    const std::string path = (tmp.path / "program_links_trace.jsonl").string();
    ASSERT_TRUE(trace::Open(path));
    DrawInNewContext();
    Frames(2);  // the same shapes again: nothing more is linked
    DrawInNewContext();
    trace::Close();
    std::multiset<std::string> compiled, loaded;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json e = nlohmann::json::parse(line);
        if (e["event"] != "program_linked") continue;
        EXPECT_GT(e["residentMB"].get<double>(), 0);
        EXPECT_GE(e["ms"].get<double>(), 0);
        (e["fromBinary"].get<bool>() ? loaded : compiled).insert(e["program"].get<std::string>());
    }
    EXPECT_GE(compiled.size(), 3u);  // the picture, the rounded box, the circle and the ring's builds
    EXPECT_EQ(std::set<std::string>(compiled.begin(), compiled.end()).size(), compiled.size()) << "a program linked twice";
    EXPECT_EQ(loaded, compiled);
}

// Programs the scene now shown has not drawn with in its first 60 frames are let go, and linked
// again from their stored binaries when a later scene draws with them, to the same picture.
TEST_F(ProgramCacheTest, AProgramIsLetGoWhenItsSceneGoesAndMadeAgainWhenDrawn) {
    if (!Graphics::Start({true, ""})) GTEST_SKIP() << "no GL context";
    world().RegisterScene("Shapes", [] {});
    world().RegisterScene("Plain", [] {});
    auto plain = [this](int frames) {
        for (int i = 0; i < frames; ++i) {
            Draw2D::Get().FillRect({0, 0, 720, 1280}, Color::Rgb(0x102030));
            Frames(1);
        }
    };
    world().LoadScene("Shapes");
    for (int i = 0; i < 70; ++i) DrawShapes();  // past the first 60 frames: each program in use stays
    const Graphics::ProgramCount shapes = Graphics::programs();
    const Image before = Graphics::ReadFrame();
    ASSERT_GE(shapes.held, 3) << shapes.held;

    world().LoadScene("Plain");
    plain(59);
    EXPECT_EQ(Graphics::programs().held, shapes.held) << "let go before the scene drew its first 60 frames";
    plain(2);
    const Graphics::ProgramCount left = Graphics::programs();
    EXPECT_GE(left.held, 1);
    EXPECT_LE(left.held, shapes.held - 2) << left.held;  // the rounded box's and the circles' builds went
    EXPECT_EQ(left.links, shapes.links);
    plain(70);
    EXPECT_EQ(Graphics::programs().held, left.held);

    const programs::Counts tally = programs::Tally();
    world().LoadScene("Shapes");
    DrawShapes();
    const Graphics::ProgramCount again = Graphics::programs();
    EXPECT_EQ(again.held, shapes.held);
    EXPECT_EQ(again.links - left.links, shapes.held - left.held);
    if (programs::Supported()) EXPECT_EQ(programs::Tally().loaded - tally.loaded, shapes.held - left.held);
    EXPECT_EQ(Graphics::ReadFrame().pixels, before.pixels);
}

TEST_F(ProgramCacheTest, AnUnwritableFolderOnlyCostsTheCompile) {
    files::SetCacheDir("/proc/gamebox-no-such-folder");
    const Image first = DrawInNewContext();
    const Image second = DrawInNewContext();
    EXPECT_EQ(first.pixels, second.pixels);
    EXPECT_FALSE(Logged(LogLevel::Error, ""));
    EXPECT_FALSE(Logged(LogLevel::Warning, ""));
}

}  // namespace
