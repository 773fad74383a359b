/*
 * Tests the small helpers shared by the games: singletons, lookups by path, delayed tasks, text
 * and image functions, stored action times and the pointer check. Tests that need live objects use
 * the engine fixture and step frames by hand, because destroying an object, running a task or
 * reading a press takes effect as frames pass. Action times are tested on a clock that the test
 * moves itself, so no test waits for real time. The plain functions are called directly, without a
 * fixture.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

#include "TempDir.h"
#include "EngineFixture.h"
#include "core/helpers/CUtils.h"
#include "core/helpers/Extensions.h"
#include "core/helpers/MethodExtension.h"
#include "core/helpers/MyUtils.h"
#include "core/kit/Kit.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"
#include "core/helpers/Singleton.h"
#include "core/timers/Timer.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace {

// The counters belong to the object, so a rebuilt singleton starts again from 0.
class Plain : public TolvaneFrameWork::Singleton<Plain> {
public:
    int inits = 0, resets = 0;
    void Init() override { ++inits; }
    void ResetVal() override { ++resets; }
};

// Its counter is static because it is read after both objects have been destroyed.
class Manager : public TolvaneFrameWork::SingletonMono<Manager> {
public:
    void OnClear() override { ++cleared; }
    static inline int cleared = 0;
};

// An empty component, used as something to look for and as the owner of a scheduled task.
struct Marker : engine::Component {};

class HelpersTest : public testing_support::EngineTest {};

TEST_F(HelpersTest, PlainSingletonIsRebuiltAfterQuit) {
    Plain* a = Plain::Instance();
    EXPECT_EQ(a, Plain::Instance());
    EXPECT_EQ(a->inits, 1);
    a->OnApplicationQuit();
    EXPECT_FALSE(Plain::Exists());
    // 1 and not 2: this is a new object, initialised once, not the old one initialised again.
    EXPECT_EQ(Plain::Instance()->inits, 1);
    // Leaves no instance behind for the tests that follow.
    Plain::Instance()->OnApplicationQuit();
}

TEST_F(HelpersTest, SecondMonoSingletonIsRefusedAndItsDestroyKeepsTheFirst) {
    Manager::cleared = 0;
    auto* first = engine::GameObject::Create("A")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    // The second one is logged as an error but still exists as a component, so its own end has to
    // be tested too.
    auto* second = engine::GameObject::Create("B")->AddComponent<Manager>();
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "singleton mono has exist:"));
    engine::Destroy(second->gameObject());
    // The destroyed object is gone once a frame has run, so the check comes after it.
    Frames(1);
    // The refused one must not clear the shared pointer on its way out; only the registered one
    // does that, as seen below.
    EXPECT_EQ(Manager::Instance(), first);
    engine::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(Manager::Instance(), nullptr);
    // OnClear ran for both objects, the refused one included.
    EXPECT_EQ(Manager::cleared, 2);
}

TEST_F(HelpersTest, PathLookupsLogAndReturnNull) {
    auto* root = engine::GameObject::Create("Root");
    auto* panel = engine::GameObject::Create("Panel", root->transform());
    engine::GameObject::Create("Text", panel->transform())->AddComponent<Marker>();
    // The path starts below the object passed in, so "Root" is not part of it.
    EXPECT_NE(MethodExtension::GetComponentByPath<Marker>(root, "Panel/Text"), nullptr);
    EXPECT_EQ(MethodExtension::GetComponentByPath<Marker>(root, "Panel/Nope"), nullptr);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "GetComponentByPath not Find GameObject at Path: Panel/Nope"));
    // Here the object is found but has no Marker; that gives null as well, with a different
    // message.
    EXPECT_EQ(MethodExtension::GetComponentByPath<Marker>(root, "Panel"), nullptr);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "] Component at Path: Panel"));
    // Root has no Marker of its own (the one on Text does not count), so one is added to it.
    Marker* added = MethodExtension::GetOrAddComponent<Marker>(root);
    EXPECT_EQ(added, root->GetComponent<Marker>());
    EXPECT_EQ(MethodExtension::GetOrAddComponent<Marker>(root, "Gone"), nullptr);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "GetOrAddComponent not Find GameObject at Path: Gone"));
}

TEST_F(HelpersTest, ScheduledTaskRunsAfterItsDelayUnlessTheOwnerGoesAway) {
    auto* a = engine::GameObject::Create("A")->AddComponent<Marker>();
    auto* b = engine::GameObject::Create("B")->AddComponent<Marker>();
    int ranA = 0, ranB = 0, ranNext = 0;
    Timer::Schedule(a, 0.5f, [&] { ++ranA; });
    Timer::Schedule(b, 0.5f, [&] { ++ranB; });
    Timer::Schedule(a, 0, [&] { ++ranNext; });
    EXPECT_EQ(Timer::behaviour.get(), a);
    // Switched off before its task is due; nothing switches it on again, so the task must never
    // run.
    b->gameObject()->SetActive(false);
    Frames(1);
    // A delay of 0 does not run inside Schedule but in the next frame.
    EXPECT_EQ(ranNext, 1);
    // 0.5 s is 30 frames and one has already been run, which leaves 29.
    EXPECT_EQ(FramesUntil([&] { return ranA == 1; }), 29);  // 0.5 s at 1/60 s a frame
    // Goes well past the time at which b's task was due.
    Frames(60);
    EXPECT_EQ(ranB, 0);
}

TEST_F(HelpersTest, ScheduledTaskDueAsATweenEndsRunsAfterTheTweenEnded) {
    auto* a = engine::GameObject::Create("A")->AddComponent<Marker>();
    bool completed = false;
    // Stays negative until the task has run, which is what the wait below looks for.
    float xAtTask = -1;
    engine::tween::MoveXTo(a->transform(), 3, 0.3f).OnComplete([&] { completed = true; });
    Timer::Schedule(a, 0.3f, [&] {
        EXPECT_TRUE(completed);
        xAtTask = a->transform()->position().x;
    });
    // 0.3 s is 18 frames for both, so tween and task fall due in the same frame. The task must
    // come second, or it would see the object short of its end and completed still false.
    EXPECT_EQ(FramesUntil([&] { return xAtTask >= 0; }), 18);  // the tween's last frame
    EXPECT_EQ(xAtTask, 3);
}

TEST(ExtensionsTest, OrdinalsAndWrapping) {
    // 11, 12 and 13 take "th" in spite of their last digit, and so does 112. Every negative number
    // takes "th": -1 gives "th" where 1 gives "st".
    const std::pair<int, const char*> ordinals[] = {{1, "st"}, {2, "nd"}, {3, "rd"}, {4, "th"}, {11, "th"},
                                                    {12, "th"}, {13, "th"}, {21, "st"}, {112, "th"}, {0, "th"},
                                                    {-1, "th"}, {-11, "th"}, {-22, "th"}};
    for (auto& [n, s] : ordinals) EXPECT_EQ(Extensions::ToOrdinal(n), s) << n;
    // Each word keeps a space after it, even the last. "the quick " fills the width of 10, so
    // "brown" starts a new line.
    EXPECT_EQ(Extensions::WrapText("the quick brown fox", 10), "the quick \nbrown fox ");
    EXPECT_EQ(Extensions::WrapText("a b", 80), "a b ");
    // The width counts characters: four Chinese characters are four, not twelve bytes.
    EXPECT_EQ(Extensions::WrapText("你好 世界", 6), "你好 世界 ");
}

TEST_F(HelpersTest, WorldRectCountsYFromTheTop) {
    auto* rt = engine::GameObject::CreateWith<engine::ui::RectTransform>("R");
    // 100 by 50 at scale 2 is 200 by 100. With the pivot in the middle at x 360, the left edge is
    // 360 - 100 = 260. The top edge is at 1000 + 50 counted from the bottom, which from the top is
    // height - 1000 - 50.
    rt->setSizeDelta({100, 50});
    rt->setPivot({0.5f, 0.5f});
    rt->setLocalScale({2, 2, 1});
    rt->setLocalPosition({360, 1000, 0});
    ScreenRect r = Extensions::getWorldRect(*rt);
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.height, 100);
    EXPECT_FLOAT_EQ(r.x, 260);
    EXPECT_FLOAT_EQ(r.y, (engine::render::Screen::height() - 1000) - 50);
}

TEST(ExtensionsTest, AlphaBlendOverRuleAndTransparentResult) {
    // The first layer is the bottom one. At pixel 0 the blue covers 128/255 of the red: blue comes
    // to 128, red to 255 - 128 = 127, and the alpha stays 255.
    std::vector<engine::render::Image> layers(2, engine::render::Image(2, 1));
    uint8_t* b0 = layers[0].at(0, 0);
    b0[0] = 255, b0[3] = 255;        // opaque red below
    uint8_t* t0 = layers[1].at(0, 0);
    t0[2] = 255, t0[3] = 128;        // half blue on top
    // Pixel 1: both fully transparent, with colour left in them.
    layers[0].at(1, 0)[1] = 200;
    // With no alpha in either layer there is nothing to weigh the colours by, so the result must
    // be all zeros and not the leftover green.
    layers[1].at(1, 0)[1] = 100;
    auto& out = Extensions::AlphaBlend(layers);
    EXPECT_EQ(out.at(0, 0)[3], 255);
    EXPECT_NEAR(out.at(0, 0)[0], 127, 1);
    EXPECT_NEAR(out.at(0, 0)[2], 128, 1);
    for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(out.at(1, 0)[ch], 0) << ch;
}

TEST(CUtilsTest, DoublesRoundTripWhateverTheLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because the next setlocale call may overwrite the string that the pointer
    // refers to.
    std::string saved = old ? old : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // a comma locale where installed; harmless otherwise
    const double values[] = {0.1, 1.0 / 3.0, 1e300, -2.5, 1766000000.123456};
    // Compared exactly, not nearly: the text must carry enough digits to give back the same
    // double.
    for (double v : values) EXPECT_EQ(CUtils::StringToDouble(CUtils::DoubleToString(v)), v) << v;
    EXPECT_EQ(CUtils::DoubleToString(2.5), "2.5");
    // Text that is no number reads as 0 and does not throw.
    EXPECT_EQ(CUtils::StringToDouble(""), 0);
    EXPECT_EQ(CUtils::StringToDouble("abc"), 0);
    // The locale belongs to the whole process, so later tests would otherwise run under the comma
    // one.
    std::setlocale(LC_ALL, saved.c_str());
}

// Gives each test cleared prefs and a clock that stands still until the test moves it.
class CUtilsPrefsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = tmp_.path;
        std::filesystem::create_directories(dir_);
        engine::files::SetDataDir(dir_);
        engine::Prefs::DeleteAll();
        CUtils::clock = [] { return now; };
    }
    void TearDown() override {
        // Takes the test's clock away again, so that code run later does not read a frozen time.
        CUtils::clock = nullptr;
        engine::Prefs::DeleteAll();
        std::filesystem::remove_all(dir_);
        EngineTest::TearDown();
    }
    // Static, so the clock's lambda needs no capture. It keeps its value from one test to the
    // next, so tests count from where it stands rather than from the number here.
    static inline double now = 1000000.25;
    testing_support::TempDir tmp_;  // a fresh folder per test, removed after it
    std::filesystem::path dir_;
};

TEST_F(CUtilsPrefsTest, ActionAvailableAfterWholeSeconds) {
    // First use with a last argument of false: the answer is no, and the waiting time starts now,
    // as the next line shows.
    EXPECT_FALSE(CUtils::IsActionAvailable("gift", 60, false));
    EXPECT_EQ(CUtils::GetActionTime("gift"), now);
    double start = now;
    // 59.9 s is still too early and exactly 60 s is enough.
    now = start + 59.9;
    EXPECT_FALSE(CUtils::IsActionAvailable("gift", 60, false));
    now = start + 60;
    EXPECT_TRUE(CUtils::IsActionAvailable("gift", 60, false));
    // Being available does not restart the wait: the stored time is still the first one. It is
    // kept as text, hence the small tolerance.
    EXPECT_NEAR(CUtils::GetActionDeltaTime("gift"), 60, 1e-6);
    // With true as the last argument a first use is allowed at once.
    EXPECT_TRUE(CUtils::IsActionAvailable("other", 60, true));
    EXPECT_EQ(CUtils::GetActionDeltaTime("other"), 0);
    CUtils::SetBool("music", false);
    EXPECT_FALSE(CUtils::GetBool("music", true));
    EXPECT_TRUE(CUtils::GetBool("unset", true));
}

TEST_F(CUtilsPrefsTest, AStoredActionTimeThatIsNoTimeCountsAsNeverUsed) {
    // NaN and the infinities were cast to an integer; huge times overflowed the cast.
    struct Case { const char* stored; bool available; };
    // 1e300 lies far in the future and is never due, while -1e300 lies so far back that the wait
    // has long passed.
    for (Case c : {Case{"nan", false}, Case{"inf", false}, Case{"-inf", false}, Case{"1e300", false},
                   Case{"-1e300", true}}) {
        SCOPED_TRACE(c.stored);
        // The time is stored under the action's name with "_time" added.
        engine::Prefs::SetString("gift_time", c.stored);
        EXPECT_EQ(CUtils::IsActionAvailable("gift", 60, false), c.available);
    }
    engine::Prefs::SetString("gift_time", "nan");
    EXPECT_FALSE(CUtils::IsActionAvailable("gift", 60, false));
    EXPECT_EQ(CUtils::GetActionTime("gift"), now) << "stored afresh, as on a first use";
    engine::Prefs::SetString("gift_time", "nan");
    // The same unusable value with true gives the other first-use answer, so the caller's choice
    // counts here too.
    EXPECT_TRUE(CUtils::IsActionAvailable("gift", 60, true));
}

}  // namespace

namespace {

// The hop game asks whether a press went down on a widget; on the desktop the mouse is that
// pointer, host or no host.
TEST_F(HelpersTest, ClickOnUiSeesTheMouseOverAWidget) {
    // Without a host the mouse press has to come through the engine's own input, which is injected
    // below.
    engine::host::Install(nullptr);
    engine::ui::Init();
    engine::input::Init();
    engine::render::Screen::ResetForTests();
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas("Canvas");
    auto* rt = Kit::At(canvas->transform(), "Widget", {0.5f, 0.5f}, {200, 200}, {0, 0});
    // A shape is hit by the pointer check as a raycast target, so that is switched on here.
    Kit::Shape(rt->gameObject(), engine::Color::White(), engine::ui::ShapeKind::Rect)->raycastTarget = true;
    engine::input::InjectPointerDown(0, {360, 640});
    // The injected press is seen by the interface once a frame has run.
    Frames(1);
    EXPECT_TRUE(MyUtils::IsClickOnUI());
    // Released before the next press, so that the second one starts as a new press, away from the
    // widget.
    engine::input::InjectPointerUp(0, {360, 640});
    Frames(1);
    engine::input::InjectPointerDown(0, {40, 40});
    Frames(1);
    EXPECT_FALSE(MyUtils::IsClickOnUI());
    engine::input::InjectPointerUp(0, {40, 40});
    Frames(1);
    // Puts the screen back for the tests that follow.
    engine::render::Screen::ResetForTests();
}

}  // namespace
