// Draws a test scene offscreen (the same GL path as the window) and checks pixels of the frame.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Shots.h"
#include "GraphicsFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureAtlas.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

using namespace engine;
using namespace engine::render;

namespace {

struct Rgb {
    int r, g, b;
};

class DrawTest : public testing_support::GraphicsTest {
protected:
    void WindowShowsTheFrameBuffer();
    // A pixel of the frame at logical coordinates, y up from the bottom.
    static Rgb At(const Image& img, float x, float yUp) {
        const uint8_t* p = img.at(static_cast<int>(x), img.height - 1 - static_cast<int>(yUp));
        return {p[0], p[1], p[2]};
    }
    static void ExpectColor(const Image& img, Vec2 at, Rgb want, const char* what, int tol = 8) {
        Rgb got = At(img, at.x, at.y);
        EXPECT_TRUE(std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
            << what << " at (" << at.x << "," << at.y << "): got " << got.r << "," << got.g << "," << got.b << " want "
            << want.r << "," << want.g << "," << want.b;
    }
    static TexturePtr Solid(int w, int h, Rgb left, Rgb right) {
        auto img = std::make_shared<Image>(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgb c = x < w / 2 ? left : right;
                uint8_t* p = img->at(x, y);
                p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g), p[2] = static_cast<uint8_t>(c.b), p[3] = 255;
            }
        auto t = Texture::Create(img);
        t->filter = TextureFilter::Nearest;
        return t;
    }
    static SpriteRenderer* AddSprite(const char* name, TexturePtr t, Vec3 pos, int order, const char* layer = "Default") {
        auto* go = GameObject::Create(name);
        go->transform()->setPosition(pos);
        auto* s = go->AddComponent<SpriteRenderer>();
        s->sprite = Sprite::Whole(std::move(t), 1);  // 2 x 2 pixels = 2 x 2 units
        s->sortingOrder = order;
        s->setSortingLayerName(layer);
        return s;
    }
};

TEST_F(DrawTest, TestSceneShowsSortingLightingShapesAndTheScreenList) {
    SortingLayer::Define({"Back", "Default", "Front"});
    // Upper part: a 2D camera at 100 screen pixels per unit, the origin at the screen's centre.
    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->setPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = Color::Rgb(0x202020);
    cam->cullingMask = ~(1u << 8);  // the 3D objects are for the other camera

    TexturePtr white = Solid(2, 2, {255, 255, 255}, {255, 255, 255});
    // Created in the opposite order of drawing: sorting decides, not creation.
    auto* green = AddSprite("green", white, {0.5f, 4.5f, 0}, -5, "Front");
    green->setColor(Color::Green());
    auto* red = AddSprite("red", white, {-1.5f, 4, 0}, 2);
    red->setColor(Color::Red());
    auto* blue = AddSprite("blue", white, {-0.5f, 4, 0}, 1);
    blue->setColor(Color::Blue());
    auto* back = AddSprite("back", white, {-1, 3.5f, 0}, 100, "Back");
    back->setColor(Color::Yellow());
    auto* flipped = AddSprite("flipped", Solid(2, 2, {255, 255, 0}, {255, 0, 255}), {2.5f, 1.5f, 0}, 0);
    flipped->flipX = true;

    auto* label = GameObject::Create("label")->AddComponent<TextRenderer>();
    label->text = "Hi";
    label->style.size = 40;
    label->transform()->setPosition({-2, 4, 0});
    label->sortingOrder = 3;  // above the red sprite it sits on

    auto* ring = GameObject::Create("ring")->AddComponent<ShapeRenderer>();
    ring->transform()->setPosition({-2, 1.5f, 0});
    ring->size = {2, 2};
    ring->style.kind = ShapeKind::Ring;
    ring->style.thickness = 0.3f;
    ring->setColor(Color::Rgb(0x00ffff));

    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->positions = {{-3, 0, 0}, {3, 0, 0}};
    line->startWidth = line->endWidth = 0.2f;
    line->setColor(Color::Rgb(0xff8000));

    // Lower part: a perspective camera drawn after the first in the bottom third of the screen,
    // a box turned 45 degrees and lit from the left.
    auto* cam3Go = GameObject::Create("cam3");
    cam3Go->transform()->setPosition({0, 2, -6});
    auto* cam3 = cam3Go->AddComponent<Camera>();
    cam3->orthographic = false;
    cam3->depth = 1;
    cam3->rect = {0, 0, 1, 0.3f};
    cam3->backgroundColor = Color::Rgb(0x000040);
    cam3Go->transform()->LookAt({0, 0, 0});
    cam3->cullingMask = 1u << 8;
    auto* lightGo = GameObject::Create("light");
    lightGo->AddComponent<Light>();
    lightGo->transform()->LookAt({1, 0, 0});  // travels to +x: lights faces turned to -x
    Light::ambient = Color(0.2f, 0.2f, 0.2f);
    GameObject* box = CreatePrimitive(PrimitiveType::Cube, "box");
    box->layer = 8;
    box->transform()->setLocalScale({2, 2, 2});
    box->transform()->setEulerAngles({0, 45, 0});
    box->GetComponent<MeshRenderer>()->setColor(Color::White());
    GameObject* glass = CreatePrimitive(PrimitiveType::Quad, "glass");  // half-transparent, in front
    glass->layer = 8;
    glass->transform()->setPosition({-2.2f, 0, -1});
    glass->GetComponent<MeshRenderer>()->setColor(Color(1, 0, 0, 0.5f));
    glass->GetComponent<MeshRenderer>()->lit = false;

    // Screen-space list on top: a masked bar and a quarter of a radial fill.
    int src = Draw2D::Get().AddSource([](Draw2D& d) {
        d.PushClip({0, 1200, 100, 80});
        d.FillRect({0, 1200, 200, 40}, Color::White(), 5);
        d.PopClip();
        Quad2D q;
        q.rect = {600, 1160, 100, 100};
        q.color = Color::Rgb(0xff00ff);
        q.style.fillMethod = FillMethod::Radial360;
        q.style.fillOrigin = 2;  // from the top, clockwise: the top-right quarter
        q.style.fillAmount = 0.25f;
        d.Add(q);
    });
    Frames(1);
    Draw2D::Get().RemoveSource(src);
    ASSERT_TRUE(testing_support::SaveShot("render_scene.png"));
    Image img = Graphics::ReadFrame();
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 1280);

    auto px = [&](Vec3 world) { Vec3 s = cam->WorldToScreenPoint(world); return Vec2(s.x, s.y); };
    ExpectColor(img, px({-2.2f, 4.6f, 0}), {255, 0, 0}, "red alone");
    int brightest = 0;  // the label's white glyphs over the red sprite
    for (int y = -25; y <= 25; ++y)
        for (int x = -40; x <= 40; ++x) brightest = std::max(brightest, At(img, px({-2, 4, 0}).x + x, px({-2, 4, 0}).y + y).g);
    EXPECT_GT(brightest, 200) << "world-space text over the sprite below its order";
    ExpectColor(img, px({-0.8f, 3.5f, 0}), {255, 0, 0}, "red (order 2) over blue (order 1)");
    ExpectColor(img, px({0.2f, 3.2f, 0}), {0, 0, 255}, "blue alone");
    ExpectColor(img, px({-0.2f, 4.8f, 0}), {0, 255, 0}, "front layer over a higher order");
    ExpectColor(img, px({-1.8f, 2.7f, 0}), {255, 235, 4}, "back layer below everything");
    ExpectColor(img, px({-1.8f, 3.2f, 0}), {255, 0, 0}, "default layer over back layer's higher order");
    ExpectColor(img, px({2.0f, 1.5f, 0}), {255, 0, 255}, "flipped sprite: right half shows on the left");
    ExpectColor(img, px({3.0f, 1.5f, 0}), {255, 255, 0}, "flipped sprite: left half shows on the right");
    ExpectColor(img, px({-2, 1.5f, 0}), {32, 32, 32}, "ring's hole");
    ExpectColor(img, px({-2, 2.35f, 0}), {0, 255, 255}, "ring's band");
    ExpectColor(img, px({-2.8f, 2.3f, 0}), {32, 32, 32}, "outside the ring, inside its quad");
    ExpectColor(img, px({1, 0, 0}), {255, 128, 0}, "line");
    ExpectColor(img, px({1, 0.15f, 0}), {32, 32, 32}, "beside the line");

    // The 3D view: its own background, the box's two visible faces in two shades.
    Vec3 lf = cam3->WorldToScreenPoint({-0.5f, 0, -0.5f}), rf = cam3->WorldToScreenPoint({0.5f, 0, -0.5f});
    ASSERT_LT(lf.y, 384);
    Rgb left = At(img, lf.x, lf.y), right = At(img, rf.x, rf.y);
    EXPECT_GT(left.r, 200) << "the face towards the light";  // (0.2 + 0.707) of white
    EXPECT_NEAR(right.r, 51, 6) << "the face away from the light shows the ambient";
    EXPECT_EQ(left.r, left.b);
    ExpectColor(img, {20, 20}, {0, 0, 64}, "3D camera's background");
    ExpectColor(img, {20, 400}, {32, 32, 32}, "2D camera above the 3D viewport");
    Vec3 g = cam3->WorldToScreenPoint({-2.2f, 0, -1});
    ExpectColor(img, {g.x, g.y}, {128, 0, 32}, "half-transparent red over the background", 10);

    ExpectColor(img, {50, 1220}, {255, 255, 255}, "inside the clip");
    ExpectColor(img, {150, 1220}, {32, 32, 32}, "cut by the clip");
    ExpectColor(img, {680, 1240}, {255, 0, 255}, "radial fill's quarter");
    ExpectColor(img, {620, 1240}, {32, 32, 32}, "radial fill left of the start");
    ExpectColor(img, {680, 1180}, {32, 32, 32}, "radial fill past the amount");

    EXPECT_LE(Graphics::lastFrameStats().drawCalls, 12);
}

TEST_F(DrawTest, ScreenListBatchesByTextureAndLandscapeChangesTheFrame) {
    TexturePtr a = Solid(2, 2, {255, 0, 0}, {255, 0, 0}), b = Solid(2, 2, {0, 0, 255}, {0, 0, 255});
    Draw2D& d = Draw2D::Get();
    for (int i = 0; i < 100; ++i) d.Image({static_cast<float>(i * 7), 0, 6, 6}, a);
    for (int i = 0; i < 100; ++i) d.Circle({static_cast<float>(i * 7 + 3), 20}, 3, Color::White());
    d.Image({0, 40, 6, 6}, b);
    Frames(1);
    // Texture a, shapes (white texture), texture b: three runs.
    EXPECT_EQ(Graphics::lastFrameStats().drawCalls, 3);
    EXPECT_EQ(Graphics::lastFrameStats().quads, 201);
    EXPECT_TRUE(d.items().empty());

    Screen::SetOrientation(Orientation::Landscape);
    d.FillRect({1270, 710, 10, 10}, Color::Green());
    Frames(1);
    Image img = Graphics::ReadFrame();
    EXPECT_EQ(img.width, 1280);  // a headless window follows the logical size
    EXPECT_EQ(img.height, 720);
    ExpectColor(img, {1275, 715}, {0, 255, 0}, "top-right corner of the landscape screen");
}

TEST_F(DrawTest, TexturesSurviveANewContext) {
    TexturePtr t = Solid(2, 2, {0, 255, 0}, {0, 255, 0});
    Draw2D::Get().Image({0, 0, 50, 50}, t);
    Frames(1);
    Graphics::Stop();
    ASSERT_TRUE(Graphics::Start({true, ""}));
    Draw2D::Get().Image({0, 0, 50, 50}, t);  // its old GL name means nothing in the new context
    Frames(1);
    ExpectColor(Graphics::ReadFrame(), {25, 25}, {0, 255, 0}, "texture uploaded again");
}

// Two opaque slabs crossing like an X under a 2D camera: each is in front on one side, which only
// the depth buffer can tell (it is made when the first opaque mesh is drawn, here after frames
// of screen-space drawing alone).
TEST_F(DrawTest, OpaqueMeshesCrossingAfterFramesOfFlatDrawing) {
    for (int i = 0; i < 3; ++i) {
        Draw2D::Get().FillRect({0, 0, 720, 1280}, Color::Rgb(0x102030));
        Draw2D::Get().FillRect({100, 100, 50 + 10.0f * i, 50}, Color::White());
        Frames(1);
    }
    auto* camGo = GameObject::Create("Main Camera");
    camGo->transform()->setPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = Color::Rgb(0x202020);
    auto slab = [](const char* name, float yaw, Color c) {
        GameObject* go = CreatePrimitive(PrimitiveType::Cube, name);
        go->transform()->setLocalScale({4, 2, 0.2f});
        go->transform()->setEulerAngles({0, yaw, 0});
        go->GetComponent<MeshRenderer>()->setColor(c);
    };
    slab("a", 30, Color::Red());
    slab("b", -30, Color::Green());
    Frames(1);
    Image img = Graphics::ReadFrame();
    const Rgb left = At(img, 360 - 100, 640), right = At(img, 360 + 100, 640);
    EXPECT_TRUE(left.g > 2 * left.r && right.r > 2 * right.g)
        << "left " << left.r << "," << left.g << "," << left.b << " right " << right.r << "," << right.g << "," << right.b;
}

// What the window shows is the frame buffer's picture, pixel for pixel, after a whole frame and
// after a frame that redrew only a part; given by a copy, and by drawing the frame's picture; in
// the window as it opened and turned for a landscape scene (a headless window's surface takes
// the turned size too).
TEST_F(DrawTest, TheWindowShowsTheFrameBufferPixelForPixel) {
    for (Orientation o : {Orientation::Portrait, Orientation::Landscape})
        for (bool copy : {true, false}) {
            SCOPED_TRACE(std::string(copy ? "copied" : "drawn") + (o == Orientation::Landscape ? ", turned" : ""));
            Graphics::Stop();
            Screen::SetOrientation(Orientation::Portrait);
            RenderOptions options{true, ""};
            options.copyToWindow = copy;
            ASSERT_TRUE(Graphics::Start(options));
            if (o == Orientation::Landscape) {
                Frames(1);
                Screen::SetOrientation(o);
            }
            WindowShowsTheFrameBuffer();
        }
}

void DrawTest::WindowShowsTheFrameBuffer() {
    auto windowPixels = [] {
        Image img(Screen::width(), Screen::height());
        std::vector<uint8_t> rows(img.pixels.size());
        glFinish();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        const size_t stride = static_cast<size_t>(img.width) * 4;
        for (int y = 0; y < img.height; ++y)
            std::memcpy(img.at(0, y), rows.data() + static_cast<size_t>(img.height - 1 - y) * stride, stride);
        return img;
    };
    auto expectSame = [](const Image& window, const Image& frame, const char* when) {
        ASSERT_EQ(window.width, frame.width);
        ASSERT_EQ(window.height, frame.height);
        int differ = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (std::memcmp(window.at(x, y), frame.at(x, y), 3) != 0 && differ++ == 0) firstX = x, firstY = y;
        EXPECT_EQ(differ, 0) << when << ": first at (" << firstX << "," << firstY << ")";
    };
    TexturePtr t = Solid(4, 4, {255, 40, 0}, {0, 90, 255});
    Draw2D& d = Draw2D::Get();
    for (int i = 0; i < 8; ++i) {
        d.Image({10.0f + i * 80, 100.0f + i * 130, 70, 120}, t, Color(1, 1, 1, 0.25f + i * 0.1f));
        d.Circle({40.0f + i * 85, 900.0f - i * 60}, 30, Color(0.2f, 0.9f, 0.4f, 0.5f));
    }
    d.FillRect({0, 1250, 720, 30}, Color(1, 1, 0, 0.6f));
    d.FillRect({0, 20, 1280, 40}, Color(0.3f, 0.5f, 1, 1));  // across a turned screen's whole width
    Frames(1);
    ASSERT_TRUE(Graphics::lastFrameDrawn());
    expectSame(windowPixels(), Graphics::ReadFrame(), "first frame");

    for (int i = 0; i < 8; ++i) {
        d.Image({10.0f + i * 80, 100.0f + i * 130, 70, 120}, t, Color(1, 1, 1, 0.25f + i * 0.1f));
        d.Circle({40.0f + i * 85, 900.0f - i * 60}, 30, Color(0.2f, 0.9f, 0.4f, 0.5f));
    }
    d.FillRect({0, 1250, 720, 30}, Color(1, 1, 0, 0.6f));
    d.Circle({300, 600}, 20, Color(1, 0, 1, 0.5f));  // a small change: only its corner is drawn again
    Frames(1);
    ASSERT_TRUE(Graphics::lastFrameDrawn());
    expectSame(windowPixels(), Graphics::ReadFrame(), "a frame drawn in part");

    // A frame drawn without being shown (as for a screenshot), then one drawn in part over it:
    // the window is given what both changed.
    auto scene = [&](Vec2 dot, Vec2 other) {
        d.FillRect({0, 1250, 720, 30}, Color(1, 1, 0, 0.6f));
        d.Circle(dot, 40, Color(0, 1, 1, 0.8f));
        d.Circle(other, 20, Color(1, 0, 1, 0.5f));
    };
    scene({100, 300}, {300, 600});
    Graphics::DrawFrame();
    scene({100, 300}, {500, 800});
    Frames(1);
    ASSERT_TRUE(Graphics::lastFrameDrawn());
    expectSame(windowPixels(), Graphics::ReadFrame(), "a frame drawn in part after one not shown");

    // Under a see-through cover over the whole screen (a fader's), and with the cover gone again.
    for (float cover : {0.35f, 0.0f}) {
        scene({100, 300}, {500, 800});
        if (cover > 0) d.FillRect({0, 0, 720, 1280}, Color(0.1f, 0.05f, 0.3f, cover));
        Frames(1);
        ASSERT_TRUE(Graphics::lastFrameDrawn());
        expectSame(windowPixels(), Graphics::ReadFrame(), cover > 0 ? "under a cover" : "the cover gone");
    }
}

// A picture drawn from a page, next to a picture of another colour, looks as it does from a
// texture of its own: at its size, and scaled and shifted by a fraction of a pixel, where the
// filter reads past its edge; pictures of one page draw in one call.
TEST_F(DrawTest, PictureFromASharedPageLooksAsFromItsOwnTexture) {
    TextureAtlas atlas(256, 1);
    auto picture = [](int w, int h, uint8_t r, uint8_t g) {
        auto img = std::make_shared<Image>(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = img->at(x, y);
                p[0] = r, p[1] = g, p[2] = 0, p[3] = static_cast<uint8_t>(255 - (x * 7 + y * 13) % 200);
            }
        return ImagePtr(img);
    };
    ImagePtr red = picture(21, 9, 255, 40), green = picture(30, 9, 0, 255);
    TextureAtlas::Spot spot = atlas.Place(red);
    ASSERT_TRUE(spot);
    ASSERT_TRUE(atlas.Place(green));
    TexturePtr own = Texture::Create(red);
    struct Case {
        const char* name;
        Rect rect;
        float rotation;
        int tolerance;  // the texture coordinates may round apart by a hair once the picture is scaled
    } cases[] = {
        {"at its size", {100, 100, 21, 9}, 0, 0},
        {"scaled and shifted", {100.3f, 100.6f, 33.1f, 14.2f}, 0, 1},
        {"turned", {100, 100, 42, 18}, 17, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto draw = [&](const TexturePtr& t, Vec4 uv) {
            Quad2D q;
            q.rect = c.rect;
            q.rotation = c.rotation;
            q.texture = t;
            q.uv = uv;
            Draw2D::Get().Add(q);
            Graphics::DrawFrame();
            return Graphics::ReadFrame();
        };
        Image a = draw(own, {0, 0, 1, 1}), b = draw(spot.page, spot.uv);
        ASSERT_EQ(a.pixels.size(), b.pixels.size());
        int worst = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i) worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
        EXPECT_LE(worst, c.tolerance);
    }
    for (int i = 0; i < 3; ++i) {
        Quad2D q;
        q.rect = {10.0f + i * 40, 10, 21, 9};
        q.texture = spot.page;
        q.uv = spot.uv;
        Draw2D::Get().Add(q);
    }
    Graphics::DrawFrame();
    EXPECT_EQ(Graphics::lastFrameStats().drawCalls, 1);
}


}  // namespace
