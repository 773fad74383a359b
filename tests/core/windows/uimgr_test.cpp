/*
 * Tests the window manager on its one preloaded window used here, the tip: registering, showing,
 * popping in and out, and disposal. PreLoadUI registers the tip, after which UITip::Instance() and
 * Get(Tip) give the same object. Animations advance only with Frames(), at 60 frames to the
 * second, so each wait is a duration turned into frames.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/scenes/SceneMgr.h"
#include "core/scenes/SceneHooks.h"
#include "core/windows/UIMgr.h"
#include "engine/runtime/GameObject.h"

using testing_support::EngineTest;

namespace {
class UIMgrTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // PreLoadUI is left to the tests, because one of them needs a manager with no windows
        // registered.
        mgr = engine::GameObject::Create("GameMgr")->AddComponent<UIMgr>();
    }
    UIMgr* mgr = nullptr;
};
}  // namespace

TEST_F(UIMgrTest, PackageNamesFollowTheType) {
    struct Case { E_UIType t; const char* name; };
    // A Star_ prefix is dropped from the package name, so Star_Reward gives UI_Reward, while Tip
    // has none to drop.
    for (Case c : {Case{E_UIType::Tip, "UI_Tip"}, Case{E_UIType::Star_Reward, "UI_Reward"},
                   Case{E_UIType::Star_JiaYou, "UI_JiaYou"}, Case{E_UIType::Star_Main, "UI_Main"}})
        EXPECT_EQ(UIBase::PackageNameFor(c.t), c.name);
}

TEST_F(UIMgrTest, UnregisteredTypesLogAndDisposingNothingIsHarmless) {
    mgr->ShowUI(E_UIType::Star_Main);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "UI没有预加载，uitype = Star_Main"));
    mgr->DisposeUI_Star();
    mgr->PreLoadUI();
    UIBase* first = mgr->Get(E_UIType::Tip);
    bool built = false;
    // The flag shows whether the factory ran. A duplicate has to be refused before that, as
    // building a second UITip could change what Instance() returns.
    EXPECT_FALSE(mgr->Register(E_UIType::Tip, [&] {
        built = true;
        return std::make_shared<UITip>(E_UIType::Tip);
    }));
    EXPECT_FALSE(built) << "refused before the window is built";
    EXPECT_EQ(mgr->Get(E_UIType::Tip), first);
    EXPECT_EQ(UITip::Instance(), first) << "a refused copy took the tip's place and left none behind";
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "window type registered twice: Tip"));
}

TEST_F(UIMgrTest, ASecondTipReplacesTheFirstAndHidesOnItsOwnTime) {
    mgr->PreLoadUI();
    UITip* tip = UITip::Instance();
    ASSERT_NE(tip, nullptr);
    tip->ShowTip("first");
    EXPECT_TRUE(tip->isShowing());
    ASSERT_NE(tip->Label(), nullptr);
    Frames(60);
    tip->ShowTip("second");
    EXPECT_EQ(tip->Label()->text, "second");
    Frames(60);  // the first transition would have ended here
    EXPECT_TRUE(tip->isShowing());
    // FramesUntil gives -1 when the limit passes first, so the second tip must hide within 180
    // frames of being shown.
    EXPECT_NE(FramesUntil([&] { return !tip->isShowing(); }, 120), -1);
}

TEST_F(UIMgrTest, PopInEndsAtFullSizeAndPopOutHidesThenCallsBack) {
    mgr->PreLoadUI();
    UITip* tip = UITip::Instance();
    mgr->ShowUI(E_UIType::Tip);
    tip->ShowAnim();
    EXPECT_FLOAT_EQ(tip->contentPane()->scale.x, 0);
    // 0.43 s is 25.8 frames, so the pop-in is over at frame 26 and one is spare.
    Frames(27);  // 0.13 + 3 x 0.1 s
    EXPECT_FLOAT_EQ(tip->contentPane()->scale.x, 1);
    EXPECT_FLOAT_EQ(tip->contentPane()->scale.y, 1);
    bool called = false;
    tip->HideAnim([&] { called = true; });
    Frames(6);
    EXPECT_TRUE(tip->isShowing());
    // 0.22 s is 13.2 frames: still showing after 6, gone after 6 + 8 = 14.
    Frames(8);  // 0.22 s in all
    EXPECT_FALSE(tip->isShowing());
    EXPECT_TRUE(called);
}

TEST_F(UIMgrTest, AWindowDisposedWhileItPopsInOrOutIsLeftAlone) {
    bool called = false;
    for (bool popOut : {false, true}) {
        SCOPED_TRACE(popOut);
        // Needed in each pass, since the pass before disposed of the tip; the pointer is fetched
        // anew for the same reason.
        mgr->PreLoadUI();
        UITip* tip = UITip::Instance();
        mgr->ShowUI(E_UIType::Tip);
        if (popOut) tip->HideAnim([&] { called = true; });
        else tip->ShowAnim();
        Frames(3);
        mgr->DisposeUI(E_UIType::Tip);  // the window and its pane go mid-animation
        // 40 frames outlast both animations, so a step or callback still pending after the
        // disposal would have run by now.
        Frames(40);
    }
    EXPECT_FALSE(called);
}

TEST_F(UIMgrTest, TheFirstTipInTheHallSitsLowAndPopsOverTheStarBoardDimIt) {
    engine::World::Get().RegisterScene("Star", [] {});
    // Keeps the manager, and the SceneMgr added to it, alive through the switch to the star scene.
    engine::DontDestroyOnLoad(mgr->gameObject());
    auto* scenes = mgr->gameObject()->AddComponent<SceneMgr>();
    mgr->PreLoadUI();
    UITip::Instance()->ShowTip("hall");  // the switch starts in the hall
    EXPECT_FLOAT_EQ(UITip::Instance()->contentPane()->y, engine::toolkit::Root::inst()->height / 2);

    std::vector<bool> mask;
    // What the star game installs: its board dims only while the star scene is current.
    int hook = SceneHooks::AddWindowPop([&](bool on) {
        // The hook hears of every pop, on or off, and decides for itself by the current scene
        // whether to dim.
        if (SceneMgr::Instance()->CurrentSceneType() == E_SceneType::Star) mask.push_back(on);
    });
    scenes->LoadSceneAsync(E_SceneType::Star, false);
    UITip::Instance()->ShowAnim();
    // Longer than the 26 frames of the pop-in; the 20 below likewise outlast the 14 of the
    // pop-out.
    Frames(30);
    UITip::Instance()->HideAnim();
    Frames(20);
    // The hook holds a reference to the local mask, so it must be gone before the test returns.
    SceneHooks::Remove(hook);
    EXPECT_EQ(mask, (std::vector<bool>{true, false}));
}
