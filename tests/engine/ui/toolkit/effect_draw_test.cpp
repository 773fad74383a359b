// An effect held by a toolkit graph draws at the graph's place in the toolkit's order: over the
// window that holds it, under a window shown above. Drawn offscreen; pixels checked.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Shots.h"
#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/toolkit/Toolkit.h"

using namespace engine;
using namespace engine::toolkit;

namespace {

class PlainWindow : public Window {
public:
    explicit PlainWindow(Color c, float x, float y) : colour_(c), x_(x), y_(y) {}
    std::shared_ptr<Graph> holder;

protected:
    void OnInit() override {
        auto pane = std::make_shared<Pane>();
        pane->SetSize(300, 300);
        auto bg = std::make_shared<Graph>();
        bg->DrawRect(300, 300, 0, Color::Clear(), colour_);
        pane->AddChild(bg);
        holder = std::make_shared<Graph>();  // an empty holder in the middle of the pane
        holder->SetSize(100, 100);
        holder->SetXY(100, 100);
        pane->AddChild(holder);
        SetContentPane(pane);
        SetXY(x_, y_);
    }

private:
    Color colour_;
    float x_, y_;
};

class EffectDrawTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        render::Screen::ResetForTests();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(render::Graphics::Start({true, ""})) << "no GL context";
        toolkit::Init();
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->setPosition({0, 0, -10});
        cam->AddComponent<render::Camera>()->orthographicSize = 6.4f;
    }
    void TearDown() override {
        Root::ResetForTests();
        render::Screen::ResetForTests();
        EngineTest::TearDown();
    }
    static Vec3 Pixel(const render::Image& img, float x, float yDown) {
        const uint8_t* p = img.at(static_cast<int>(x), static_cast<int>(yDown));
        return {p[0], p[1], p[2]};
    }
};

TEST_F(EffectDrawTest, AHeldEffectDrawsOverItsWindowAndUnderTheNextOne) {
    auto lower = std::make_shared<PlainWindow>(Color::Blue(), 100, 100);
    lower->Show();
    auto* effect = GameObject::Create("Effect");
    auto* shape = effect->AddComponent<render::ShapeRenderer>();
    shape->style.kind = render::ShapeKind::Circle;
    shape->size = {1.2f, 1.2f};  // 120 logical pixels across
    shape->setColor(Color::Red());
    lower->holder->SetNativeObject(effect);
    Frames(2);
    EXPECT_TRUE(render::Renderer::All().empty());  // the cameras leave it to the graph

    render::Image img = render::Graphics::ReadFrame();
    const float k = static_cast<float>(img.width) / render::Screen::width();
    // The holder's centre (root 250, 250) is red over the blue pane; the pane's corner stays blue.
    EXPECT_GT(Pixel(img, 250 * k, 250 * k).x, 200);
    EXPECT_LT(Pixel(img, 250 * k, 250 * k).z, 60);
    EXPECT_GT(Pixel(img, 120 * k, 120 * k).z, 200);

    // A window shown above, over the holder's right half, covers the effect there.
    auto upper = std::make_shared<PlainWindow>(Color::Green(), 260, 100);
    upper->Show();
    Frames(2);
    ASSERT_TRUE(testing_support::SaveShot("toolkit_effect.png"));
    img = render::Graphics::ReadFrame();
    EXPECT_GT(Pixel(img, 230 * k, 250 * k).x, 200);  // left of the upper window: still red
    EXPECT_GT(Pixel(img, 290 * k, 250 * k).y, 200);  // under the upper window: green
    EXPECT_LT(Pixel(img, 290 * k, 250 * k).x, 60);

    // Let go of, the effect goes back to the cameras.
    lower->holder->SetNativeObject(nullptr);
    EXPECT_EQ(render::Renderer::All().size(), 1u);
}

}  // namespace
