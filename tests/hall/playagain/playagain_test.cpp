/*
 * Tests UIPlayAgainBase on a small tree of named buttons, objects and labels, with one subclass
 * that counts the overridable calls and one that leaves them alone. Build only assembles the tree,
 * so each test calls Init itself before it uses buttons or labels. The two tests of the home
 * button differ in whether the start scene has been loaded, which decides if there is a scene
 * switch to go through. A separate test reads the language files and compares the new-best
 * headings across games.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/data/Files.h"
#include "core/scenes/SceneMgr.h"
#include "framework/StartScene.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Widgets.h"
#include "hall/playagain/UIPlayAgainBase.h"

namespace {

// Counts the calls to the two overridden hooks and opens protected members of the base to the
// tests.
class CountingPanel : public UIPlayAgainBase {
public:
    int inits = 0, restarts = 0;
    std::string Percent(int score) { return GetOverHeadPercent(score); }
    engine::ui::Text* score() const { return _labelScoreCurrent.get(); }

protected:
    void OnInit() override { ++inits; }
    void OnRestartBtnClick() override { ++restarts; }
};

// The base itself, for what it does when nothing overrides it.
class BarePanel : public UIPlayAgainBase {
public:
    std::string Percent(int score) { return GetOverHeadPercent(score); }
    engine::ui::Text* score() const { return _labelScoreCurrent.get(); }
};

class PlayAgainTest : public testing_support::EngineTest {
protected:
    template <class P>
    P* Build() {
        // Labels start as "-", so a test can tell an untouched label from one that was written,
        // even with 0 or an empty text.
        auto* root = engine::ui::CreateRect("UIPlayAgain", nullptr, {600, 800});
        for (const char* b : {"ButtonPlayAgain", "ButtonHome"}) engine::ui::CreateButton(b, root, b);
        for (const char* g : {"GoScoreCurrent", "GoHighScore"}) engine::ui::CreateRect(g, root);
        for (const char* t : {"TextScore", "TextHighScore", "TextOverHead", "TextTips"}) engine::ui::CreateText(t, root, "-");
        return root->gameObject()->AddComponent<P>();
    }
    static engine::ui::Button* ButtonOf(engine::Component* c, const char* name) {
        // Find's result is used unchecked, so the name must be one of the buttons that Build
        // creates.
        return c->transform()->Find(name)->gameObject()->GetComponent<engine::ui::Button>();
    }
};

// Each game names its own texts, the new-best heading too ("Tower/新纪录"): the ball game's read
// "新纪录" where the tower's and the hop game's read "新纪录!". Every game's heading is the same
// words in each language.
TEST(NewBestHeading, ReadsTheSameInEveryGameInEachLanguage) {
    for (const char* file : {"l10n/zh-CN.json", "l10n/en-US.json", "l10n/vi-VN.json"}) {
        SCOPED_TRACE(file);
        auto text = engine::files::ReadAsset(file);
        ASSERT_TRUE(text);
        // Parsing with exceptions off turns a broken file into a discarded value, which the next
        // check reports as not an object.
        auto terms = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_TRUE(terms.is_object());
        // Groups the keys by heading text. If all games agree the map has one entry, and a single
        // differing game adds a second.
        std::map<std::string, std::vector<std::string>> byHeading;
        for (auto& [key, value] : terms.items())
            if (key.ends_with("/新纪录")) byHeading[value.get<std::string>()].push_back(key);
        EXPECT_EQ(byHeading.size(), 1u) << terms.dump();
        if (!byHeading.empty()) {
            // With one key alone the comparison above would pass without comparing anything, so at
            // least three are required.
            EXPECT_GE(byHeading.begin()->second.size(), 3u);
        }
    }
}

TEST_F(PlayAgainTest, BindsOnceWhateverTheNumberOfInits) {
    auto* panel = Build<CountingPanel>();
    panel->Init();
    // A second binding would show below as two restarts from one click.
    panel->Init();
    EXPECT_EQ(panel->inits, 1);
    ButtonOf(panel, "ButtonPlayAgain")->onClick.Invoke();
    EXPECT_EQ(panel->restarts, 1);
    ASSERT_NE(panel->score(), nullptr);
}

TEST_F(PlayAgainTest, BaseGivesZeroPercentAndLeavesTheLabels) {
    auto* panel = Build<BarePanel>();
    panel->Init();
    EXPECT_EQ(panel->Percent(500), "0");
    panel->SetScore(42);
    // SetScore in the base writes nothing: the label still holds the "-" from Build, not "42".
    EXPECT_EQ(panel->score()->text(), "-");
}

TEST_F(PlayAgainTest, HomeGoesToTheHallThroughTheFader) {
    engine::Registry r;
    StartScene::Register(r);
    for (const char* name : {"Hall", "Tower"}) r.Scene(name, [] {});
    // Loading the start scene first provides the scene switch that the home button needs; the next
    // test runs without it.
    ASSERT_TRUE(world().LoadScene("_Start"));
    world().LoadScene("Tower");
    Frames(1);
    auto* panel = Build<CountingPanel>();
    panel->Init();
    ButtonOf(panel, "ButtonHome")->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(world().activeSceneName(), "Tower") << "the fader darkens first";
    // More than 10 frames shows that the change waited for the fade; 120 is the limit of the wait.
    EXPECT_GT(FramesUntil([&] { return world().activeSceneName() == "Hall"; }, 120), 10);
}

TEST_F(PlayAgainTest, HomeWithoutSceneSwitchDoesNothing) {
    engine::Registry r;
    r.Scene("Tower", [] {});
    world().LoadScene("Tower");
    // Makes sure no earlier test left a scene switch behind, since the home button would then have
    // a way to leave.
    ASSERT_EQ(SceneMgr::Instance(), nullptr);
    auto* panel = Build<CountingPanel>();
    panel->Init();
    ButtonOf(panel, "ButtonHome")->onClick.Invoke();
    Frames(60);
    EXPECT_EQ(world().activeSceneName(), "Tower");
}

}  // namespace
