// World bounds of sprite, shape, mesh and text renderers: what a game reads to size and cut its
// pieces. No window needed.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

using namespace engine;
using namespace engine::render;

namespace {

using BoundsTest = testing_support::EngineTest;

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(BoundsTest, FlatRenderersFollowSizePivotAndTheWholeTransform) {
    // A 200 x 100 pixel sprite at 100 pixels a unit with its pivot at the bottom-left, and a
    // 4 x 1 shape pivoted at its centre, each under a parent that moves and scales.
    auto* parent = GameObject::Create("Parent")->transform();
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalScale({2, 2, 1});

    auto* spriteGo = GameObject::Create("Sprite", parent);
    auto* sprite = spriteGo->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::Whole(Texture::Create(std::make_shared<Image>(200, 100)));
    sprite->sprite.pivot = {0, 0};
    spriteGo->transform()->setLocalPosition({1, 1, 0});
    ExpectNear(sprite->bounds().min(), {12, 2, 0});
    ExpectNear(sprite->bounds().max(), {16, 4, 0});

    auto* shapeGo = GameObject::Create("Shape", parent);
    auto* shape = shapeGo->AddComponent<ShapeRenderer>();
    shape->size = {4, 1};
    ExpectNear(shape->bounds().center, {10, 0, 0});
    ExpectNear(shape->bounds().size(), {8, 2, 0});
    shape->size = {2, 1};  // the tower's cut: a narrower block reads narrower at once
    ExpectNear(shape->bounds().size(), {4, 2, 0});

    // A quarter turn swaps width and height; an eighth turn grows the box around the corners.
    shapeGo->transform()->setLocalEulerAngles({0, 0, 90});
    ExpectNear(shape->bounds().size(), {2, 4, 0});
    shapeGo->transform()->setLocalEulerAngles({0, 0, 45});
    const float d = 3 * std::sqrt(2.0f);
    ExpectNear(shape->bounds().size(), {d, d, 0});

    SpriteRenderer empty;  // no picture yet: nothing to measure
    EXPECT_EQ(empty.localBounds(), Bounds{});
}

TEST_F(BoundsTest, MeshesHaveTheirPrimitivesUnitSizes) {
    const std::pair<PrimitiveType, Vec3> cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}},
        {PrimitiveType::Sphere, {1, 1, 1}},
        {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const auto& [type, size] : cases) {
        auto* go = CreatePrimitive(type);
        go->transform()->setLocalPosition({0, 3, -2});
        go->transform()->setLocalScale({2, 0.5f, 3});
        const Bounds b = go->GetComponent<MeshRenderer>()->bounds();
        ExpectNear(b.center, {0, 3, -2});
        ExpectNear(b.size(), size * Vec3(2, 0.5f, 3));
    }
}

TEST_F(BoundsTest, TextBoundsAreTheDrawnPictureAndFollowTheText) {
    auto* go = GameObject::Create("Label");
    auto* label = go->AddComponent<TextRenderer>();
    EXPECT_EQ(label->localBounds(), Bounds{});  // no text
    label->text = "12";
    label->style.size = 40;
    label->pixelsPerUnit = 100;
    label->pivot = {0.5f, 0};
    const Bounds two = label->bounds();
    EXPECT_GT(two.size().x, 0.1f);
    EXPECT_LT(two.size().x, 0.8f);
    EXPECT_NEAR(two.center.x, 0, 1e-4f);  // centred on x, standing on the origin
    EXPECT_NEAR(two.min().y, 0, 1e-4f);
    label->text = "1234";
    const float four = label->bounds().size().x;
    EXPECT_GT(four, two.size().x * 1.6f);
    label->style.scale = 2;  // sharper picture, same world size
    EXPECT_NEAR(label->bounds().size().x, four, 0.02f);
    go->transform()->setLocalScale({3, 3, 1});
    EXPECT_NEAR(label->bounds().size().x, 3 * four, 0.06f);
}

TEST(BoundsMath, EncapsulateContainsIntersect) {
    Bounds b = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(b.Contains({1, 0.5f, 0}));
    EXPECT_FALSE(b.Contains({1.01f, 0.5f, 0}));
    b.Encapsulate({-1, 2, 0});
    EXPECT_EQ(b.min(), Vec3(-1, 0, 0));
    EXPECT_EQ(b.max(), Vec3(1, 2, 1));
    EXPECT_TRUE(b.Intersects(Bounds::FromMinMax({1, 2, 1}, {3, 3, 3})));  // touching counts
    EXPECT_FALSE(b.Intersects(Bounds::FromMinMax({1.1f, 0, 0}, {3, 3, 3})));
}

}  // namespace

namespace {

// World labels rasterise as finely as the camera shows them; their world size does not change.
TEST_F(BoundsTest, WorldLabelsAreRasterisedAtTheDensityTheCameraShows) {
    auto* cam = GameObject::Create("Cam");
    cam->transform()->setPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    auto* parent = GameObject::Create("Board")->transform();
    auto* label = GameObject::Create("Label", parent)->AddComponent<TextRenderer>();
    label->text = "1234";
    label->style.size = 30;
    auto collect = [&] {
        RenderQueue q;
        q.Begin({0, 0, -10}, {0, 0, 1}, camera->orthographic);
        label->Collect(q, *camera);
        EXPECT_EQ(q.entries.size(), 1u);
        const auto& in = q.quads.at(0);
        // The picture's width in pixels: its share of the (shared) texture it is drawn from.
        const int width = static_cast<int>(std::lround((in.uv[2] - in.uv[0]) * q.entries.at(0).texture->width()));
        return std::pair<int, float>(width, std::hypot(in.axisX[0], in.axisX[1], in.axisX[2]));
    };
    camera->orthographicSize = 6.4f;  // 100 logical pixels a unit, as the label's 100 per unit
    const auto [base, size] = collect();
    struct Case {
        const char* name;
        float orthoSize, parentScale;
        bool perspective, autoScale;
        float density;
    } cases[] = {
        {"zoomed in twice", 3.2f, 1, false, true, 2},
        {"zoomed in past the cap", 0.8f, 1, false, true, 4},
        {"zoomed out: as small as it is shown", 12.8f, 1, false, true, 0.5f},
        {"on a board scaled 1.5", 6.4f, 1.5f, false, true, 1.5f},
        {"automatic off", 3.2f, 1, false, false, 1},
        {"perspective, close", 6.4f, 1, true, true, 2},  // 60 degrees at 5 units: 5.8 units high
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->orthographicSize = c.orthoSize;
        camera->orthographic = !c.perspective;
        cam->transform()->setPosition({0, 0, c.perspective ? -5.0f : -10.0f});
        parent->setLocalScale({c.parentScale, c.parentScale, 1});
        label->autoScale = c.autoScale;
        const auto [w, drawn] = collect();
        EXPECT_NEAR(w, base * c.density, 3 * c.density);
        EXPECT_NEAR(drawn, size * c.parentScale, 0.03f);
    }
}

}  // namespace
