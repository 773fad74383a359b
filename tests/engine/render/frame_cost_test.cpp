// What keeps an idle screen cheap must not change what is seen: an unchanged frame is not drawn
// again, any change (a moved sprite, new pixels in the same texture, a new camera colour) is, and
// a screenshot after skipped frames is still the whole picture. The frame report adds up per scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "TempDir.h"
#include "GraphicsFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/FrameReport.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

using namespace engine;
using namespace engine::render;

namespace {

class FrameCostTest : public testing_support::GraphicsTest {
protected:
    static ImagePtr Filled(uint8_t r, uint8_t g, uint8_t b) {
        auto img = std::make_shared<Image>(4, 4);
        for (size_t i = 0; i < img->pixels.size(); i += 4)
            img->pixels[i] = r, img->pixels[i + 1] = g, img->pixels[i + 2] = b, img->pixels[i + 3] = 255;
        return img;
    }
    // An orthographic camera 12.8 world units tall at `at`, clearing to `bg` when given.
    static Camera* OrthoCamera(Vec3 at, const Color* bg = nullptr) {
        auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
        cam->transform()->setPosition(at);
        cam->orthographicSize = 6.4f;
        if (bg) cam->backgroundColor = *bg;
        return cam;
    }
    // A shape of `w` x `h` world units centred on (cx, cy), as renderer `r` collects it.
    static void AddShape(RenderQueue& q, const Renderer& r, const ShapeStyle& st, const Color& c, float cx, float cy, float w, float h) {
        QuadInstance inst;
        SetQuadStyle(inst, c, st, w, h);
        Mat4 m(1);
        m[3] = Vec4(cx, cy, 0, 1);
        SetQuadCorners(inst, m, -w / 2, -h / 2, w, h);
        q.AddQuad(r, inst, nullptr, Vec3(0));
    }
    // The frame drawn by the small shader builds, then by the one build for any quad.
    static std::pair<Image, Image> DrawnByBuildsAndByTheOne() {
        Graphics::DrawFrame();
        Image builds = Graphics::ReadFrame();
        Graphics::UseOneQuadShader(true);
        Graphics::DrawFrame();
        Image one = Graphics::ReadFrame();
        Graphics::UseOneQuadShader(false);
        return {std::move(builds), std::move(one)};
    }
    // The bytes of the frame just drawn that differ from it drawn again whole, and by how much
    // at most.
    static std::pair<size_t, int> DifferenceFromWhole() {
        Image got = Graphics::ReadFrame();
        Graphics::DrawFrame();
        Image want = Graphics::ReadFrame();
        if (got.pixels.size() != want.pixels.size()) return {SIZE_MAX, 255};
        size_t differ = 0;
        int most = 0;
        for (size_t i = 0; i < got.pixels.size(); ++i)
            if (got.pixels[i] != want.pixels[i]) ++differ, most = std::max(most, std::abs(got.pixels[i] - want.pixels[i]));
        return {differ, most};
    }
    static std::array<int, 3> Pixel(int x, int yUp) {
        Image img = Graphics::ReadFrame();
        const uint8_t* p = img.at(x, img.height - 1 - yUp);
        return {p[0], p[1], p[2]};
    }
};

TEST_F(FrameCostTest, UnchangedFramesAreNotDrawnAndEveryChangeIs) {
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->transform()->setPosition({0, 0, -10});
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = Color(0, 0, 0, 1);
    TexturePtr tex = Texture::Create(Filled(255, 0, 0));
    auto* go = GameObject::Create("sprite");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Whole(tex, 4.0f / 3.0f);  // 3 x 3 world units
    TexturePtr white = Texture::Create(Filled(255, 255, 255));
    int source = Draw2D::Get().AddSource([&](Draw2D& d) { d.Image({10, 10, 40, 40}, white); });

    Frames(1);
    EXPECT_TRUE(Graphics::lastFrameDrawn());
    Frames(1);
    EXPECT_FALSE(Graphics::lastFrameDrawn()) << "nothing changed";
    EXPECT_EQ(Pixel(360, 640), (std::array<int, 3>{255, 0, 0})) << "the skipped frame still reads back whole";
    EXPECT_EQ(Pixel(30, 30), (std::array<int, 3>{255, 255, 255}));

    struct Change {
        const char* what;
        std::function<void()> make;
        int x, y;
        std::array<int, 3> want;
    };
    const Change changes[] = {
        {"the sprite moved", [&] { go->transform()->setPosition({-2, 0, 0}); }, 360, 640, {0, 0, 0}},
        {"new pixels in the same texture", [&] { tex->SetImage(Filled(0, 255, 0)); }, 360 - 150, 640, {0, 255, 0}},
        {"the camera's colour", [&] { cam->backgroundColor = Color(0, 0, 1, 1); }, 600, 640, {0, 0, 255}},
        {"the screen-space list", [&] { white->SetImage(Filled(255, 255, 0)); }, 30, 30, {255, 255, 0}},
    };
    for (const Change& c : changes) {
        c.make();
        Frames(1);
        EXPECT_TRUE(Graphics::lastFrameDrawn()) << c.what;
        EXPECT_EQ(Pixel(c.x, c.y), c.want) << c.what;
        Frames(1);
        EXPECT_FALSE(Graphics::lastFrameDrawn()) << "after " << c.what;
    }

    // A texture that goes away while frames are skipped leaves the picture as it was.
    Draw2D::Get().RemoveSource(source);
    white.reset();
    Frames(2);
    EXPECT_EQ(Pixel(600, 640), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(Pixel(30, 30), (std::array<int, 3>{0, 0, 255})) << "the image went with its command";
}

// A frame drawn only where it changed, or over the base layer, must equal the same frame drawn
// whole, pixel for pixel: through moves, additions, removals, new texture pixels, a fading
// full-screen veil over many unchanged quads, clipped and turned quads and a camera below.
TEST_F(FrameCostTest, PartlyRedrawnFramesEqualWholeOnes) {
    struct Scene {
        Vec2 dot{100, 100};
        float veil = 0;          // alpha of the full-screen veil on top (0: none)
        float cover = 0;         // alpha of a cover over the whole screen above it (a fader's)
        bool extra = false;      // a star inserted in the middle of the list
        float turn = 0;
        Rect clip{0, 0, 720, 1280};
        Color bg = Color(0, 0, 0, 1);
        float pop = 1;           // scale of the card popping in (1: at rest)
        float popAlpha = 1;
        Color card = Color(0.3f, 0.5f, 0.9f, 1);
    } sc;
    TexturePtr tex = Texture::Create(Filled(0, 128, 255));
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->transform()->setPosition({0, 0, -10});
    int source = Draw2D::Get().AddSource([&](Draw2D& d) {
        d.FillRect({0, 0, 720, 1280}, Color(0.1f, 0.12f, 0.2f, 0.9f));
        for (int i = 0; i < 12; ++i) d.RoundedRect({40.0f + 50 * i, 900, 44, 60}, 12, Color(0.9f, 0.3f + 0.05f * i, 0.2f, 0.8f));
        d.Image({300, 300, 120, 80}, tex, Color(1, 1, 1, 0.7f));
        if (sc.extra) {
            Quad2D star;
            star.rect = {320, 640, 90, 90};
            star.style.kind = ShapeKind::Star;
            star.color = Color(1, 0.8f, 0.1f, 1);
            d.Add(star);
        }
        d.PushClip(sc.clip);
        Quad2D bar;
        bar.rect = {200, 500, 300, 40};
        bar.rotation = sc.turn;
        bar.style.kind = ShapeKind::RoundedRect;
        bar.style.cornerRadius = 10;
        bar.style.softness = 6;
        bar.color = Color(0.2f, 0.9f, 0.4f, 0.9f);
        d.Add(bar);
        d.PopClip();
        d.Circle(sc.dot, 30, Color(1, 1, 1, 0.8f));
        // A card scaled about (360, 200) and faded.
        auto card = [&](float k, float a) {
            auto at = [&](Rect r) { return Rect{360 + (r.x - 360) * k, 200 + (r.y - 200) * k, r.w * k, r.h * k}; };
            d.RoundedRect(at({160, 100, 400, 200}), 24 * k, sc.card.WithAlpha(a));
            d.Circle({360 + 100 * k, 200 + 40 * k}, 30 * k, Color(1, 0.9f, 0.2f, a));
            d.Image(at({200, 140, 80, 60}), tex, Color(1, 1, 1, 0.9f * a));
        };
        // Hidden by the card at rest, which is opaque (shown while the card pops in smaller).
        d.RoundedRect({190, 110, 300, 170}, 16, Color(0.1f, 0.9f, 0.9f, 0.7f));
        card(sc.pop, sc.popAlpha);
        // A veil short of the top row, and a cover over the whole screen (a fader's).
        if (sc.veil > 0) d.FillRect({0, 0, 720, 1279}, Color(0, 0, 0, sc.veil));
        if (sc.cover > 0) d.FillRect({0, 0, 720, 1280}, Color(0.1f, 0.1f, 0.2f, sc.cover));
    });
    struct Step {
        const char* what;
        std::function<void()> change;
        bool part;  // drawn again only in part (or over the base layer)
    };
    const Step steps[] = {
        {"first frame", [] {}, false},
        {"a dot moved", [&] { sc.dot = {140, 120}; }, true},
        {"a star added in the middle", [&] { sc.extra = true; }, true},
        {"the bar turned", [&] { sc.turn = 17; }, true},
        {"the bar's clip", [&] { sc.clip = {0, 0, 350, 1280}; }, true},
        {"new texture pixels", [&] { tex->SetImage(Filled(255, 64, 0)); }, true},
        {"a veil over everything", [&] { sc.veil = 0.2f; }, false},
        {"the veil darker", [&] { sc.veil = 0.4f; }, true},
        {"the veil darker still", [&] { sc.veil = 0.6f; }, true},
        {"a dot under the veil", [&] { sc.dot = {400, 200}; }, true},
        {"the star removed", [&] { sc.extra = false; }, true},
        {"the veil gone", [&] { sc.veil = 0; }, true},
        {"the card pops in", [&] { sc.pop = 0.86f, sc.popAlpha = 0.3f; }, true},
        {"the card grows and shows", [&] { sc.pop = 0.95f, sc.popAlpha = 0.8f; }, true},
        {"the card's colour while it grows", [&] { sc.pop = 1.02f, sc.card = Color(0.9f, 0.4f, 0.3f, 1); }, true},
        {"the card at rest", [&] { sc.pop = 1, sc.popAlpha = 1; }, true},
        // A base layer made of what lies below the card (the shape it hides included), then the
        // card smaller over it.
        {"a veil as the card changes colour", [&] { sc.veil = 0.3f, sc.card = Color(0.2f, 0.8f, 0.4f, 1); }, false},
        {"the veil darker, the card's colour again", [&] { sc.veil = 0.45f, sc.card = Color(0.7f, 0.7f, 0.2f, 1); }, true},
        {"the card pops in over the base layer", [&] { sc.pop = 0.8f, sc.popAlpha = 0.9f; }, true},
        {"the veil gone, the card at rest", [&] { sc.veil = 0, sc.pop = 1, sc.popAlpha = 1, sc.card = Color(0.3f, 0.5f, 0.9f, 1); }, true},
        {"the camera's colour", [&] { cam->backgroundColor = Color(0.3f, 0, 0, 1); }, false},
        {"a dot after it", [&] { sc.dot = {500, 700}; }, true},
        {"a fader's cover", [&] { sc.cover = 0.5f; }, true},
        {"a dot under the cover", [&] { sc.dot = {300, 800}; }, true},
        {"the cover lighter", [&] { sc.cover = 0.25f; }, true},
    };
    bool usedBase = false;
    for (const Step& st : steps) {
        st.change();
        Frames(1);
        ASSERT_TRUE(Graphics::lastFrameDrawn()) << st.what;
        Graphics::Stats stats = Graphics::lastFrameStats();
        if (st.part) {
            EXPECT_TRUE(stats.redrawnShare < 1 || stats.baseQuads > 0) << st.what;
        }
        usedBase = usedBase || stats.baseQuads > 0;
        EXPECT_EQ(DifferFromWhole(), 0u) << st.what;
        EXPECT_EQ(Graphics::lastFrameStats().redrawnShare, 1) << st.what;
    }
    EXPECT_TRUE(usedBase) << "the veil's frames are drawn over the base layer";
    Draw2D::Get().RemoveSource(source);
}

TEST_F(FrameCostTest, ACameraPassUnderDotsMovingAllOverTheScreenIsCopiedFromTheBaseLayer) {
    // A camera's still picture (its colour and a big sprite) under screen-space dots that all
    // move every frame, from the first item of the list on.
    const Color bg(0.1f, 0.1f, 0.3f, 1);
    OrthoCamera({0, 0, -10}, &bg);
    TexturePtr tex = Texture::Create(Filled(200, 120, 40));
    auto* sr = GameObject::Create("backdrop")->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Whole(tex, 0.1f);  // 10 x 10 world units
    int step = 0;
    int source = Draw2D::Get().AddSource([&](Draw2D& d) {
        for (int i = 0; i < 24; ++i)
            d.Circle({90.0f + 180 * (i % 4) + 7 * step, 106.0f + 213 * (i / 4) + 5 * step}, 80, Color(1, 1, 1, 0.5f));
    });
    bool overBase = false;
    for (step = 0; step < 5; ++step) {
        Frames(1);
        ASSERT_TRUE(Graphics::lastFrameDrawn());
        overBase = overBase || Graphics::lastFrameStats().overBase;
        EXPECT_EQ(DifferFromWhole(), 0u) << "step " << step;
    }
    EXPECT_TRUE(overBase) << "the camera's pass is copied, not drawn again";
    Draw2D::Get().RemoveSource(source);
}

TEST_F(FrameCostTest, ACamerasStillBackdropUnderWhatMovesInItIsCopiedFromTheBaseLayer) {
    // A camera's pass: a big still backdrop first (two shapes and a sprite), then a sprite that
    // moves every frame. Each frame must equal the same frame drawn whole, through changes of the
    // backdrop and of the camera.
    const Color bg(0.1f, 0.1f, 0.3f, 1);
    Camera* cam = OrthoCamera({0, 0, -10}, &bg);
    Color glow(0.9f, 0.5f, 0.2f, 0.6f);
    struct Backdrop : Renderer {
        Color* glow = nullptr;
        void Collect(RenderQueue& q, const Camera&) override {
            for (int i = 0; i < 2; ++i) {
                ShapeStyle st;
                st.kind = i ? ShapeKind::Circle : ShapeKind::RoundedRect;
                st.cornerRadius = 0.5f;
                st.gradient = Gradient::Radial;
                st.color2 = Color(0, 0, 0, 0);
                AddShape(q, *this, st, *glow, 0, 0, 9.0f - 3 * i, 12.0f - 3 * i);
            }
        }
    };
    auto* backdrop = GameObject::Create("backdrop")->AddComponent<Backdrop>();
    backdrop->glow = &glow;
    backdrop->sortingOrder = 0;
    TexturePtr tex = Texture::Create(Filled(40, 200, 120));
    auto* still = GameObject::Create("still")->AddComponent<SpriteRenderer>();
    still->sprite = Sprite::Whole(tex, 0.5f);
    still->sortingOrder = 1;
    auto* mover = GameObject::Create("mover")->AddComponent<SpriteRenderer>();
    mover->sprite = Sprite::Whole(Texture::Create(Filled(255, 255, 255)), 1.0f);
    mover->sortingOrder = 2;
    struct Step {
        const char* what;
        std::function<void()> change;
        bool overBase;
        bool part;  // drawn only where something changed (over the base layer: the moving sprite)
    };
    const Step steps[] = {
        {"first frame", [] {}, false, false},
        {"the sprite moves", [] {}, false, true},
        {"and moves on: the backdrop kept", [] {}, true, false},
        {"and on", [] {}, true, true},
        {"the still sprite tinted: the backdrop changed", [&] { still->setColor(Color(1, 0.5f, 0.5f, 1)); }, false, true},
        {"the backdrop's colour", [&] { glow = Color(0.2f, 0.6f, 0.9f, 0.7f); }, false, false},
        {"the sprite moves over the new backdrop", [] {}, false, true},
        {"and on over it", [] {}, true, false},
        {"and on again", [] {}, true, true},
        {"the camera moves", [&] { cam->transform()->setPosition({0.5f, 0, -10}); }, false, false},
    };
    int frame = 0;
    for (const Step& st : steps) {
        st.change();
        mover->transform()->setPosition({-3.0f + 0.4f * frame, 2.0f - 0.3f * frame, 0});
        ++frame;
        Frames(1);
        ASSERT_TRUE(Graphics::lastFrameDrawn()) << st.what;
        EXPECT_EQ(Graphics::lastFrameStats().overBase, st.overBase) << st.what;
        EXPECT_EQ(Graphics::lastFrameStats().redrawnShare < 1, st.part) << st.what;
        EXPECT_EQ(DifferFromWhole(), 0u) << st.what;
    }
}

// Each quad is drawn by a small shader build for its kind, texture, gradient and fill: every
// build must draw exactly what the build for any quad draws.
TEST_F(FrameCostTest, MovingCubesUnderATurnedCameraAreDrawnAgainOnlyWhereTheyWereAndAre) {
    // Opaque cubes seen from above at an angle (a stacking game's tower and its sliding block)
    // and a sprite in the same pass: each frame must equal the same frame drawn whole, drawn in
    // part while the camera stays.
    const Color bg(0.1f, 0.12f, 0.25f, 1);
    Camera* cam = OrthoCamera({0, 0, 0}, &bg);
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 100;
    cam->transform()->setEulerAngles({30, 45, 0});
    cam->transform()->setPosition(-cam->transform()->forward() * 30.0f);
    auto cube = [](const char* name, Vec3 at, Vec3 size, Color c) {
        GameObject* go = CreatePrimitive(PrimitiveType::Cube, name);
        go->transform()->setPosition(at);
        go->transform()->setLocalScale(size);
        go->GetComponent<MeshRenderer>()->setColor(c);
        return go->transform();
    };
    cube("tower", {0, -3, 0}, {2, 6, 2}, Color(0.25f, 0.3f, 0.5f, 1));
    Transform* block = cube("block", {-3, 0.25f, 0}, {2, 0.5f, 2}, Color(0.2f, 0.8f, 0.5f, 1));
    auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::Whole(Texture::Create(Filled(255, 200, 40)), 1.0f);
    sprite->transform()->setPosition({0, 4, 0});
    struct Step {
        const char* what;
        std::function<void()> change;
        bool part;
    };
    const Step steps[] = {
        {"first frame", [] {}, false},
        {"the block slides", [&] { block->setPosition({-2, 0.25f, 0}); }, true},
        {"over the tower, in front of part of it", [&] { block->setPosition({0.5f, 0.25f, 0}); }, true},
        {"and into it", [&] { block->setPosition({0.2f, -0.1f, 0.3f}); }, true},
        {"the tower's colour", [&] { GameObject::Find("tower")->GetComponent<MeshRenderer>()->setColor(Color(0.6f, 0.2f, 0.3f, 1)); }, true},
        {"a cube added", [&] { cube("new", {3, -1, 1}, {1, 1, 1}, Color(0.9f, 0.9f, 0.2f, 1)); }, true},
        {"the sprite moves", [&] { sprite->transform()->setPosition({1, 4, 0}); }, true},
        {"the block slides again", [&] { block->setPosition({2, 0.25f, 0}); }, true},
        {"the camera rises", [&] { cam->transform()->setPosition(cam->transform()->position() + Vec3(0, 0.5f, 0)); }, false},
    };
    for (const Step& st : steps) {
        st.change();
        Frames(1);
        ASSERT_TRUE(Graphics::lastFrameDrawn()) << st.what;
        EXPECT_EQ(Graphics::lastFrameStats().redrawnShare < 1, st.part) << st.what;
        EXPECT_EQ(DifferFromWhole(), 0u) << st.what;
    }
}

TEST_F(FrameCostTest, SmallShaderBuildsDrawAsTheOneForAnyQuad) {
    auto pattern = std::make_shared<Image>(8, 8);  // every texel different, some see-through
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = pattern->at(x, y);
            p[0] = static_cast<uint8_t>(x * 32), p[1] = static_cast<uint8_t>(y * 32), p[2] = 200, p[3] = (x + y) % 5 ? 255 : 0;
        }
    TexturePtr tex = Texture::Create(pattern);
    std::vector<Quad2D> quads;
    auto add = [&](ShapeKind kind, auto&& style) {
        Quad2D q;
        // Off the pixel grid: boxes on it take the solid build (see the next test).
        q.rect = {20.25f + 110 * (quads.size() % 6), 20.25f + 110 * (quads.size() / 6), 90, 70};
        q.style.kind = kind;
        q.color = Color(0.9f, 0.5f, 0.2f, 0.85f);
        style(q);
        quads.push_back(q);
    };
    const ShapeKind kinds[] = {ShapeKind::Rect,    ShapeKind::RoundedRect, ShapeKind::Circle, ShapeKind::Ring,
                               ShapeKind::Polygon, ShapeKind::Star,        ShapeKind::Capsule};
    for (ShapeKind k : kinds) {
        add(k, [](Quad2D& q) { q.style.cornerRadius = 14; q.style.thickness = q.style.kind == ShapeKind::Ring ? 8 : 0; });
        add(k, [&](Quad2D& q) { q.texture = tex; q.style.cornerRadius = 10; });
        add(k, [](Quad2D& q) { q.style.gradient = Gradient::Linear; q.style.gradientAngle = 30; q.style.color2 = Color(0, 0.3f, 1, 1); });
        add(k, [](Quad2D& q) { q.style.gradient = Gradient::Radial; q.style.color2 = Color(0.2f, 1, 0.3f, 1); q.rotation = 20; });
        add(k, [](Quad2D& q) { q.style.fillMethod = FillMethod::Radial360; q.style.fillAmount = 0.6f; q.style.fillOrigin = 2; });
        add(k, [](Quad2D& q) { q.style.fillMethod = FillMethod::Horizontal; q.style.fillAmount = 0.4f; q.style.softness = 6; q.style.grey = true; });
    }
    add(ShapeKind::Rect, [&](Quad2D& q) { q.texture = tex; });  // a plain picture
    add(ShapeKind::Rect, [&](Quad2D& q) { q.texture = tex; q.style.grey = true; q.rotation = 33; });
    add(ShapeKind::Rect, [](Quad2D& q) { q.style.thickness = 5; });
    add(ShapeKind::Rect, [&](Quad2D& q) { q.texture = tex; q.style.gradient = Gradient::Linear; q.style.color2 = Color(0, 0, 1, 1); });
    int source = Draw2D::Get().AddSource([&](Draw2D& d) {
        for (size_t i = 0; i < quads.size(); ++i) {
            if (i % 5 == 4) d.PushClip({quads[i].rect.x + 10, quads[i].rect.y, 50, 60});
            d.Add(quads[i]);
            if (i % 5 == 4) d.PopClip();
        }
    });
    const auto drawn = DrawnByBuildsAndByTheOne();
    const Image &small = drawn.first, &any = drawn.second;
    ASSERT_EQ(small.pixels.size(), any.pixels.size());
    size_t differ = 0, lit = 0;
    for (size_t i = 0; i < small.pixels.size(); ++i) {
        differ += small.pixels[i] != any.pixels[i];
        lit += (i % 4 != 3) && any.pixels[i] != 0;
    }
    EXPECT_EQ(differ, 0u);
    EXPECT_GT(lit, 100000u) << "the quads were drawn";
    Draw2D::Get().RemoveSource(source);
}

TEST_F(FrameCostTest, BoxesOnPixelEdgesCoverWholePixels) {
    // A see-through box of one colour on pixel edges (a dim, a bar), one a quarter pixel off the
    // grid, and a turned one, over an opaque backdrop.
    const Color dim(0.2f, 0.4f, 0.6f, 0.5f);
    int source = Draw2D::Get().AddSource([&](Draw2D& d) {
        d.FillRect({0, 0, 720, 1280}, Color(1, 1, 1, 1));
        d.FillRect({100, 200, 300, 150}, dim);
        d.FillRect({100.25f, 600, 300, 150}, dim);
        Quad2D turned;
        turned.rect = {100, 900, 300, 150};
        turned.rotation = 10;
        turned.color = dim;
        d.Add(turned);
    });
    const auto drawn = DrawnByBuildsAndByTheOne();
    const Image &solid = drawn.first, &any = drawn.second;
    Draw2D::Get().RemoveSource(source);
    ASSERT_EQ(solid.pixels.size(), any.pixels.size());
    // Rows from the top of the picture; the box's logical rectangle counts from the bottom.
    auto inBox = [&](int x, int y) { const int up = solid.height - 1 - y; return x >= 100 && x < 400 && up >= 200 && up < 350; };
    size_t wrongInside = 0, touchedOutside = 0, otherDiffer = 0, cornerDiffer = 0;
    const uint8_t expect[3] = {static_cast<uint8_t>(255 * 0.5f + 0.2f * 255 * 0.5f + 0.5f),
                               static_cast<uint8_t>(255 * 0.5f + 0.4f * 255 * 0.5f + 0.5f),
                               static_cast<uint8_t>(255 * 0.5f + 0.6f * 255 * 0.5f + 0.5f)};
    for (int y = 0; y < solid.height; ++y)
        for (int x = 0; x < solid.width; ++x) {
            const uint8_t *s = solid.at(x, y), *a = any.at(x, y);
            const int up = solid.height - 1 - y;
            const bool box = up >= 100 && up < 450;  // the aligned box's band, away from the others
            for (int c = 0; c < 3; ++c) {
                if (box && inBox(x, y)) wrongInside += std::abs(s[c] - expect[c]) > 1;
                else if (box) touchedOutside += s[c] != 255;
                if (s[c] == a[c]) continue;
                const bool corner = (x == 99 || x == 100 || x == 399 || x == 400) && (up == 199 || up == 200 || up == 349 || up == 350);
                (box && corner ? cornerDiffer : otherDiffer)++;
            }
        }
    EXPECT_EQ(wrongInside, 0u) << "every pixel inside is the colour over the backdrop";
    EXPECT_EQ(touchedOutside, 0u) << "no pixel outside is touched";
    // The shape build smooths the aligned box's corners a little (it tints the pixel diagonally
    // outside each); nothing else differs: the boxes off the grid or turned are drawn by the same
    // build either way.
    EXPECT_EQ(otherDiffer, 0u);
    EXPECT_LE(cornerDiffer, 4u * 4u * 3u);
}

TEST_F(FrameCostTest, BigOpaqueShapesDrawTheirMiddleSolidAndHideWhatLiesBelow) {
    // The frame drawn by the small builds (a big opaque shape of one colour that hides shapes below
    // it drawn solid in its middle, those shapes cut by that middle or left out; any other big
    // shape of one colour, opaque or not, blurred or not, drawn solid in its own middle) against
    // the one build for any quad (every quad drawn whole): the same pixels, on the screen-space
    // list and in a camera's pass. Each solid middle is one quad more, and a shape drawn around a
    // middle is drawn under four scissors: 3 quads more; a shape left out is one fewer.
    auto sameAsWhole = [](const char* what, int expectExtraQuads) {
        Graphics::UseOneQuadShader(true);
        Graphics::DrawFrame();
        const int wholeQuads = Graphics::lastFrameStats().quads;
        Graphics::UseOneQuadShader(false);
        Graphics::DrawFrame();
        const int quads = Graphics::lastFrameStats().quads;
        const auto drawn = DrawnByBuildsAndByTheOne();
        ASSERT_EQ(drawn.first.pixels.size(), drawn.second.pixels.size());
        size_t differ = 0;
        for (size_t i = 0; i < drawn.first.pixels.size(); ++i) differ += drawn.first.pixels[i] != drawn.second.pixels[i];
        EXPECT_EQ(differ, 0u) << what;
        EXPECT_EQ(quads - wholeQuads, expectExtraQuads) << what;
    };
    int source = Draw2D::Get().AddSource([&](Draw2D& d) {
        d.FillRect({0, 0, 720, 1280}, Color(0.9f, 0.9f, 0.9f, 1));
        for (int i = 0; i < 9; ++i) d.Circle({40.0f + 80 * i, 1230}, 40, Color(0.1f * i, 0.3f, 0.9f - 0.1f * i, 0.8f));
        // Below the panel: a shape inside it (left out), one mostly inside it (drawn around its
        // middle), one mostly outside (drawn whole), and a blurred shadow around it.
        d.RoundedRect({120, 200, 200, 150}, 12, Color(0.2f, 0.7f, 0.2f, 0.6f));
        d.RoundedRect({20, 120, 500, 600}, 30, Color(0.9f, 0.6f, 0.1f, 0.8f));
        d.RoundedRect({300, 500, 420, 300}, 30, Color(0.5f, 0.1f, 0.6f, 0.8f));
        Quad2D glow;  // blurred, see-through, beside the panel
        glow.rect = {470.6f, 20.3f, 240, 420};
        glow.style.kind = ShapeKind::RoundedRect;
        glow.style.cornerRadius = 20;
        glow.style.softness = 14;
        glow.color = Color(0.9f, 0.9f, 0.2f, 0.5f);
        d.Add(glow);
        Quad2D shadow;
        shadow.rect = {40, 90, 400, 580};
        shadow.style.kind = ShapeKind::RoundedRect;
        shadow.style.cornerRadius = 24;
        shadow.style.softness = 10;
        shadow.color = Color(0, 0, 0, 0.5f);
        d.Add(shadow);
        d.RoundedRect({30.3f, 60.7f, 420, 620}, 24, Color(0.3f, 0.5f, 0.9f, 1));  // the panel: opaque, off the grid
        // Over it: a see-through big shape and an opaque box off the grid and a capsule (middles of
        // their own), an outline (a hole of its own), a clipped one (a middle of its own, cut to the
        // clip), and shapes that keep the shape build whole: a turned one, a gradient and a small one.
        d.RoundedRect({250.5f, 250.25f, 420, 500}, 60, Color(0.8f, 0.2f, 0.4f, 0.55f));
        d.FillRect({60.4f, 800.6f, 200, 150}, Color(0.1f, 0.8f, 0.3f, 1));
        Quad2D pill;
        pill.rect = {300.2f, 820.9f, 360, 120};
        pill.style.kind = ShapeKind::Capsule;
        pill.color = Color(1, 0.7f, 0.1f, 1);
        d.Add(pill);
        Quad2D ring = pill;
        ring.rect = {40, 1000, 300, 200};
        ring.style.kind = ShapeKind::RoundedRect;
        ring.style.cornerRadius = 20;
        ring.style.thickness = 6;
        d.Add(ring);
        Quad2D turned = ring;
        turned.style.thickness = 0;
        turned.rect = {380, 300, 200, 200};
        turned.rotation = 15;
        d.Add(turned);
        Quad2D shaded = turned;
        shaded.rotation = 0;
        shaded.rect = {460, 1000, 220, 180};
        shaded.style.gradient = Gradient::Linear;
        shaded.style.color2 = Color(0, 0, 0, 1);
        d.Add(shaded);
        d.PushClip({0, 1220, 720, 60});
        d.RoundedRect({100, 1150, 500, 120}, 16, Color(0.4f, 0.4f, 0.1f, 1));
        d.PopClip();
        d.RoundedRect({600, 500, 40, 40}, 8, Color(0, 0, 0, 1));
        // Round ones: a big see-through blurred ellipse (a middle), a ring (a hole), a ring too
        // thick to have one and a small circle (whole).
        Quad2D disc;
        disc.rect = {380.4f, 560.2f, 300, 260};
        disc.style.kind = ShapeKind::Circle;
        disc.style.softness = 16;
        disc.color = Color(0.2f, 0.4f, 1, 0.6f);
        d.Add(disc);
        Quad2D band = disc;
        band.style.kind = ShapeKind::Ring;
        band.style.softness = 0;
        band.style.thickness = 14;
        band.rect = {80.7f, 330.1f, 340, 340};
        d.Add(band);
        band.style.thickness = 150;
        band.rect = {420, 80, 280, 280};
        d.Add(band);
        d.Circle({660, 700}, 50, Color(1, 1, 1, 0.7f));
    });
    // The panel's middle (+1, and its shape under four scissors: +3); below it one shape left
    // out (-1) and two drawn around it (the big one, the shadow: +3 each). Middles of their own
    // (+4 each): the shape mostly outside the panel, the blurred one beside it, the see-through
    // one, the box, the capsule, the clipped one and the ellipse over it; holes (+3 each): the
    // outline, the ring.
    sameAsWhole("the screen-space list", 4 + 2 * 3 - 1 + 7 * 4 + 2 * 3);
    Draw2D::Get().RemoveSource(source);

    // A playing field seen by an orthographic camera, from inside it and at its edge: a blurred
    // shadow, a rim and the floor, all wider than the view, then dots on the floor.
    Camera* cam = OrthoCamera({0.3f, 0.2f, -10});
    struct Field : Renderer {
        void Collect(RenderQueue& q, const Camera&) override {
            auto box = [&](float cx, float cy, float w, float h, Color c, float corner, float softness) {
                ShapeStyle st;
                st.kind = ShapeKind::RoundedRect;
                st.cornerRadius = corner;
                st.softness = softness;
                AddShape(q, *this, st, c, cx, cy, w, h);
            };
            box(0, -0.35f, 41.2f, 41.2f, Color(0, 0, 0, 0.4f), 1.6f, 1.2f);
            box(0, 0, 41, 41, Color(0.3f, 0.3f, 0.5f, 1), 1.4f, 0);
            box(0, 0, 40, 40, Color(0.15f, 0.2f, 0.25f, 1), 1, 0);
            ShapeStyle dot;
            dot.kind = ShapeKind::Circle;
            for (int x = -4; x <= 4; ++x) AddShape(q, *this, dot, Color(0.5f, 0.6f, 0.7f, 1), x * 1.5f, 0.5f, 0.3f, 0.3f);
        }
    };
    GameObject::Create("field")->AddComponent<Field>();
    // Inside: the floor's middle covers the view, so the clear takes the floor's colour and none
    // of the three is drawn (three fewer).
    sameAsWhole("a camera's pass inside the field", -3);
    // At the right edge: each of the three is drawn right of the floor's middle only.
    cam->transform()->setPosition({17, 0.2f, -10});
    sameAsWhole("a camera's pass at the field's edge", 1);
}

TEST_F(FrameCostTest, QuadsAndPicturesOfNoAlphaAreNotDrawn) {
    // A touch area (a big circle of no alpha), a picture tinted to no alpha, a gradient faded out
    // and a camera's sprite of no alpha change no pixel and are not drawn.
    const Color bg(0.1f, 0.2f, 0.3f, 1);
    OrthoCamera({0, 0, -10}, &bg);
    TexturePtr tex = Texture::Create(Filled(250, 250, 250));
    auto* sr = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Whole(tex, 1);  // 4 x 4 world units
    sr->setColor(Color(1, 1, 1, 0));
    float touchAlpha = 0;
    int source = Draw2D::Get().AddSource([&](Draw2D& d) {
        d.Circle({360, 640}, 300, Color(0, 0, 0, touchAlpha));
        d.Image({100, 100, 200, 200}, tex, Color(1, 1, 1, 0));
        Quad2D fade;
        fade.rect = {400, 100, 200, 200};
        fade.color = Color(1, 0, 0, 0);
        fade.style.gradient = Gradient::Linear;
        fade.style.color2 = Color(0, 0, 1, 1);
        d.Add(fade);
    });
    const std::array<int, 3> clear{26, 51, 76};
    Frames(1);
    EXPECT_EQ(Graphics::lastFrameStats().quads, 0);
    EXPECT_EQ(Pixel(360, 640), clear) << "under the touch area and the sprite";
    EXPECT_EQ(Pixel(200, 200), clear) << "under the picture";
    EXPECT_EQ(Pixel(500, 200), clear) << "under the gradient";
    sr->setColor(Color(1, 1, 1, 1));
    Frames(1);
    EXPECT_EQ(Graphics::lastFrameStats().quads, 1) << "the sprite shown";
    EXPECT_EQ(Pixel(360, 640), (std::array<int, 3>{250, 250, 250}));
    touchAlpha = 0.5f;
    Frames(1);
    EXPECT_GE(Graphics::lastFrameStats().quads, 2) << "the circle shown";
    EXPECT_EQ(Pixel(360, 640), (std::array<int, 3>{125, 125, 125}));
    Draw2D::Get().RemoveSource(source);
}

TEST_F(FrameCostTest, AFadeOverAStillScreenDrawsOnlyTheFadeOverTheBaseLayer) {
    // A still screen of many items under a fader's cover whose alpha changes every frame.
    float alpha = 0.1f;
    int source = Draw2D::Get().AddSource([&](Draw2D& d) {
        d.FillRect({0, 0, 720, 1280}, Color(0.9f, 0.8f, 0.2f, 1));
        for (int i = 0; i < 12; ++i) d.Circle({60.0f + 50 * i, 200.0f + 80 * i}, 40, Color(0.1f, 0.5f, 0.9f, 0.8f));
        d.FillRect({0, 0, 720, 1280}, Color(0.05f, 0.05f, 0.1f, alpha));
    });
    Frames(1);
    for (int frame = 0; frame < 6; ++frame) {
        alpha += 0.12f;
        Frames(1);
        ASSERT_TRUE(Graphics::lastFrameDrawn()) << frame;
        const Graphics::Stats stats = Graphics::lastFrameStats();
        // The base layer is made once the same items have led two frames running; then each
        // frame is a copy of it and the cover.
        if (frame > 0) {
            EXPECT_TRUE(stats.overBase) << frame;
            EXPECT_EQ(stats.baseQuads, 13) << frame;
        }
        if (frame > 1) {
            EXPECT_EQ(stats.drawCalls, 1) << frame << ": the cover alone";
        }
        EXPECT_EQ(DifferFromWhole(), 0u) << frame;
    }
    Draw2D::Get().RemoveSource(source);
}

TEST_F(FrameCostTest, FrameReportCountsFramesPerSceneWithTheirCosts) {
    testing_support::TempDir tmp;
    const std::string path = (tmp.path / "frame_report.json").string();
    ASSERT_TRUE(FrameReport::Start(path));
    world().RegisterScene("First", [] {
        auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
        cam->transform()->setPosition({0, 0, -10});
    });
    world().RegisterScene("Second", [] {});
    world().LoadScene("First");
    Frames(5);
    world().LoadScene("Second");
    Frames(3);
    FrameReport::Stop();
    EXPECT_FALSE(world().timing());

    std::ifstream in(path);
    nlohmann::json j = nlohmann::json::parse(in);
    ASSERT_EQ(j["scenes"].size(), 2u);
    const auto& first = j["scenes"][0];
    EXPECT_EQ(first["scene"], "First");
    EXPECT_EQ(first["frames"], 5);
    EXPECT_EQ(first["framesDrawn"], 1) << "one drawn, four unchanged";
    EXPECT_GE(first["drawCalls"]["max"].get<int>(), 0);
    for (const char* phase : {"input", "fixedSteps", "update", "routines", "tweens", "lateUpdate", "drawSubmission", "endOfFrame"})
        EXPECT_GE(first["engineCpuMs"][phase].get<double>(), 0) << phase;
    EXPECT_GT(first["engineCpuMs"]["total"].get<double>(), 0);
    EXPECT_GT(first["peakMemoryMB"].get<double>(), 1);
    EXPECT_EQ(first["redrawnShare"], 1) << "its one drawn frame was drawn whole";
    EXPECT_GT(first["wallMs"]["mean"].get<double>(), 0);
    EXPECT_GT(first["wallMs"]["drawnMean"].get<double>(), 0);
    EXPECT_GE(first["wallMs"]["drawnMax"].get<double>(), first["wallMs"]["drawnMean"].get<double>());
    EXPECT_EQ(first["labelPages"]["layouts"], 0) << "no label drawn";
    // The real time between frames, and the rate it makes.
    const double median = first["intervalMs"]["median"].get<double>(), mean = first["intervalMs"]["mean"].get<double>();
    EXPECT_GT(median, 0);
    EXPECT_GE(mean, 0.01);
    EXPECT_NEAR(first["fps"].get<double>(), 1000 / mean, 1000 / mean * 0.05);  // the mean is rounded to 1 us
    // The software rasteriser of the offscreen driver says how many threads drew.
    ASSERT_TRUE(j["rasterThreads"].is_object());
    EXPECT_GE(j["rasterThreads"]["count"].get<int>(), 0);
    EXPECT_EQ(j["scenes"][1]["scene"], "Second");
    EXPECT_EQ(j["scenes"][1]["frames"], 3);
}

TEST_F(FrameCostTest, WhatAnOpaquePanelHidesIsLeftOutAndItsChangesDrawNothing) {
    // On the screen-space list: pictures and boxes wholly under an opaque panel (over a backdrop
    // of one colour that covers the screen), and above the panel a moving circle.
    TexturePtr tex = Texture::Create(Filled(40, 200, 90));
    int hidden = 0, shown = 0;
    int source = Draw2D::Get().AddSource([&](Draw2D& d) {
        d.FillRect({0, 0, 720, 1280}, Color(0.3f, 0.3f, 0.3f, 1));
        for (int i = 0; i < 12; ++i) d.Image({100.0f + 40 * i + hidden, 400, 30, 30}, tex, Color::White());
        for (int i = 0; i < 6; ++i) d.FillRect({120.0f + 60 * i, 600.0f + hidden, 40, 40}, Color(0.8f, 0.2f, 0.2f, 1));
        d.RoundedRect({60, 300, 600, 500}, 24, Color(0.2f, 0.3f, 0.5f, 1));
        d.Circle({360.0f + shown, 1000}, 60, Color(1, 1, 1, 0.8f));
    });
    // The same picture as every quad drawn whole, with the 18 hidden ones left out.
    Graphics::UseOneQuadShader(true);
    Graphics::DrawFrame();
    const int every = Graphics::lastFrameStats().quads;
    Graphics::UseOneQuadShader(false);
    Graphics::DrawFrame();
    EXPECT_LE(Graphics::lastFrameStats().quads, every - 18 + 8) << "18 left out, a few middles and cuts added";
    const auto drawn = DrawnByBuildsAndByTheOne();
    EXPECT_EQ(drawn.first.pixels, drawn.second.pixels);
    // They move under the panel: nothing seen changes, nothing is drawn.
    for (hidden = 1; hidden <= 3; ++hidden) {
        Frames(1);
        EXPECT_FALSE(Graphics::lastFrameDrawn()) << hidden;
    }
    // The circle above moves: only around it, the same as drawn whole.
    shown = 5;
    Frames(1);
    ASSERT_TRUE(Graphics::lastFrameDrawn());
    EXPECT_LT(Graphics::lastFrameStats().redrawnShare, 0.05);
    EXPECT_EQ(DifferFromWhole(), 0u);
    Draw2D::Get().RemoveSource(source);
}

TEST_F(FrameCostTest, ACamerasChangesUnderAFullScreenPanelDrawNothing) {
    // A camera's sprite moves under a panel over the whole screen (a shop over a game).
    const Color bg(0.1f, 0.1f, 0.3f, 1);
    OrthoCamera({0, 0, -10}, &bg);
    auto* sr = GameObject::Create("mover")->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Whole(Texture::Create(Filled(200, 120, 40)), 0.1f);
    bool panel = true;
    int source = Draw2D::Get().AddSource([&](Draw2D& d) {
        if (panel) d.FillRect({0, 0, 720, 1280}, Color(0.2f, 0.25f, 0.3f, 1));
        d.Circle({360, 640}, 50, Color(1, 1, 1, 1));
    });
    Frames(1);
    for (int i = 1; i <= 3; ++i) {
        sr->transform()->setPosition({0.5f * i, 0.3f * i, 0});
        Frames(1);
        EXPECT_FALSE(Graphics::lastFrameDrawn()) << i;
    }
    panel = false;  // the panel goes: the sprite shows where it is now
    Frames(1);
    ASSERT_TRUE(Graphics::lastFrameDrawn());
    EXPECT_EQ(DifferFromWhole(), 0u);
    Draw2D::Get().RemoveSource(source);
}

TEST_F(FrameCostTest, ACameraUnderOpaqueBarsAlongTheScreensEdgesShowsWhatItShowsDrawnWhole) {
    // Dots all over a camera's view, moving; on the screen-space list an opaque banner across the
    // foot of the screen, a see-through bar above it and an opaque strip down the right edge (the
    // camera is not drawn under the banner and the strip), a circle over the banner's edge.
    const Color bg(0.1f, 0.15f, 0.2f, 1);
    OrthoCamera({0, 0, -10}, &bg);
    float shift = 0;
    struct Dots : Renderer {
        float* shift = nullptr;
        void Collect(RenderQueue& q, const Camera&) override {
            ShapeStyle dot;
            dot.kind = ShapeKind::Circle;
            for (int x = -4; x <= 4; ++x)
                for (int y = -7; y <= 7; ++y)
                    AddShape(q, *this, dot, Color(0.9f, 0.6f, 0.3f, 0.9f), x * 0.8f + *shift, y * 0.85f + *shift * 0.5f, 0.5f, 0.5f);
        }
    };
    GameObject::Create("dots")->AddComponent<Dots>()->shift = &shift;
    int source = Draw2D::Get().AddSource([&](Draw2D& d) {
        d.FillRect({0, 0, 720, 110}, Color(0.15f, 0.15f, 0.3f, 1));
        d.FillRect({0, 110, 720, 6}, Color(0.3f, 0.5f, 1, 0.6f));
        d.FillRect({660, 0, 60, 1280}, Color(0.2f, 0.2f, 0.2f, 1));
        d.Circle({360, 110}, 40, Color(1, 1, 1, 0.8f));
    });
    const auto drawn = DrawnByBuildsAndByTheOne();
    EXPECT_EQ(drawn.first.pixels, drawn.second.pixels) << "drawn whole";
    for (float s : {0.05f, 0.1f, 2.0f}) {  // in part where little moved, whole where much did
        shift = s;
        Frames(1);
        ASSERT_TRUE(Graphics::lastFrameDrawn()) << s;
        EXPECT_EQ(DifferFromWhole(), 0u) << s;
    }
    Draw2D::Get().RemoveSource(source);
}

TEST_F(FrameCostTest, AViewScrolledByWholePixelsIsCopiedAndOnlyWhatCameInIsDrawn) {
    // A list cut to its view over the view's see-through back and a backdrop of one colour, a
    // label above the view beside it: the list's content moves by whole pixels, then by half a
    // pixel. The copied frames show what a whole drawing shows, but for the rounding of a few edge
    // pixels' colours drawn at the content's old place.
    TexturePtr tex = Texture::Create(Filled(230, 230, 230));
    float offset = 0;
    int source = Draw2D::Get().AddSource([&](Draw2D& d) {
        d.FillRect({0, 0, 720, 1280}, Color(0.1f, 0.12f, 0.2f, 1));
        d.RoundedRect({60, 200, 600, 800}, 20, Color(0, 0, 0, 0.2f));
        d.PushClip({60, 200, 600, 800});
        for (int i = 0; i < 40; ++i) {
            const float x = 80.0f + 140 * (i % 4), y = 220.0f + 150 * (i / 4) + offset;
            d.RoundedRect({x, y, 120, 120}, 16, Color(0.9f, 0.5f + 0.01f * i, 0.2f, 0.7f));
            d.Image({x + 40, y + 40, 40, 40}, tex, Color::White());
        }
        d.PopClip();
        d.Image({60, 1010, 200, 40}, tex, Color::White());
    });
    Frames(1);
    const double view = 600.0 * 800 / (720.0 * 1280);
    struct Step {
        float offset;
        bool shifted;
    };
    for (Step st : {Step{-7, true}, Step{-14, true}, Step{-10, true}, Step{-50, true}, Step{-49.5f, false}}) {
        offset = st.offset;
        Frames(1);
        ASSERT_TRUE(Graphics::lastFrameDrawn()) << st.offset;
        const Graphics::Stats stats = Graphics::lastFrameStats();
        EXPECT_EQ(stats.shifted, st.shifted) << st.offset;
        const auto [differ, most] = DifferenceFromWhole();
        if (st.shifted) {
            EXPECT_LT(stats.redrawnShare, view / 2) << st.offset;
            EXPECT_LE(most, 4) << st.offset;
            EXPECT_LT(differ, 720u * 1280 * 4 / 200) << st.offset;
        } else {
            EXPECT_EQ(differ, 0u) << st.offset;
        }
    }
    Draw2D::Get().RemoveSource(source);
}

}  // namespace
