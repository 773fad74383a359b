// Labels drawn from the shared pages over a long session: pages filled, pictures evicted, pages
// laid out anew and resized many times, and still every label shows its own text.
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureAtlas.h"
#include "engine/text/Text.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

using engine::Vec2;
using namespace engine::ui;
namespace render = engine::render;

namespace {

class LabelPagesTest : public UiTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        UiTest::SetUp();
        ASSERT_TRUE(render::Graphics::Start({true, ""})) << "no GL context";
        render::TextureAtlas::Labels().Clear();
        engine::text::ClearCache();
    }
    void TearDown() override {
        render::TextureAtlas::Labels().Clear();
        engine::text::ClearCache();
        UiTest::TearDown();
    }
    // The frame as drawn now, and as drawn again from fresh pages and freshly rasterised texts:
    // how many pixels of the two differ.
    static int DifferingFromAFreshRender() {
        render::Image drawn = render::Graphics::ReadFrame();
        render::TextureAtlas::Labels().Clear();
        engine::text::ClearCache();
        render::Graphics::DrawFrame();
        render::Image fresh = render::Graphics::ReadFrame();
        if (drawn.pixels.size() != fresh.pixels.size()) return -1;
        int differ = 0;
        for (size_t i = 0; i < drawn.pixels.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                if (std::abs(drawn.pixels[i + c] - fresh.pixels[i + c]) > 8) {
                    ++differ;
                    break;
                }
        return differ;
    }
};

// Screens come and go as in a long session: many labels whose numbers count (the pages fill and
// grow), then a few for longer than pictures are kept (the pages are laid out anew on a small
// page), labels up to nearly the screen's width among them (a message box's wrapped line) and
// texts with a shadow. At each pause the picture on the screen is the one a fresh start draws.
TEST_F(LabelPagesTest, EveryLabelShowsItsOwnTextAfterManyLayouts) {
    Image* bg = CreatePanel("Background", root(), {0, 0}, theme::kBackground);
    bg->rectTransform()->StretchToParent();
    bg->shadow = false;
    bg->shape = ShapeKind::Rect;
    std::mt19937 rng(5);
    struct Label {
        Text* text;
        bool wide;
    };
    std::vector<Label> labels;
    for (int i = 0; i < 36; ++i) {
        const bool wide = i % 9 == 0;
        Text* t = CreateText("Label" + std::to_string(i), root(), "-", 22 + (i % 4) * 8);
        t->rectTransform()->setSizeDelta({wide ? 700.0f - (i % 4) * 60 : 330.0f, 60});
        t->rectTransform()->setAnchoredPosition({wide ? 0.0f : -175.0f + 350 * (i % 2), -600.0f + 34 * i});
        t->shadow = i % 3 == 0;
        labels.push_back({t, wide});
    }
    const char* words[] = {"Best score: ", "Play again ", "Home ", "继续游戏 ", "新纪录! ", "关卡 ",
                           "Do you want to spend 20(20) coin to revive? ", "是否花费20(20)金币进行复活 "};
    auto textFor = [&](bool wide) {
        std::string s = words[rng() % 8];
        if (wide) s += words[6 + rng() % 2];
        return s + std::to_string(rng() % 100000);
    };
    const size_t layoutsBefore = render::TextureAtlas::Labels().stats().layouts;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool busy = round % 2 == 0;  // a busy screen, then a quiet one
        for (int f = 0; f < 150; ++f) {
            for (Label& l : labels) {
                const unsigned r = rng() % 10;
                if (r < (busy ? 6u : 1u)) l.text->setText(textFor(l.wide));
                else if (r == 6) l.text->gameObject()->SetActive(busy ? true : rng() % 4 == 0);
            }
            Frames(f % 50 == 49 ? 70 : 1);  // now and then the screen stands still past the keeping time
        }
        Frames(1);
        ASSERT_EQ(DifferingFromAFreshRender(), 0) << "after " << render::TextureAtlas::Labels().stats().layouts << " layouts";
    }
    EXPECT_GE(render::TextureAtlas::Labels().stats().layouts - layoutsBefore, 10u) << "the pages were laid out anew often";
}

// In the smallest window (288 x 512, the logical screen at 0.4) labels were rasterised for 720 x
// 1280 and shrunk into jagged letters ("More games" read "Mnre games"). A label is rasterised for
// the window: about one picture pixel for each window pixel it covers, small windows and large.
TEST_F(UiTest, ALabelIsRasterisedForTheWindowsScale) {
    CreateText("More", root(), "More games", theme::kFontBody);
    for (auto [w, h] : {std::pair{288, 512}, std::pair{405, 720}, std::pair{720, 1280}, std::pair{1440, 2560}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        render::Screen::SetWindowSize(w, h);
        render::Draw2D& d = render::Draw2D::Get();
        d.Clear();
        const render::Draw2D::Item* label = nullptr;
        for (const auto& item : d.Collect())
            if (item.quad.texture) label = &item;
        ASSERT_NE(label, nullptr);
        const float pictureWidth = (label->quad.uv.z - label->quad.uv.x) * static_cast<float>(label->quad.texture->width());
        const float shownWidth = label->quad.rect.w * render::Screen::letterbox().scale;
        EXPECT_NEAR(pictureWidth / shownWidth, 1.0f, 0.12f);
        d.Clear();
    }
    // The steps: halves from 1 up, tenths below, a quarter at the least.
    const std::pair<float, float> steps[] = {{0.4f, 0.4f}, {0.43f, 0.4f}, {0.1f, 0.25f}, {0.97f, 1}, {1, 1}, {1.3f, 1.5f}, {2.6f, 2.5f}};
    for (auto [shown, raster] : steps) EXPECT_FLOAT_EQ(render::TextRasterScale(shown), raster) << shown;
}

}  // namespace
