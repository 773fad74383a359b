/*
 * Tests the toolkit through one small package that the fixture registers and adds before each
 * test. Windows and panes are built from that package, put on the shared root, driven by frames,
 * pointer events or direct calls, and then checked through counters and node fields. The root, the
 * input state and the draw list are shared by the tests, so a test that puts a window or pane on
 * the root takes it off again before it ends. Times are counted in frames at 60 a second, so 15
 * frames are 0.25 s.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/toolkit/Toolkit.h"

using namespace engine;
using namespace engine::toolkit;
using testing_support::EngineTest;

namespace {
// Counts its callbacks so that tests can tell the one-time init from each show and hide. The
// content is made in OnInit, at the first Show, so the package has to be added before that.
class TestWindow : public Window {
public:
    int inits = 0, shows = 0, hides = 0;

protected:
    void OnInit() override {
        ++inits;
        SetContentPane(Package::CreateObject("UI_Test", "ComMain"));
    }
    void OnShown() override { ++shows; }
    void OnHide() override { ++hides; }
};

// Components and pictures are given as factories. Each CreateObject runs the lambda and builds a
// fresh pane, so two windows open together share no nodes.
void RegisterTestPackage() {
    Package::Definition def;
    def.components["ComMain"] = [] {
        auto pane = std::make_shared<Pane>();
        pane->SetSize(400, 300);
        auto btn = std::make_shared<Button>();
        btn->name = "BtnOk";
        // The button covers x 100 to 300 and y 100 to 180 of the pane. The tap tests aim at its
        // centre, (200, 140), so moving or resizing it means changing them too.
        btn->SetXY(100, 100);
        btn->SetSize(200, 80);
        pane->AddChild(btn);
        auto label = std::make_shared<TextField>();
        label->name = "LabelTip";
        pane->AddChild(label);
        auto t = pane->AddTransition("Anim_Tip");
        // Fades the label's alpha from 0 to 1, starting at 0 s and lasting 0.5 s. The linear ease
        // makes the value at 15 frames exactly half, which the transition test relies on.
        t->items.push_back({"LabelTip", Transition::Prop::Alpha, 0, 0.5f, {0, 0}, {1, 0}, tween::Ease::Linear});
        auto c = pane->AddController("c1", {"open", "close"});
        // Ties the label's visibility to the page "open", index 0, which is the page a new pane
        // starts on.
        c->SetGearDisplay(label, {"open"});
        return pane;
    };
    def.pictures["word_1"] = [] { return std::make_shared<render::Image>(4, 4); };
    Package::Register("Test/UI/UI_Test", def);
}

// Registers again for every test because one of them removes the package. The base set-up runs
// first, and a failed AddPackage stops the test before its body.
class ToolkitTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestPackage();
        ASSERT_TRUE(Package::AddPackage("Test/UI/UI_Test"));
    }
};
}  // namespace

TEST_F(ToolkitTest, PackagesMakeComponentsAndPictures) {
    auto pane = Package::CreateObject("UI_Test", "ComMain");
    ASSERT_TRUE(pane);
    EXPECT_NE(pane->GetButton("BtnOk"), nullptr);
    // The lookup goes by type as well as name: LabelTip exists, but as a text field, so asking for
    // a button gives null.
    EXPECT_EQ(pane->GetButton("LabelTip"), nullptr);
    EXPECT_EQ(Package::CreateObject("UI_Test", "Nope"), nullptr);
    EXPECT_FALSE(Package::AddPackage("Test/UI/UI_Missing"));
    EXPECT_TRUE(Logged(LogLevel::Error, "UI_Missing"));
    auto url = Package::GetItemURL("UI_Test", "word_1");
    EXPECT_EQ(url, "ui://UI_Test/word_1");
    EXPECT_EQ(Package::GetPicture(url), Package::GetPicture(url));  // made once
    Package::RemovePackage("UI_Test");
    EXPECT_EQ(Package::CreateObject("UI_Test", "ComMain"), nullptr);
}

// A second Show while the window is up runs no callback, and a Show after Hide does not repeat the
// init. Dispose also drops the content pane and takes the window off the root's list.
TEST_F(ToolkitTest, FirstShowRunsInitOnceAndHideDisposeWork) {
    auto w = std::make_shared<TestWindow>();
    w->Show();
    w->Show();
    EXPECT_EQ(w->inits, 1);
    EXPECT_EQ(w->shows, 1);
    EXPECT_TRUE(w->isShowing());
    ASSERT_NE(w->contentPane(), nullptr);
    w->Hide();
    EXPECT_FALSE(w->isShowing());
    EXPECT_EQ(w->hides, 1);
    w->Show();
    EXPECT_EQ(w->inits, 1);
    w->Dispose();
    EXPECT_FALSE(w->isShowing());
    EXPECT_EQ(w->contentPane(), nullptr);
    EXPECT_TRUE(Root::inst()->windows().empty());
}

TEST_F(ToolkitTest, AWindowOnlyTheRootHoldsIsHiddenBeforeItGoes) {
    // Static because a local struct cannot use the function's ordinary local variables, and
    // because the count must outlive the window. It is set to zero below so that a repeated run in
    // one process starts afresh.
    static int hidden = 0;
    struct Counted : TestWindow {
        void OnHide() override { ++hidden; }
    };
    hidden = 0;
    Window* raw = nullptr;
    {
        auto w = std::make_shared<Counted>();
        w->Show();
        raw = w.get();
    }
    // After this call raw points to a destroyed window and must not be used.
    Root::inst()->HideWindowImmediately(raw);  // drops the last reference (the sanitizer build checks)
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(Root::inst()->windows().empty());
}

TEST_F(ToolkitTest, TransitionsRunOnTheFrameClockAndStopToTheirEnd) {
    auto pane = Package::CreateObject("UI_Test", "ComMain");
    Root::inst()->AddChild(pane);
    auto* t = pane->GetTransition("Anim_Tip");
    Node* label = pane->GetChild("LabelTip");
    int done = 0;
    t->Play(1, 0, [&] { ++done; });
    EXPECT_TRUE(t->playing());
    Frames(15);
    EXPECT_NEAR(label->alpha, 0.5f, 0.02f);
    Frames(15);
    EXPECT_FALSE(t->playing());
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(label->alpha, 1);

    // Repeats without end: 100 frames are about 1.67 s, over three runs of 0.5 s, and stop partway
    // through a fourth. Alpha is then near 0.33, so the 1 read after Stop comes from the jump to
    // the end value.
    t->Play(-1);
    Frames(100);
    EXPECT_TRUE(t->playing());
    t->Stop(true, false);
    EXPECT_FLOAT_EQ(label->alpha, 1);
    EXPECT_EQ(done, 1);
    Root::inst()->RemoveChild(pane);
}

TEST_F(ToolkitTest, TransitionsTakeTheTweenLibrarysEases) {
    auto pane = Package::CreateObject("UI_Test", "ComMain");
    Root::inst()->AddChild(pane);
    auto* t = pane->AddTransition("Drop");
    for (tween::Ease ease : {tween::Ease::OutBounce, tween::Ease::InOutBack, tween::Ease::InExpo}) {
        // The item carries its own start value, so each round begins at y 0 although the one
        // before left the pane at 100.
        t->items = {{"", Transition::Prop::XY, 0, 1.0f, {0, 0}, {0, 100}, ease}};
        t->Play();
        Frames(24);  // 0.4 s
        EXPECT_NEAR(pane->y, 100 * tween::Evaluate(ease, 0.4f), 0.05f) << static_cast<int>(ease);
        t->Stop();
        EXPECT_FLOAT_EQ(pane->y, 100);
    }
    Root::inst()->RemoveChild(pane);
}

TEST_F(ToolkitTest, TweensOnToolkitObjectsStopWhenTheObjectIsGone) {
    // A window disposed in the middle of its pop-in: the pane goes with its content, and the
    // scale steps of the pop sequence must not write to it any more.
    auto w = std::make_shared<TestWindow>();
    w->Show();
    Node* pane = w->contentPane();
    pane->SetScale(0, 0);
    auto pop = tween::NewSequence();
    pop.Append(TweenScale(pane, {1.1f, 1.1f}, 0.5f));
    pop.Append(TweenScale(pane, {1, 1}, 0.5f));
    auto fade = TweenAlpha(pane, 0.5f, 2.0f);
    Frames(6);
    EXPECT_GT(pane->scale.x, 0.1f);
    EXPECT_EQ(tween::TweensOf(pane), 1);  // the fade (the sequence's steps are inside it)
    // Watches the pane without keeping it alive. It has to be taken before Dispose, since the raw
    // pointer is dangling afterwards.
    std::weak_ptr<Node> gone = pane->weak_from_this();
    w->Dispose();
    ASSERT_TRUE(gone.expired());
    Frames(2);
    EXPECT_FALSE(pop.IsActive());
    EXPECT_FALSE(fade.IsActive());

    // While it lives, the tweens run to their values and a kill by target reaches them.
    auto label = std::make_shared<TextField>();
    auto move = TweenXY(label.get(), {50, 20}, 0.5f).SetEase(tween::Ease::Linear);
    TweenRotation(label.get(), 90, 0.5f);
    TweenSize(label.get(), {10, 10}, 0.5f);
    Frames(15);
    EXPECT_NEAR(label->x, 25, 0.5f);
    // Only the move was given a linear ease, so it alone is checked against its midpoint; the
    // rotation just has to be under way.
    EXPECT_GT(label->rotation, 10);
    EXPECT_EQ(tween::Kill(label.get()), 3);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(TweenXY(nullptr, {1, 1}, 1).IsActive());
}

TEST_F(ToolkitTest, ControllersShowChildrenPerPage) {
    auto pane = Package::CreateObject("UI_Test", "ComMain");
    Controller* c = pane->GetController("c1");
    int changes = 0;
    c->onChanged.Add([&] { ++changes; });
    EXPECT_TRUE(pane->GetChild("LabelTip")->visible);
    c->setSelectedPage("close");
    EXPECT_EQ(c->selectedIndex(), 1);
    EXPECT_FALSE(pane->GetChild("LabelTip")->visible);
    c->setSelectedPage("close");
    c->setSelectedPage("missing");
    // Only the first switch counts: choosing the current page again, or a page that does not
    // exist, raises no event.
    EXPECT_EQ(changes, 1);
}

TEST_F(ToolkitTest, ATapClicksTheTopmostButtonUnderThePointer) {
    auto w = std::make_shared<TestWindow>();
    w->Show();
    // With the window at the origin, points in the pane and points in the root are the same.
    w->SetXY(0, 0);
    int clicks = 0;
    w->contentPane()->GetButton("BtnOk")->onClick.Add([&] { ++clicks; });
    float h = static_cast<float>(render::Screen::height());
    // Root (top-left origin) point (200, 140) is inside the button; screen y is flipped.
    Vec2 inside{200, h - 140}, outside{600, h - 900};
    EXPECT_TRUE(Root::inst()->IsOverObject(inside));
    EXPECT_FALSE(Root::inst()->IsOverObject(outside));
    Root::inst()->PointerDown(inside);
    Root::inst()->PointerUp(outside);  // released elsewhere: no click
    Root::inst()->PointerDown(inside);
    Root::inst()->PointerUp(inside);
    EXPECT_EQ(clicks, 1);
    // Through the real input path a tap reaches the button too, and the pointer counts as over UI
    // for the widget event system (so widgets under the window get nothing).
    engine::input::Init();
    engine::input::InjectPointerDown(0, inside);
    Frames(1);
    EXPECT_TRUE(engine::ui::EventSystem::current().IsPointerOverGameObject());
    engine::input::InjectPointerUp(0, inside);
    Frames(1);
    EXPECT_EQ(clicks, 2);
    // A disabled button still lies under the pointer, but a full press and release on it adds no
    // click.
    w->contentPane()->GetButton("BtnOk")->enabled = false;
    Root::inst()->PointerDown(inside);
    Root::inst()->PointerUp(inside);
    EXPECT_EQ(clicks, 2);
    w->Dispose();
}

// A quick second tap where a window's button closed the window reaches neither the window shown
// beneath nor the game, which never sees the press; a later one, or the same button again, does.
TEST_F(ToolkitTest, AQuickRepeatOfATapOnlyTapsTheButtonItTapped) {
    engine::input::Init();
    float h = static_cast<float>(render::Screen::height());
    const Vec2 inside{200, h - 140};
    struct Case {
        const char* what;
        bool closes;
        int gap;  // frames from the first tap to the next
        // Taps expected on each window's button over both taps of the case.
        int front, beneath;
        bool gameSees;
    };
    const Case cases[] = {
        {"closed, 100 ms later", true, 6, 1, 0, false},
        {"closed, 0.4 s later", true, 24, 1, 1, true},
        {"the same button again", false, 6, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto below = std::make_shared<TestWindow>();
        below->Show();
        auto front = std::make_shared<TestWindow>();
        front->Show();
        int frontTaps = 0, beneathTaps = 0;
        below->contentPane()->GetButton("BtnOk")->onClick.Add([&] { ++beneathTaps; });
        std::weak_ptr<TestWindow> weak = front;
        // The button holding this handler belongs to the window, so capturing a shared pointer
        // would make a cycle and the window would never be freed.
        front->contentPane()->GetButton("BtnOk")->onClick.Add([&, weak, closes = c.closes] {
            ++frontTaps;
            if (auto w = weak.lock(); w && closes) w->HideImmediately();
        });
        engine::input::Tap(inside);
        Frames(c.gap);
        engine::input::Tap(inside);
        Frames(1);
        // A press shows as down only for its own frame, so this is read before the further frames
        // that let the taps finish.
        EXPECT_EQ(engine::Input::GetMouseButtonDown(0), c.gameSees);
        Frames(2);
        EXPECT_EQ(frontTaps, c.front);
        EXPECT_EQ(beneathTaps, c.beneath);
        front->Dispose();
        below->Dispose();
        // Waits 0.5 s, longer than the 0.4 s gap that already counts as a separate tap, so one
        // case's last tap cannot make the next case's first look like a quick repeat.
        Frames(30);
    }
}

TEST_F(ToolkitTest, ScaleAboutThePivotMovesChildren) {
    auto pane = std::make_shared<Pane>();
    pane->SetSize(100, 100);
    pane->SetPivot(0.5f, 0.5f);
    auto child = std::make_shared<Graph>();
    child->SetSize(10, 10);
    pane->AddChild(child);
    Root::inst()->AddChild(pane);
    pane->SetScale(0.5f, 0.5f);
    // The pivot is at (50, 50), so the child's corner at 0 lands at 50 + (0 - 50) * 0.5 = 25 on
    // both axes.
    Vec2 p = child->LocalToRoot({0, 0});
    EXPECT_NEAR(p.x, 25, 1e-4);
    EXPECT_NEAR(p.y, 25, 1e-4);
    Root::inst()->RemoveChild(pane);
}

TEST_F(ToolkitTest, GraphsDrawStarsRingsAndGradients) {
    auto pane = std::make_shared<Pane>();
    pane->SetSize(200, 100);
    auto star = std::make_shared<Graph>();
    star->shape = Graph::Shape::Star;
    star->sides = 6;
    star->innerRatio = 0.4f;
    star->color = Color::Rgb(0xFF0000);
    star->color2 = Color::Rgb(0x0000FF);
    star->SetSize(40, 40);
    pane->AddChild(star);
    auto ring = std::make_shared<Graph>();
    ring->shape = Graph::Shape::Ring;
    ring->ringWidth = 5;
    ring->lineSize = 2;
    ring->lineColor = Color::White();
    ring->SetSize(40, 40);
    ring->SetXY(100, 0);
    pane->AddChild(ring);
    Root::inst()->AddChild(pane);
    const auto& items = render::Draw2D::Get().Collect();
    std::vector<render::Quad2D> quads;
    // Copies the quads out so that the checks below do not depend on the shared list, which is
    // cleared next.
    for (auto& i : items) quads.push_back(i.quad);
    render::Draw2D::Get().Clear();
    Root::inst()->RemoveChild(pane);
    // One quad for the star and two for the ring, its body and then its outline, in the order the
    // children were added.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].style.kind, render::ShapeKind::Star);
    EXPECT_EQ(quads[0].style.sides, 6);
    EXPECT_FLOAT_EQ(quads[0].style.innerRatio, 0.4f);
    EXPECT_EQ(quads[0].style.gradient, render::Gradient::Linear);
    EXPECT_EQ(quads[1].style.kind, render::ShapeKind::Ring);
    // The thickness comes from ringWidth, not from the outline's lineSize of 2.
    EXPECT_FLOAT_EQ(quads[1].style.thickness, 5);
    EXPECT_EQ(quads[1].style.gradient, render::Gradient::None);  // no second colour, no gradient
    EXPECT_EQ(quads[2].style.gradient, render::Gradient::None);  // the outline
}

TEST_F(ToolkitTest, AGraphsSceneObjectGoesOffWhenItsWindowHides) {
    auto* fx = GameObject::Create("Effect");
    auto w = std::make_shared<TestWindow>();
    w->Show();
    auto holder = std::make_shared<Graph>();
    w->contentPane()->AddChild(holder);
    holder->SetNativeObject(fx);
    EXPECT_TRUE(fx->activeSelf());
    w->Hide();
    // Checked with no frame in between: hiding the window switches the object off at once. After
    // the next Show a frame is run before it is expected on.
    EXPECT_FALSE(fx->activeSelf());
    w->Show();
    Frames(1);
    EXPECT_TRUE(fx->activeSelf());
    w->Dispose();
}
