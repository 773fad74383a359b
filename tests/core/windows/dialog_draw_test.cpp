// The dialogs in the box's look, drawn offscreen and clicked through the real input path.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Shots.h"
#include "EngineFixture.h"
#include "core/windows/DialogController.h"
#include "core/windows/DialogTemplates.h"
#include "core/windows/YesNoDialog.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"

namespace render = engine::render;
namespace theme = engine::ui::theme;

namespace {

class DialogDrawTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // SDL reads the driver name when its video starts, so this comes before the engine and the
        // graphics are set up.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        EngineTest::SetUp();
        engine::ui::Init();
        render::Screen::ResetForTests();
        // A fatal failure here leaves SetUp early and the test body is not run, so ctrl is not
        // used while still null.
        ASSERT_TRUE(render::Graphics::Start({true, ""})) << "no GL context";
        world().RegisterTemplate("Dialogs/YesNo", DialogTemplates::YesNo);
        world().RegisterTemplate("Dialogs/Message", DialogTemplates::Message);
        auto* screen = engine::ui::CreateCanvas("Canvas");
        engine::ui::Image* bg = engine::ui::CreatePanel("Background", screen->transform(), {0, 0}, theme::kBackground);
        // The panel is made to fill the canvas as a flat rectangle without a shadow, so a pixel
        // read near a corner has the plain background colour.
        bg->rectTransform()->StretchToParent();
        bg->shape = engine::ui::ShapeKind::Rect;
        bg->shadow = false;
        ctrl = engine::GameObject::Create("Dialogs")->AddComponent<DialogController>();
        // The list is indexed by the dialog type's number, so it has to be long enough before the
        // names are put in.
        ctrl->baseDialogs.resize(8);
        ctrl->baseDialogs[static_cast<int>(DialogType::YesNo)] = "Dialogs/YesNo";
        ctrl->baseDialogs[static_cast<int>(DialogType::Ok)] = "Dialogs/Message";
    }
    void TearDown() override {
        render::Screen::ResetForTests();
        EngineTest::TearDown();
    }
    static engine::Color At(const render::Image& img, int x, int yUp) {
        // Image rows run from the top while the tests count y from the bottom, so yUp 0 is read
        // from the last row.
        const uint8_t* px = img.at(x, img.height - 1 - yUp);
        return engine::Color(px[0] / 255.f, px[1] / 255.f, px[2] / 255.f);
    }
    static bool Near(engine::Color a, engine::Color b) {
        // A channel may be off by just under 0.05, about 12 steps of 255, which leaves room for
        // rounding in drawing and blending.
        return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
    }
    DialogController* ctrl = nullptr;
};

TEST_F(DialogDrawTest, YesNoDialogPopsInAndAnswersAClick) {
    int yes = 0, no = 0;
    ctrl->ShowYesNoDialog("退出游戏", "Leave the game now?\n现在离开游戏吗？", [&] { ++yes; }, [&] { ++no; });
    Frames(1);
    render::Image first = render::Graphics::ReadFrame();
    ASSERT_GT(first.width, 0);
    EXPECT_FALSE(Near(At(first, 360, 640), theme::kSurface));  // the card starts from nothing
    Frames(30);
    render::Image img = render::Graphics::ReadFrame();
    testing_support::SaveShot("dialog_yesno.png");
    EXPECT_TRUE(Near(At(img, 360, 760), theme::kSurface));    // the card, under the title
    // The backdrop lets 45 percent of each background channel through.
    engine::Color bg = theme::kBackground, dimmed(bg.r * 0.45f, bg.g * 0.45f, bg.b * 0.45f);
    EXPECT_TRUE(Near(At(img, 20, 20), dimmed));  // the backdrop dims the screen

    engine::input::Tap({491, 508});  // the confirm button
    // The answer and the closing are due within two frames, while the card may still be playing
    // its hide animation. The pixel check therefore waits another half second.
    Frames(2);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    EXPECT_FALSE(ctrl->IsDialogShowing());
    Frames(30);
    img = render::Graphics::ReadFrame();
    EXPECT_TRUE(Near(At(img, 360, 640), theme::kBackground));  // played out and gone
}

TEST_F(DialogDrawTest, MessageDialogClosesOnItsButton) {
    ctrl->ShowDialog(DialogType::Ok);
    // ShowDialog makes the dialog current at once, so its text can be set before the first frame
    // draws it.
    ctrl->current->message->setText("Level complete!\n过关啦！");
    Frames(30);
    testing_support::SaveShot("dialog_message.png");
    engine::input::Tap({360, 508});
    Frames(2);
    EXPECT_FALSE(ctrl->IsDialogShowing());
}

}  // namespace
