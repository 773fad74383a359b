// Pictures on cubes and quads through a material's texture: each face shows the whole picture
// upright as seen from outside; faces turned away are not drawn. Drawn offscreen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Shots.h"
#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

using namespace engine;
using namespace engine::render;

namespace {

class MeshTextureTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::ResetForTests();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(Graphics::Start({true, ""})) << "no GL context";
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->setPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 6.4f;  // 100 logical pixels a unit
        camera->backgroundColor = Color::Black();
    }
    void TearDown() override {
        Screen::ResetForTests();
        EngineTest::TearDown();
    }
    // Four quarters: red top-left, green top-right, blue bottom-left, white bottom-right.
    static TexturePtr Quarters() {
        auto img = std::make_shared<Image>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                uint8_t* p = img->at(x, y);  // row 0 is the top
                const bool top = y < 2, left = x < 2;
                p[0] = (top && left) || (!top && !left) ? 255 : 0;
                p[1] = (top && !left) || (!top && !left) ? 255 : 0;
                p[2] = (!top) ? 255 : 0;
                p[3] = 255;
            }
        auto t = Texture::Create(img);
        t->filter = TextureFilter::Nearest;
        return t;
    }
    static Vec3 At(const Image& img, Vec2 logical) {  // y up from the bottom, logical pixels
        const float k = static_cast<float>(img.width) / Screen::width();
        const uint8_t* p = img.at(static_cast<int>(logical.x * k), img.height - 1 - static_cast<int>(logical.y * k));
        return {p[0], p[1], p[2]};
    }
    Camera* camera = nullptr;
};

TEST_F(MeshTextureTest, ACubeShowsItsPictureUprightOnTheFacesTowardsTheCamera) {
    auto look = Material::Create();
    look->texture = Quarters();
    auto* cube = CreatePrimitive(PrimitiveType::Cube);
    cube->transform()->setLocalScale({2, 2, 2});
    auto* r = cube->GetComponent<MeshRenderer>();
    r->lit = false;
    r->sharedMaterial = look;

    // Only the face towards the camera is collected.
    RenderQueue q;
    q.Begin({0, 0, -10}, {0, 0, 1}, true);
    r->Collect(q, *camera);
    ASSERT_EQ(q.entries.size(), 1u);
    EXPECT_TRUE(q.triangles.empty() && q.opaqueTriangles.empty());

    Frames(1);
    ASSERT_TRUE(testing_support::SaveShot("mesh_texture.png"));
    Image img = Graphics::ReadFrame();
    // The cube spans 260..460 x 540..740 on the screen.
    const Vec3 red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    EXPECT_EQ(At(img, {300, 700}), red);
    EXPECT_EQ(At(img, {420, 700}), green);
    EXPECT_EQ(At(img, {300, 580}), blue);
    EXPECT_EQ(At(img, {420, 580}), white);
    EXPECT_EQ(At(img, {200, 640}), Vec3(0));  // outside

    // Turned a quarter about y, its -x face comes round to the front, upright too.
    cube->transform()->setLocalEulerAngles({0, 90, 0});
    Frames(1);
    img = Graphics::ReadFrame();
    EXPECT_EQ(At(img, {300, 700}), red);
    EXPECT_EQ(At(img, {420, 580}), white);

    // A sphere ignores the picture and is drawn in its colour.
    r->mesh = PrimitiveType::Sphere;
    look->setColor(Color::Green());
    Frames(1);
    img = Graphics::ReadFrame();
    EXPECT_EQ(At(img, {360, 640}), green);
}

TEST_F(MeshTextureTest, SeenFromAboveInPerspectiveThreeLitFacesShow) {
    camera->orthographic = false;
    camera->transform()->setPosition({0, 4, -6});
    camera->transform()->setLocalEulerAngles({35, 0, 0});
    auto* lightGo = GameObject::Create("Light");
    lightGo->transform()->setLocalEulerAngles({50, -30, 0});
    lightGo->AddComponent<Light>();
    auto look = Material::Create();
    look->texture = Quarters();
    auto* cube = CreatePrimitive(PrimitiveType::Cube);
    cube->transform()->setLocalScale({2, 2, 2});
    cube->transform()->setLocalEulerAngles({0, 30, 0});
    cube->GetComponent<MeshRenderer>()->sharedMaterial = look;
    RenderQueue q;
    q.Begin(camera->transform()->position(), camera->transform()->forward(), false);
    cube->GetComponent<MeshRenderer>()->Collect(q, *camera);
    EXPECT_EQ(q.entries.size(), 3u);  // top, front and one side
    Frames(1);
    ASSERT_TRUE(testing_support::SaveShot("mesh_texture_3d.png"));
}

}  // namespace
