// The kit's scene components: fading screens, the minesweeper HUD, popping numbers, scene buttons
// and the general pieces scenes may use.
#include <gtest/gtest.h>

#include <memory>

#include "GridFixture.h"
#include "core/data/ReliveData.h"
#include "engine/host/ScriptedHost.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/Slider.h"
#include "games/grid/KitSamplesScene.h"
#include "games/grid/kit/ActivateButtonAfterTime.h"
#include "games/grid/kit/AdsSpawner.h"
#include "games/grid/kit/BackgroundColors.h"
#include "games/grid/kit/GUIManager.h"
#include "games/grid/kit/RotateOverTime.h"
#include "games/grid/kit/SceneButtons.h"
#include "games/grid/kit/TextBehavior.h"
#include "games/grid/kit/UIFillBarControl.h"
#include "games/grid/kit/UIMoveTransition.h"
#include "games/grid/kit/UIScreenDisplay.h"
#include "games/grid/kit/UIScrollWorldFromUI.h"
#include "games/grid/mine/RotateRandom.h"
#include "sdk/AdsManager.h"

namespace {

using namespace grid_test;
using namespace LudraGame;

// The fixture shared by the kit tests: a scripted host that records calls, the ad facade running
// on top of it, and one canvas to hang UI pieces on.
class KitTest : public GridTest {
protected:
    // The host has to be installed before the ad facade is first asked for and given its frame,
    // because the advert counts below are read from the calls this host records.
    void SetUp() override {
        GridTest::SetUp();
        auto h = std::make_unique<engine::ScriptedHost>();
        // The raw pointer is taken before the move, since the unique_ptr is empty once Install has
        // the host.
        host = h.get();
        engine::host::Install(std::move(h));
        Pellix::Ads::AdsManager::Instance();
        Frames(1);  // the ad facade makes its channel
        canvas = engine::ui::CreateCanvas("Canvas")->transform();
    }
    // Undoes SetUp in reverse: the host goes first, then the base fixture. The host pointer must
    // not be used after this.
    void TearDown() override {
        engine::host::Install(nullptr);
        GridTest::TearDown();
    }
    // A screen at this alpha, as a scene builds it.
    UIScreenDisplay* Screen(const char* name, float alpha) {
        // The build block holds the new object back until it is complete, so the screen component
        // finds its CanvasGroup with the wanted alpha already set. That alpha decides whether it
        // begins shown or hidden.
        world().BeginBuild();
        auto* go = engine::ui::CreatePanel(name, canvas, {400, 400})->gameObject();
        go->AddComponent<engine::ui::CanvasGroup>()->alpha = alpha;
        auto* s = go->AddComponent<UIScreenDisplay>();
        world().EndBuild();
        return s;
    }
    // A running total since the host was installed, so tests note it beforehand and compare the
    // difference.
    int Interstitials() const { return host->CountOf("showInterstitialAd"); }
    // Past the ad facade's two-second gate between interstitials.
    void PastTheGate() { Frames(130); }

    // Not owned: the installed host belongs to the engine.
    engine::ScriptedHost* host = nullptr;
    engine::Transform* canvas = nullptr;
};

TEST_F(KitTest, AScreenFadesInWithinFortyFourFramesAndTakesThePointerFromTheStart) {
    UIScreenDisplay* s = Screen("Panel", 0);
    auto* group = s->GetComponent<engine::ui::CanvasGroup>();
    Frames(1);
    EXPECT_FLOAT_EQ(s->targetAlpha, 0);  // as built
    const int before = Interstitials();
    s->Show();
    // Checked before any frame has run, so Show must switch the pointer over at once and not when
    // the fade ends.
    EXPECT_TRUE(group->blocksRaycasts && group->interactable);
    EXPECT_EQ(Interstitials(), before + 1);
    // The comparison with 1.0f is exact: the fade has to land on its target, not just come near
    // it.
    int frames = FramesUntil([&] { return group->alpha == 1.0f; }, 100);
    EXPECT_EQ(frames, 44);
    s->Hide();
    // Negating the "or" demands that both are off, again while the screen is still fully visible.
    EXPECT_FALSE(group->blocksRaycasts || group->interactable);
    EXPECT_EQ(FramesUntil([&] { return group->alpha == 0.0f; }, 100), 44);
    // A screen built shown stays shown.
    UIScreenDisplay* shown = Screen("Shown", 1);
    Frames(5);
    EXPECT_FLOAT_EQ(shown->GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
}

// The flag toggle is pressed twice with the interstitial count taken around each press: turning
// the mode on adds one request, turning it off adds none.
TEST_F(KitTest, TheMinesweeperHudShowsItsCountsAndAsksForAnAdvertOnlyWhenFlagModeTurnsOn) {
    world().BeginBuild();
    auto* gui = engine::GameObject::Create("GUIManager")->AddComponent<GUIManager>();
    gui->flagsLabel = engine::ui::CreateText("Flags", canvas, "");
    gui->bombsLabel = engine::ui::CreateText("Bombs", canvas, "");
    world().EndBuild();
    // Screen opens and closes a build of its own, so these four calls stay outside the block
    // above. They still come before the first frame, when the HUD starts to run with them.
    gui->flagText = Screen("Hint", 0);
    gui->inGameHUD = Screen("Hud", 1);
    gui->gameOverScreen = Screen("Over", 0);
    gui->winScreen = Screen("Win", 0);
    Frames(1);
    gui->SetFlags(3);
    gui->SetBombs(40);
    EXPECT_EQ(gui->flagsLabel->text(), "3");
    EXPECT_EQ(gui->bombsLabel->text(), "40");
    int before = Interstitials();
    gui->SetToggle();
    EXPECT_TRUE(gui->flag);
    EXPECT_FLOAT_EQ(gui->flagText->targetAlpha, 1);
    EXPECT_EQ(Interstitials(), before + 1);
    // Without this wait the gate alone could hold an advert back, and the unchanged count after
    // the second toggle would prove nothing.
    PastTheGate();
    before = Interstitials();
    gui->SetToggle();
    EXPECT_FALSE(gui->flag);
    EXPECT_FLOAT_EQ(gui->flagText->targetAlpha, 0);
    EXPECT_EQ(Interstitials(), before);
    // Only the target alphas are read, so no frames are needed for the fades. The game over screen
    // must stay hidden while the HUD gives way to the win screen.
    gui->ShowWin();
    EXPECT_FLOAT_EQ(gui->inGameHUD->targetAlpha, 0);
    EXPECT_FLOAT_EQ(gui->winScreen->targetAlpha, 1);
    EXPECT_FLOAT_EQ(gui->gameOverScreen->targetAlpha, 0);
}

TEST_F(KitTest, ANumberPopsByAtLeastTwoAndRisesAFixedStepAFrame) {
    auto* go = engine::GameObject::Create("Number");
    go->AddComponent<engine::render::TextRenderer>();
    auto* t = go->AddComponent<TextBehavior>();
    t->points = 400;
    // The rise is per frame and not scaled by time: the 1 + 9 frames below lift the number by 10 x
    // 0.01 = 0.1.
    t->upVelocity = 0.01f;
    Frames(1);
    EXPECT_EQ(go->GetComponent<engine::render::TextRenderer>()->text, "400");
    Frames(9);
    EXPECT_NEAR(go->transform()->position().y, 0.1f, 1e-5f);
    EXPECT_GT(go->transform()->localScale().x, 1.5f);  // a punch of 5 (400 / 80) on its way out
    // Long enough for the punch to die out; the scale must come back to 1 and not keep a part of
    // the pop.
    Frames(120);
    EXPECT_NEAR(go->transform()->localScale().x, 1, 1e-4f);
    t->EndText();
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Number"), nullptr);
}

// The same buttons are pressed twice: first with no root in place, where they may only log, then
// after WithRoot, where they really change scenes.
TEST_F(KitTest, SceneButtonsOpenTheirSceneThroughTheFaderAndTheRestartClearsTheCarriedScore) {
    auto* load = engine::GameObject::Create("Restart")->AddComponent<UILoadLevel>();
    load->levelName = "Game2048";
    auto* button = engine::GameObject::Create("Menu")->AddComponent<ButtonLoadScene>();
    button->sceneToLoad = "MineMenu";
    ReliveData::isGame2048Relive = true;
    ReliveData::game2048Score = 50;
    load->OnLoadLevel();  // no scene switch: only the error
    button->LoadScene();
    // The two texts differ only in one capital letter, and both must be in the log.
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "从_Init场景启动"));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "从_init场景启动"));
    // A restart that could not load must leave the carried score alone, or the player would lose
    // it without getting a new game.
    EXPECT_TRUE(ReliveData::isGame2048Relive);

    WithRoot();
    button = engine::GameObject::Create("Menu")->AddComponent<ButtonLoadScene>();
    button->sceneToLoad = "MineMenu";
    button->LoadScene();
    EXPECT_GT(FramesUntil([this] { return Scene() == "MineMenu"; }, 60), 20);  // behind the fader
    load = engine::GameObject::Create("Restart")->AddComponent<UILoadLevel>();
    load->levelName = "Game2048";
    load->OnLoadLevel();
    // Read straight after the call, before the fade has run: the carried score is cleared on the
    // press, not when the new scene opens.
    EXPECT_FALSE(ReliveData::isGame2048Relive);
    EXPECT_FLOAT_EQ(ReliveData::game2048Score, 0);
    EXPECT_GT(FramesUntil([this] { return Scene() == "Game2048"; }, 60), 20);
    auto* wrong = engine::GameObject::Create("Wrong")->AddComponent<ButtonLoadScene>();
    wrong->sceneToLoad = "game2048";  // not a member name: logged, nothing loads
    wrong->LoadScene();
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "game2048"));
}

TEST_F(KitTest, AMoveTransitionSlidesToItsOffsetAndBack) {
    auto* go = engine::GameObject::Create("Slider");
    go->transform()->setPosition({10, 20, 0});
    auto* m = go->AddComponent<UIMoveTransition>();
    m->offset = {0.5f, 0};
    m->useScreenPercent = true;
    m->transitionTime = 0.5f;
    // The first frame fixes the end position from where the object stands, so position and offset
    // are set before it. As a share of a 720 wide screen, 0.5 gives 360, hence x = 370.
    Frames(1);
    EXPECT_EQ(m->endPosition, engine::Vec2(10 + 360, 20));
    m->Switch();
    // Half a second is 30 frames at 60 a second; one more makes sure the slide has ended.
    Frames(31);
    EXPECT_EQ(engine::Vec2(go->transform()->position()), m->endPosition);
    // Mind the sense of this field: it is true while the piece stands at its end position and
    // false once it is back where it began.
    EXPECT_TRUE(m->initialPos);
    m->Switch();
    Frames(31);
    EXPECT_EQ(engine::Vec2(go->transform()->position()), engine::Vec2(10, 20));
    EXPECT_FALSE(m->initialPos);
}

TEST_F(KitTest, AScrollStripClampsItsScrollAndGlidesItsContentToTheSnapStep) {
    auto* strip = engine::GameObject::Create("Strip")->AddComponent<UIScrollWorldFromUI>();
    auto* content = engine::GameObject::Create("Content");
    strip->targetContent = content;
    strip->snapDistance = 2;
    strip->maxX = 10;
    strip->scrollIntensity = 0.125f;
    engine::ui::PointerEventData d;
    d.delta = {-4, 0};
    strip->OnBeginDrag(d);
    strip->OnDrag(d);
    // The begin and the drag carry the same delta, yet it counts once: -4 x 0.125 = -0.5.
    EXPECT_FLOAT_EQ(strip->currentScroll, -0.5f);
    // Time for the glide to settle. The scroll comes to -2.5 steps, cut toward zero; rounding down
    // would give -3 steps and leave the content at -6.
    Frames(120);
    // trunc(-0.5 x 10 / 2) = -2 steps of 2 along the strip's right.
    EXPECT_NEAR(content->transform()->position().x, -4, 1e-3f);
    strip->OnValueChanged({9, 0});  // beyond the end: held at -maxX / snapDistance
    Frames(1);
    EXPECT_FLOAT_EQ(strip->currentScroll, -5);
    strip->snapDistance = 0;  // no steps: nothing moves, no division by zero
    Frames(1);
}

TEST_F(KitTest, AFillBarShowsItsAmountAndLabelOnItsNamedChildren) {
    world().BeginBuild();
    auto* bar = engine::ui::CreateRect("Bar", canvas);
    auto* fill = engine::ui::CreatePanel("FillImage", bar, {100, 10});
    // Two children share this name on purpose: the later one must win, as the check on fillText
    // shows.
    engine::ui::CreateText("FillText", bar, "");
    auto* last = engine::ui::CreateText("FillText", bar, "");
    auto* c = bar->gameObject()->AddComponent<UIFillBarControl>();
    world().EndBuild();
    // No frame has run yet, so the children are looked up by the end of the build and have to
    // exist by then.
    EXPECT_EQ(c->fillImage.get(), fill);
    EXPECT_EQ(c->fillText.get(), last);
    c->fillAmount = 0.25f;
    c->label = "25%";
    Frames(1);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    EXPECT_EQ(last->text(), "25%");
}

TEST_F(KitTest, AButtonComesToLifeAfterItsTimeGrowingMeanwhile) {
    // A wait of 0 is the edge case: it has no halfway point to check, but must still end enabled
    // and at exactly the final scale.
    for (float wait : {1.0f, 0.0f}) {
        SCOPED_TRACE(wait);
        auto* go = engine::GameObject::Create("Button");
        auto* collider = go->AddComponent<engine::BoxCollider>();
        auto* a = go->AddComponent<ActivateButtonAfterTime>();
        a->timeToActivate = wait;
        a->finalScale = {2, 2, 2};
        Frames(1);
        EXPECT_FALSE(collider->enabled());
        Frames(10);
        EXPECT_FALSE(collider->enabled());  // not started
        a->StartTransition();
        if (wait > 0) {
            Frames(30);
            // Halfway through a one-second wait the scale is half of 2, so growth is even and
            // begins at 0. The tolerance covers one frame's growth, 2 / 60 or about 0.033.
            EXPECT_NEAR(go->transform()->localScale().x, 1, 0.05f);
            EXPECT_FALSE(collider->enabled());
        }
        // With the 30 frames above this makes 61, one past the full second.
        Frames(31);
        EXPECT_TRUE(collider->enabled());
        // The component switches itself off once its work is done.
        EXPECT_FALSE(a->enabled());
        EXPECT_EQ(go->transform()->localScale(), engine::Vec3(2, 2, 2));
    }
}

TEST_F(KitTest, AnAdvertSpawnerPlacesItsCopiesByChance) {
    engine::Registry r;
    int made = 0;
    // Both advert kinds are pointed at this one template, so a single counter sees every copy
    // made.
    r.Template("Test/Advert", [&] {
        ++made;
        return engine::GameObject::Create("Advert");
    });
    auto* s = engine::GameObject::Create("Spawner")->AddComponent<AdsSpawner>();
    s->bannerObject = s->intersticialObject = "Test/Advert";
    s->intersticialPossibility = 1;  // a draw in [0, 1) is never 1
    for (int i = 0; i < 20; ++i) s->SpawnIntersticial();
    EXPECT_EQ(made, 0);
    s->intersticialPossibility = 3;
    // Replaces the random draw with a fixed 1, the value that lets an advert through, so the
    // outcome no longer depends on chance.
    s->randomRange = [](int, int) { return 1; };
    s->SpawnIntersticial();
    s->SpawnIntersticialNoRandom();
    s->SpawnBanner();
    // One copy from each of the three calls.
    EXPECT_EQ(made, 3);
}

TEST_F(KitTest, TheBackgroundGlidesToItsColourAndTurningPiecesTurnByTheirSpeed) {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::render::Camera>();
    // Starts away from both listed colours, so reaching white shows that the glide really
    // happened.
    camera->backgroundColor = engine::Color::Black();
    auto* bg = cam->AddComponent<BackgroundColors>();
    bg->backgroundColors = {engine::Color::White(), engine::Color::Red()};
    bg->timeForChange = 1;
    Frames(61);
    EXPECT_EQ(camera->backgroundColor, engine::Color::White());
    // Two steps through a list of two colours wrap round to index 0; without the wrap the index
    // would run past the end.
    bg->NextColor();
    bg->NextColor();
    EXPECT_EQ(bg->currentColor, 0);

    auto* spin = engine::GameObject::Create("Spin")->AddComponent<RotateOverTime>();
    spin->angle = {0, 0, 90};
    auto* random = engine::GameObject::Create("Random")->AddComponent<MiniGamesMine::RotateRandom>();
    engine::GameObject::Create("Snap")->AddComponent<GridSnap>();
    Frames(60);
    // The angle is a speed in degrees per second: 60 frames turn it by 90. One frame is 1.5
    // degrees, so the tolerance would catch a single frame too many or too few.
    EXPECT_NEAR(spin->transform()->eulerAngles().z, 90, 0.5f);
    // The speeds are random, so only their range can be checked, on each axis separately.
    for (float v : {random->rot.x, random->rot.y, random->rot.z}) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 45);
    }
}

}  // namespace

namespace {

using namespace grid_test;

// Uses the plain grid fixture, as the samples scene brings its own canvas.
class KitSamples : public GridTest {};

TEST_F(KitSamples, TheSamplesSceneHoldsEachOfTheKitsGeneralPieces) {
    engine::Registry r;
    // Registration has to come before LoadScene, which finds the scene by name.
    Grid::RegisterKitSamples(r);
    ASSERT_TRUE(world().LoadScene("GridKitSamples"));
    Frames(2);
    EXPECT_EQ(world().FindObjectsOfType<LudraGame::UIMoveTransition>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<LudraGame::UIScrollWorldFromUI>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<LudraGame::UIFillBarControl>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<LudraGame::ActivateButtonAfterTime>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<LudraGame::AdsSpawner>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<LudraGame::BackgroundColors>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<LudraGame::RotateOverTime>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<LudraGame::GridSnap>().size(), 5u);
    EXPECT_NE(Find("Banner"), nullptr);  // the spawner's banner at the start
    // The slider drives the bar.
    auto* slider = Get<engine::ui::Slider>("Canvas/Slider");
    // Half of the slider must reach the bar's label as a percentage, one frame later.
    slider->setValue(0.5f);
    Frames(1);
    EXPECT_EQ(Get<engine::ui::Text>("Canvas/Bar/FillText")->text(), "50%");
    // The slide-in card stays wholly out of sight, its shadow too, until it slides in.
    auto* slide = world().FindObjectsOfType<LudraGame::UIMoveTransition>()[0];
    // The cast is unchecked, so the transition has to sit on a UI object, whose transform is a
    // RectTransform.
    auto* card = static_cast<engine::ui::RectTransform*>(slide->transform());
    const float shadow = engine::ui::theme::kShadowOffset + engine::ui::theme::kShadowSoftness;
    // The screen's left edge is x = 0. The shadow reaches past the card by its offset plus its
    // softness, so the card's right edge must lie at least that far outside.
    EXPECT_LE(card->WorldRect().max().x + shadow, 0);
    slide->Switch();
    Frames(60);
    // The card comes to rest centred across the 720 wide screen, within a pixel.
    EXPECT_NEAR(card->WorldCenter().x, 360, 1);
}

}  // namespace
