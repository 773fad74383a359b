// What lies wholly outside a camera's view is left out before it is laid out and submitted;
// what reaches into the view, by a corner, turned, or through its drawn pose, is drawn.
#include <gtest/gtest.h>

#include <string>

#include "GraphicsFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

using namespace engine;
using namespace engine::render;

namespace {

class CullingTest : public testing_support::GraphicsTest {
protected:
    // A 1 x 1 shape at `at`, turned `degrees`, under `parent`.
    ShapeRenderer* Shape(Vec3 at, float degrees = 0, Transform* parent = nullptr) {
        auto* go = GameObject::Create("Shape", parent);
        go->transform()->setLocalPosition(at);
        go->transform()->setLocalEulerAngles({0, 0, degrees});
        auto* s = go->AddComponent<ShapeRenderer>();
        s->size = {1, 1};
        return s;
    }
    static int Quads() {
        Graphics::DrawFrame();
        return Graphics::lastFrameStats().quads;
    }
};

TEST_F(CullingTest, OnlyWhatReachesIntoTheViewIsSubmitted) {
    for (bool perspective : {false, true}) {
        SCOPED_TRACE(perspective ? "perspective" : "orthographic");
        World::Reset();
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->transform()->setPosition({0, 0, -10});
        cam->orthographic = !perspective;
        cam->orthographicSize = 6.4f;   // 7.2 x 12.8 units at 720 x 1280
        cam->fieldOfView = 65.2f;       // about the same height at depth 10
        Frames(1);
        const int empty = Quads();
        // Inside, a corner just inside each edge, a turned one whose corner reaches in, and far off.
        Shape({0, 0, 0});
        Shape({3.9f, 0, 0});
        Shape({-3.9f, 6.7f, 0});
        Shape({4.25f, -6.7f, 0}, 45);  // its corner, 0.71 from its centre, reaches 0.36 in
        for (int i = 0; i < 200; ++i) Shape({0, -20.0f - i, 0});
        for (int i = 0; i < 50; ++i) Shape({30.0f + i, 0, 0});
        Shape({0, 0, -20});            // behind the camera
        EXPECT_EQ(Quads() - empty, 4);
        // A far child of something that moves into the view comes with it.
        auto* holder = GameObject::Create("Holder");
        Shape({0, 0, 0}, 0, holder->transform());
        holder->transform()->setPosition({0, 100, 0});
        EXPECT_EQ(Quads() - empty, 4);
        holder->transform()->setPosition({1, 1, 0});
        EXPECT_EQ(Quads() - empty, 5);
    }
}

TEST_F(CullingTest, RenderersWithoutAFixedExtentAndTextsNotYetDrawnAreDrawn) {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->transform()->setPosition({0, 0, -10});
    cam->orthographicSize = 6.4f;
    Frames(1);
    const int empty = Quads();
    auto* go = GameObject::Create("Label");
    go->transform()->setPosition({2, 0, 0});
    auto* label = go->AddComponent<TextRenderer>();
    label->text = "42";
    EXPECT_EQ(Quads() - empty, 1);
    // Once drawn, its size is known: moved off, it is left out, and drawn again once it reaches in.
    go->transform()->setPosition({2, 50, 0});
    EXPECT_EQ(Quads() - empty, 0);
    go->transform()->setPosition({2, 6.5f, 0});  // the lower half of "42" reaches in
    EXPECT_EQ(Quads() - empty, 1);
    // Just right of the view, "42" is left out; a longer text there reaches in and is drawn.
    go->transform()->setPosition({4.5f, 0, 0});
    EXPECT_EQ(Quads() - empty, 0);
    label->text = "a much longer label";
    EXPECT_EQ(Quads() - empty, 1);
}

TEST_F(CullingTest, ACameraUnderAnOpaquePanelOverTheWholeScreenIsLeftOutUntilThePanelGoes) {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->transform()->setPosition({0, 0, -10});
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = Color(0, 0, 0, 1);
    ShapeRenderer* shape = Shape({0, 0, 0});
    shape->size = {2, 2};
    shape->setColor(Color(1, 0, 0, 1));
    auto centre = [] {
        const Image frame = Graphics::ReadFrame();
        const uint8_t* p = frame.at(frame.width / 2, frame.height / 2);
        return std::string{char(p[0]), char(p[1]), char(p[2])};
    };
    const std::string red{char(255), 0, 0}, blue{0, 0, char(255)};
    Frames(1);
    ASSERT_EQ(centre(), red);
    // The panel, and panels that let the camera show: one a unit short of the screen's edge, one
    // see-through. Each frame drawn as it came is the frame drawn whole; where the camera is
    // hidden, the frame drawn whole draws the panel's quads alone, the shape's quad with them or not.
    struct Case {
        const char* what;
        Rect rect;
        float alpha;
        bool shows;
    };
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    for (const Case& c : {Case{"short of the top", {0, 0, w, h - 1}, 1, true}, Case{"see-through", {0, 0, w, h}, 0.5f, true},
                          Case{"whole and opaque", {-10, -10, w + 20, h + 20}, 1, false}}) {
        SCOPED_TRACE(c.what);
        const int source = Draw2D::Get().AddSource([&](Draw2D& d) { d.FillRect(c.rect, Color(0, 0, 1, c.alpha)); });
        int quads[2] = {};
        for (bool on : {false, true}) {
            shape->setEnabled(on);
            for (float x : {0.0f, 1.5f}) {
                shape->transform()->setPosition({x, 0, 0});
                Frames(1);
                EXPECT_EQ(Graphics::lastFrameStats().camerasHidden, !c.shows);
                EXPECT_EQ(DifferFromWhole(), 0u);
                quads[on] = Graphics::lastFrameStats().quads;
            }
        }
        EXPECT_EQ(quads[1] != quads[0], c.shows) << quads[0] << " " << quads[1];
        if (!c.shows) EXPECT_EQ(centre(), blue);
        // Gone, the panel leaves the camera's picture as it is now, whole.
        Draw2D::Get().RemoveSource(source);
        shape->transform()->setPosition({0, 0, 0});
        Frames(1);
        EXPECT_FALSE(Graphics::lastFrameStats().camerasHidden);
        EXPECT_EQ(centre(), red);
        EXPECT_EQ(DifferFromWhole(), 0u);
    }
}

}  // namespace
