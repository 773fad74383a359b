// World bounds of sprite, shape, mesh and text renderers: what a game reads to size and cut its
// pieces. No window needed.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/render/MeshRenderer.h"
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
