// Every procedural shape, fill and flag of the screen-space list, drawn once and probed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Shots.h"
#include "EngineFixture.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

using namespace engine;
using namespace engine::render;

namespace {

// Draws fourteen quads in one offscreen frame and compares single pixels of the picture read back
// with the colours expected there. The fixture starts the graphics afresh; the test queues the
// quads, runs the frame that draws them and only then reads it. Each quad has its own grid cell,
// and a probe names that cell and a point within it.
class ShapesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::ResetForTests();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The video driver is set first because SDL looks at the variable when its video starts. A
        // failure here is fatal, so the test body doesn't run.
        ASSERT_TRUE(Graphics::Start({true, ""})) << "no GL context";
    }
};

// Cells of 180 x 180 logical pixels, four to a row from the top-left; shapes fill 160 x 160.
Rect Cell(int i) { return {static_cast<float>(i % 4) * 180 + 10, 1280 - static_cast<float>(i / 4 + 1) * 180 + 10, 160, 160}; }
// A point of cell i, given in 0..1 of the shape's box.
Vec2 In(int i, float u, float v) { Rect r = Cell(i); return {r.x + u * r.w, r.y + v * r.h}; }

TEST_F(ShapesTest, ShapesFillsAndFlagsLandWhereTheyShould) {
    const Color ink = Color::Rgb(0xff8000);
    std::vector<Quad2D> quads;
    auto add = [&](auto setup) {
        Quad2D q;
        // The count before the push is the quad's cell, so the order of the add calls fixes the
        // numbers the probes use; a shape put in the middle would shift all later ones.
        q.rect = Cell(static_cast<int>(quads.size()));
        q.color = ink;
        setup(q);
        quads.push_back(q);
    };
    add([](Quad2D& q) { q.style.kind = ShapeKind::Circle; });                                             // 0
    add([](Quad2D& q) { q.style.kind = ShapeKind::Ring; q.style.thickness = 20; });                     // 1
    add([](Quad2D& q) { q.style.kind = ShapeKind::RoundedRect; q.style.cornerRadius = 40; });            // 2
    add([](Quad2D& q) { q.style.kind = ShapeKind::Polygon; q.style.sides = 6; });                       // 3
    add([](Quad2D& q) { q.style.kind = ShapeKind::Star; q.style.sides = 5; q.style.innerRatio = 0.4f; }); // 4
    // Only the height is halved, so the capsule fills the lower half of its cell. Probes still
    // measure in the full 160 box: v 0.25 is 40 pixels up, the capsule's middle.
    add([](Quad2D& q) { q.style.kind = ShapeKind::Capsule; q.rect.h = 80; });                           // 5
    add([](Quad2D& q) { q.style.kind = ShapeKind::RoundedRect; q.style.cornerRadius = 20; q.style.thickness = 10; });  // 6 outline
    add([](Quad2D& q) { q.color = Color::Red(); q.style.gradient = Gradient::Linear; q.style.color2 = Color::Blue(); });  // 7
    add([](Quad2D& q) { q.style.kind = ShapeKind::Circle; q.color = Color::White(); q.style.gradient = Gradient::Radial;
                        q.style.color2 = Color::Black(); });                                              // 8
    add([](Quad2D& q) { q.style.fillMethod = FillMethod::Horizontal; q.style.fillAmount = 0.5f; });      // 9
    add([](Quad2D& q) { q.style.fillMethod = FillMethod::Vertical; q.style.fillOrigin = 1; q.style.fillAmount = 0.3f; });  // 10
    add([](Quad2D& q) { q.style.kind = ShapeKind::Circle; q.style.grey = true; });                      // 11
    // The 80-pixel square turned by 45 degrees reaches about 56.6 pixels from its centre. The
    // probe at 0.83 is 52.8 above it, inside; the cut corner's is 36.8 left and 27.2 up, which an
    // unturned square would cover.
    add([](Quad2D& q) { q.rotation = 45; q.rect = {q.rect.x + 40, q.rect.y + 40, 80, 80}; });            // 12 diamond
    add([](Quad2D& q) { q.style.kind = ShapeKind::Circle; q.style.softness = 60; q.color = Color::White(); });  // 13 soft
    for (const Quad2D& q : quads) Draw2D::Get().Add(q);
    Frames(1);
    testing_support::SaveShot("render_shapes.png");
    Image img = Graphics::ReadFrame();
    // Fatal, since the probes take one logical pixel as one picture pixel.
    ASSERT_EQ(img.height, 1280);

    struct Probe {
        int cell;
        float u, v;
        Color want;
        const char* what;
    };
    // Points outside a shape expect the black background. The grey is the ink's weighted
    // brightness: 0.299 * 1 + 0.587 * 0.5 is about 0.59.
    const Color none = Color::Black(), grey = Color(0.59f, 0.59f, 0.59f);
    const Probe probes[] = {
        {0, 0.5f, 0.5f, ink, "circle centre"},        {0, 0.05f, 0.05f, none, "circle's corner"},
        {1, 0.5f, 0.5f, none, "ring hole"},           {1, 0.5f, 0.95f, ink, "ring band"},
        {2, 0.5f, 0.02f, ink, "rounded edge middle"}, {2, 0.03f, 0.03f, none, "rounded corner cut"},
        {3, 0.5f, 0.97f, ink, "hexagon top corner"},  {3, 0.1f, 0.5f, ink, "hexagon's left edge"},
        {3, 0.1f, 0.9f, none, "beside the top corner"},
        {4, 0.5f, 0.95f, ink, "star's top point"},    {4, 0.5f, 0.25f, none, "between the lower points"},
        {4, 0.5f, 0.5f, ink, "star centre"},
        {5, 0.5f, 0.25f, ink, "capsule middle"},      {5, 0.02f, 0.05f, none, "capsule's rounded end"},
        {6, 0.5f, 0.5f, none, "outline's inside"},    {6, 0.5f, 0.03f, ink, "outline's band"},
        {7, 0.5f, 0.03f, Color::Red(), "gradient start at the bottom"},
        {7, 0.5f, 0.97f, Color::Blue(), "gradient end at the top"},
        {8, 0.5f, 0.5f, Color::White(), "radial centre"}, {8, 0.5f, 0.93f, Color(0.14f, 0.14f, 0.14f), "radial rim"},
        {9, 0.25f, 0.5f, ink, "left half filled"},    {9, 0.75f, 0.5f, none, "right half empty"},
        {10, 0.5f, 0.85f, ink, "top 30% filled"},     {10, 0.5f, 0.6f, none, "below it empty"},
        {11, 0.5f, 0.5f, grey, "grey flag"},
        {12, 0.5f, 0.5f, ink, "diamond centre"},      {12, 0.5f, 0.83f, ink, "towards the diamond's top point"},
        {12, 0.4f, 0.4f, ink, "inside towards the lower-left edge"}, {12, 0.27f, 0.27f + 0.4f, none, "cut corner"},
        {13, 0.5f, 0.5f, Color::White(), "soft circle centre"},
        {13, 0.5f, 0.99f, Color(0.52f, 0.52f, 0.52f), "soft circle half faded at its edge"},
        {13, 0.5f, 1.1f, Color(0.25f, 0.25f, 0.25f), "soft circle fading beyond its box"},
    };
    for (const Probe& p : probes) {
        Vec2 at = In(p.cell, p.u, p.v);
        // Logical y runs up while picture rows run down. Cell 0's centre is (100, 1190), read at
        // row 1279 - 1190 = 89.
        const uint8_t* px = img.at(static_cast<int>(at.x), img.height - 1 - static_cast<int>(at.y));
        // Out of 255 for each channel: wide enough for blended edges and gradients, yet the radial
        // rim's 0.14, about 36, still differs from black.
        int tol = 30;
        EXPECT_TRUE(std::abs(px[0] - p.want.r * 255) <= tol && std::abs(px[1] - p.want.g * 255) <= tol &&
                    std::abs(px[2] - p.want.b * 255) <= tol)
            << p.what << " (cell " << p.cell << "): got " << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);
    }
}

}  // namespace
