// What each item name of the hall launches, and how.
#include <gtest/gtest.h>

#include "HallFixture.h"
#include "core/scenes/ScreenFader.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "hall/screen/HomeBtn.h"
#include "hall/screen/JumpAndJump.h"

using namespace testing_support;
using MiniGamesHall::GameCatalogue;
using MiniGamesHall::UIHall;

namespace {
// Registers target scenes by name on top of the hall fixture. "Perish" is left out on purpose, as
// one test needs an item whose scene does not exist; "SnakeMain" is there for the second list
// only.
class HallLaunchTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        RegisterGameScenes({"JumpNew", "KnifeHome", "BallMoru", "BallQuib", "Game2048", "Star", "Tower", "Snake",
                            "PuzzleBall_SelectLevel", "MineMenu", "SnakeMain"});
    }
    // Read anew at each call, so it can be used inside a wait for the next scene.
    const std::string& Scene() { return world().activeSceneName(); }
};
}  // namespace

TEST_F(HallLaunchTest, EachItemLoadsItsSceneBehindTheFader) {
    struct Case { const char* item; const char* scene; };
    const Case cases[] = {{"jump", "JumpNew"},   {"knife", "KnifeHome"}, {"moru", "BallMoru"},
                          {"quib", "BallQuib"},  {"2048", "Game2048"},   {"star", "Star"},
                          {"tower", "Tower"},    {"snake", "Snake"},     {"puzzleBall", "PuzzleBall_SelectLevel"},
                          {"mine", "MineMenu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Each case enters the hall again, because the previous one ended in a game scene.
        EnterHall()->OnItemClick(c.item);
        EXPECT_EQ(Scene(), "Hall");  // the fade comes first
        int frames = FramesUntil([&] { return Scene() == c.scene; }, 120);
        // 0.37 s of fade at 1/60 s a frame, give or take the frame the fade starts in.
        EXPECT_GE(frames, 22);
        // 0.37 x 60 is 22.2, so the change is due at about frame 23; the bounds leave one frame
        // below and two above.
        EXPECT_LE(frames, 25);
    }
}

TEST_F(HallLaunchTest, NamesOutsideTheTableShowUnopenAndStay) {
    // Names must match exactly, case included: "Quib" and "JUMP" fail although "quib" and "jump"
    // are items. "SnakeMain" is a registered scene but not an item, so a scene's name does not
    // work either.
    for (const char* name : {"Quib", "puzzleball", "JUMP", "", "SnakeMain", "nope"}) {
        SCOPED_TRACE(name);
        EnterHall()->OnItemClick(name);
        EXPECT_EQ(TipText(), "未开放");
        // Sixty frames outlast the fade of about 23, so a load started by mistake would show.
        Frames(60);
        EXPECT_EQ(Scene(), "Hall");
    }
    ReliveData::lanuageValue = 1;
    // The hall is not entered again after the language value changes, so the notice must pick its
    // words at the moment of the click.
    UIHall::instance->OnItemClick("Star");
    EXPECT_EQ(TipText(), "Unopen");
}

TEST_F(HallLaunchTest, AGameNotBuiltLogsAndTheHallStaysUncovered) {
    EnterHall()->OnItemClick("perish");  // no game registers "Perish"
    // The player sees the same notice as for an unknown name; the logged error is what tells the
    // two apart.
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Perish"));
    EXPECT_EQ(TipText(), "未开放");
    Frames(60);
    EXPECT_EQ(Scene(), "Hall");
    // A fade begun before the scene was found missing could leave the hall dark, so the coverage
    // must be exactly zero.
    EXPECT_EQ(ScreenFader::instance()->coverage(), 0.0f);
}

TEST_F(HallLaunchTest, StarBuildsItsWindowsAndSnakeRunsItsStepBeforeTheLoad) {
    std::vector<std::string> calls;
    // The star game's windows and the snake game's step, recorded in place of what they build.
    auto& catalogue = GameCatalogue::Get();
    // Works on a copy of the entry: only the one callback is changed, and adding the copy under
    // the same key replaces the original.
    MiniGamesHall::GameEntry star = *catalogue.Find("star");
    // Records the scene at the moment of the call, so "in Hall" proves that it ran before the
    // load.
    star.windows = [&](UIMgr&) { calls.push_back("star windows in " + Scene()); };
    catalogue.Add(star);
    MiniGamesHall::GameEntry snake = *catalogue.Find("snake");
    snake.beforeLaunch = [&] { calls.push_back("snake step in " + Scene()); };
    catalogue.Add(snake);

    EnterHall()->OnItemClick("jump");
    FramesUntil([&] { return Scene() == "JumpNew"; }, 60);
    // Launching another game must run neither callback.
    EXPECT_TRUE(calls.empty());

    // Snake goes twice to show that its step runs at every launch, not just the first.
    for (const char* item : {"star", "snake", "snake"}) {
        EnterHall()->OnItemClick(item);
        FramesUntil([&] { return Scene() != "Hall"; }, 60);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"star windows in Hall", "snake step in Hall", "snake step in Hall"}));
    // The replaced callbacks hold references to calls, a local of this test, so they must not stay
    // in the shared catalogue after it ends.
    app::RegisterGames(catalogue);  // the app's own entries again
}

TEST_F(HallLaunchTest, GameButtonsLaunchTheirItemsAndFirstPanelAndVariantButtonsToo) {
    struct Case { const char* path; const char* scene; E_StartUpType type; };
    // Each path is paired with a start-up type to enter the hall with, so the buttons of the
    // variant groups are tested under the variant they belong to.
    for (Case c : {Case{"Scroll View/Viewport/Content/ButtonPuzzleBall", "PuzzleBall_SelectLevel", E_StartUpType::SecondUI},
                   Case{"Scroll View/Viewport/Content/Button2048", "Game2048", E_StartUpType::None},
                   Case{"Vintrel/ButtonCutter", "KnifeHome", E_StartUpType::Vintrel},
                   Case{"JumpHall/ButtonJump", "JumpNew", E_StartUpType::Addit},
                   Case{"FirstPanel/JumpBtn", "JumpNew", E_StartUpType::None},
                   Case{"Vorrigan/MainUI/ButtonTower", "Tower", E_StartUpType::Vorrigan},
                   Case{"Vorrigan/MainUI/ButtonSnake", "Snake", E_StartUpType::VorriganMore}}) {
        SCOPED_TRACE(c.path);
        EnterHall(c.type);
        Click(c.path);
        EXPECT_GT(FramesUntil([&] { return Scene() == c.scene; }, 60), 0);
    }
}

TEST_F(HallLaunchTest, SecondListOpensTheArenaAtOnceByName) {
    EnterHall();
    auto* list = Child("JumpAndJump")->GetComponent<JumpAndJump>();
    ASSERT_NE(list, nullptr);
    list->OpenMore();
    EXPECT_TRUE(Shown("JumpAndJump/MoreGame"));
    list->CloseMore();
    EXPECT_FALSE(Shown("JumpAndJump/MoreGame"));
    // The list was closed above and the click still reaches its button, so this tests the launch
    // and not whether the button can be seen.
    Click("JumpAndJump/MoreGame/Panel/SnakeMain");
    EXPECT_EQ(Scene(), "SnakeMain");  // between frames the load is immediate: no fade
    EnterHall();
    Click("JumpAndJump/MoreGame/Panel/Mine");
    // Unlike the arena, this item of the same list goes through the fader, so it takes more than
    // 20 frames.
    EXPECT_GT(FramesUntil([&] { return Scene() == "MineMenu"; }, 60), 20);
}

TEST_F(HallLaunchTest, MainUiMoreUncoversTheHallAndHomeReturnsThroughTheFader) {
    EnterHall(E_StartUpType::Vorrigan);
    ASSERT_TRUE(Shown("Vorrigan/MainUI"));
    Click("Vorrigan/MainUI/ButtonMore");
    EXPECT_FALSE(Shown("Vorrigan/MainUI"));

    // Loads the game directly instead of through a click, since only the way back is tested from
    // here.
    world().LoadScene("Tower");
    auto* canvas = engine::ui::CreateCanvas("Canvas");
    engine::ui::Button* home = HomeBtn::Create(canvas->transform());
    Frames(1);
    home->onClick.Invoke();
    // Still in the game right after the click: the way home waits for the fade as well.
    EXPECT_EQ(Scene(), "Tower");
    EXPECT_GT(FramesUntil([&] { return Scene() == "Hall"; }, 60), 20);
}

// Uses the plain engine fixture, because the hall's one would bring the scene switch that has to
// be absent here.
TEST_F(EngineTest, HomeDoesNothingWithoutTheSceneSwitch) {
    engine::Registry r;
    r.Scene("Lonely", [] {});
    world().LoadScene("Lonely");
    auto* canvas = engine::ui::CreateCanvas("Canvas");
    HomeBtn::Create(canvas->transform())->onClick.Invoke();
    Frames(60);
    EXPECT_EQ(world().activeSceneName(), "Lonely");
}
