// The tip window as the player sees it: drawn offscreen over the hall with the desktop host's
// banner strip, in Chinese and in English.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Shots.h"
#include "EngineFixture.h"
#include "core/data/ReliveData.h"
#include "core/language/LanguageDefine.h"
#include "core/scenes/SceneMgr.h"
#include "core/windows/UIMgr.h"
#include "engine/host/DesktopHost.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/toolkit/Toolkit.h"

namespace render = engine::render;
namespace theme = engine::ui::theme;
using engine::toolkit::Root;

namespace {

class TipDrawTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        EngineTest::SetUp();
        engine::ui::Init();
        render::Screen::ResetForTests();
        ASSERT_TRUE(render::Graphics::Start({true, ""})) << "no GL context";
        engine::DesktopHost::Options o;
        o.locale = "zh_CN.UTF-8";
        engine::host::Install(std::make_unique<engine::DesktopHost>(o));
        engine::host::Call(engine::host::kShowBannerAd);
        auto* screen = engine::ui::CreateCanvas("Canvas");
        engine::ui::Image* bg = engine::ui::CreatePanel("Background", screen->transform(), {0, 0}, theme::kBackground);
        bg->rectTransform()->StretchToParent();
        bg->shape = engine::ui::ShapeKind::Rect;
        bg->shadow = false;
        auto* root = engine::GameObject::Create("GameMgr");
        root->AddComponent<SceneMgr>();  // in the hall until a switch
        mgr = root->AddComponent<UIMgr>();
        mgr->PreLoadUI();
    }
    void TearDown() override {
        engine::host::Install(nullptr);
        ReliveData::lanuageValue = 0;
        render::Screen::ResetForTests();
        EngineTest::TearDown();
    }
    UIMgr* mgr = nullptr;
};

// The "Unopen" tip (a game not in the build) used to land at y 1232 of 1280, under the banner:
// the player never saw it.
TEST_F(TipDrawTest, TheUnopenTipShowsInsideTheScreenAboveTheBanner) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        ReliveData::lanuageValue = language;
        UITip::Instance()->ShowTip(LanguageDefine::Get(LanguageKey::Unopen));
        Frames(30);  // faded and slid in
        render::Image img = render::Graphics::ReadFrame();
        ASSERT_EQ(img.width, 720);
        testing_support::SaveShot("tip_" + std::to_string(language) + ".png");

        // Where the pill is, in the root's top-down coordinates, and what the player sees there.
        engine::toolkit::Pane* pane = UITip::Instance()->contentPane();
        engine::toolkit::Node* pill = nullptr;
        for (auto& child : pane->children())
            if (child->name == "BgTip") pill = child.get();
        ASSERT_NE(pill, nullptr);
        engine::Vec2 top = pill->LocalToRoot({0, 0}), bottom = pill->LocalToRoot({pill->width, pill->height});
        const float bannerTop = Root::inst()->height - 110;
        EXPECT_GE(top.x, 0);
        EXPECT_LE(bottom.x, Root::inst()->width);
        EXPECT_GE(top.y, Root::inst()->height / 2) << "in the lower half of the hall";
        EXPECT_LE(bottom.y, bannerTop) << "above the banner strip";
        // Uncovered: a point of the pill beside its text shows the pill's own colour.
        int x = static_cast<int>(top.x + 24), y = static_cast<int>((top.y + bottom.y) / 2);
        const uint8_t* px = img.at(x, y);
        engine::Color expected(0.24f, 0.27f, 0.40f), seen(px[0] / 255.f, px[1] / 255.f, px[2] / 255.f);
        EXPECT_NEAR(seen.r, expected.r, 0.06f);
        EXPECT_NEAR(seen.g, expected.g, 0.06f);
        EXPECT_NEAR(seen.b, expected.b, 0.06f);
    }
}

}  // namespace
