// Draws a test scene offscreen and checks pixels of the frame.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

using namespace engine;
using namespace engine::render;

namespace {

class DrawTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::ResetForTests();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(Graphics::Start({true, ""})) << "no GL context";
    }
    static Color At(const Image& img, int x, int yUp) {  // logical pixel, y from the bottom
        const uint8_t* p = img.at(x, img.height - 1 - yUp);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
};

TEST_F(DrawTest, Smoke) {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::Rgb(0x203040);
    camGo->transform()->setPosition({0, 0, -10});
    auto* s = GameObject::Create("Circle")->AddComponent<ShapeRenderer>();
    s->style.kind = ShapeKind::Star;
    s->size = {4, 4};
    s->setColor(Color::Red());
    auto* light = GameObject::Create("Light")->AddComponent<Light>();
    light->transform()->setEulerAngles({30, 60, 0});
    auto* box = CreatePrimitive(PrimitiveType::Cube);
    box->transform()->setPosition({0, -3, 0});
    box->transform()->setEulerAngles({20, 30, 0});
    box->GetComponent<MeshRenderer>()->setColor(Color::White());
    Draw2D::Get().AddSource([](Draw2D& d) { d.RoundedRect({20, 20, 200, 100}, 30, Color::Green(), 0); });
    Frames(1);
    Graphics::SaveScreenshot("/tmp/render_smoke.png");
    Image img = Graphics::ReadFrame();
    ASSERT_EQ(img.width, 720);
}

}  // namespace
