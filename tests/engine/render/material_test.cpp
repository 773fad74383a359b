// Shared materials: many renderers point to one look; their own colour overrides it. No window.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using namespace engine::render;

namespace {

using MaterialTest = testing_support::EngineTest;

TEST_F(MaterialTest, ASharedColourShowsOnEveryRendererUnlessItHasItsOwn) {
    auto covered = Material::Create(Color::Gray());
    auto* a = CreatePrimitive(PrimitiveType::Cube, "A")->GetComponent<MeshRenderer>();
    auto* b = CreatePrimitive(PrimitiveType::Cube, "B")->GetComponent<MeshRenderer>();
    auto* shape = GameObject::Create("S")->AddComponent<ShapeRenderer>();
    // The list's type is spelled out because a, b and shape are pointers to different classes, so
    // a braced list of them would not deduce one element type.
    for (Renderer* r : std::initializer_list<Renderer*>{a, b, shape}) r->sharedMaterial = covered;
    EXPECT_EQ(a->color(), Color::Gray());

    b->setColor(Color::Red());  // the per-renderer override
    covered->setColor(Color::Blue());
    EXPECT_EQ(a->color(), Color::Blue());
    EXPECT_EQ(shape->drawColor(), Color::Blue());
    EXPECT_EQ(b->color(), Color::Red());
    // Blue, not the gray the material had when it was assigned: without its own colour a renderer
    // reads the material's present one.
    b->ClearOwnColor();
    EXPECT_EQ(b->color(), Color::Blue());

    // A tween on the material (the hop plane's colour, a fade that reads the material's alpha)
    // reaches every renderer; the last owner letting the material go stops it quietly.
    tween::ColorTo(covered.get(), Color::Green(), 0.5f);
    // Frames advance a sixtieth of a second, so 31 of them carry the half-second tween past its
    // end.
    Frames(31);
    EXPECT_EQ(a->color(), Color::Green());
    EXPECT_EQ(b->color(), Color::Green());
    auto fade = tween::FadeTo(covered.get(), 0, 1.0f);
    // Linear easing makes the halfway value predictable: 30 frames are half of the one-second
    // fade, so alpha goes from 1 to 0.5.
    fade.SetEase(tween::Ease::Linear);
    Frames(30);
    EXPECT_NEAR(a->color().a, 0.5f, 0.02f);
    // This drops only the test's reference. The renderers hold theirs until the loop below clears
    // them, and the fade's target goes with the last one.
    covered.reset();
    for (Renderer* r : std::initializer_list<Renderer*>{a, b, shape}) r->sharedMaterial = nullptr;
    Frames(40);  // no write to the freed material
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(a->color(), Color::White());  // no material, no own colour
}

TEST_F(MaterialTest, MaterialGivesARendererItsOwnCopy) {
    auto block = Material::Create(Color::Yellow());
    block->blend = BlendMode::Opaque;
    auto* piece = CreatePrimitive(PrimitiveType::Cube, "Piece")->GetComponent<MeshRenderer>();
    auto* tower = CreatePrimitive(PrimitiveType::Cube, "Tower")->GetComponent<MeshRenderer>();
    piece->sharedMaterial = tower->sharedMaterial = block;

    Material* own = piece->material();
    EXPECT_NE(own, block.get());
    EXPECT_EQ(piece->material(), own);  // made once
    EXPECT_EQ(own->color(), Color::Yellow());
    EXPECT_EQ(own->blend, BlendMode::Opaque);
    // Edits to the copy must not reach block, which tower still draws with.
    own->blend = BlendMode::Transparent;
    own->setColor(Color::Yellow().WithAlpha(0.3f));
    EXPECT_EQ(tower->color(), Color::Yellow());
    EXPECT_EQ(block->blend, BlendMode::Opaque);
    EXPECT_FLOAT_EQ(piece->color().a, 0.3f);

    auto other = Material::Create(Color::Red());
    piece->sharedMaterial = other;  // a new shared one: the next copy is taken from it
    EXPECT_EQ(piece->material()->color(), Color::Red());
    EXPECT_NE(piece->material(), other.get());
    // With no shared material to copy, material() still returns one, and it starts white.
    auto* bare = GameObject::Create("Bare")->AddComponent<ShapeRenderer>();
    EXPECT_EQ(bare->material()->color(), Color::White());
}

TEST_F(MaterialTest, BlendAndQueueDecideHowAndWhenItDraws) {
    auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
    // Begin sets the view before anything is collected, and Sort comes last because the order of
    // entries is checked on the result.
    auto collect = [&](std::initializer_list<Renderer*> rs) {
        RenderQueue q;
        q.Begin({0, 0, -10}, {0, 0, 1}, true);
        for (Renderer* r : rs) r->Collect(q, *camera);
        q.Sort();
        return q;
    };
    auto* mesh = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
    // Auto goes by alpha: 1 lands in opaqueTriangles, 0.5 in triangles. Opaque and Transparent
    // decide regardless of alpha, so each of them is paired with the alpha that Auto would treat
    // the other way.
    struct Case {
        BlendMode blend;
        float alpha;
        bool opaque;
    } cases[] = {
        {BlendMode::Auto, 1, true},
        {BlendMode::Auto, 0.5f, false},
        {BlendMode::Opaque, 0.5f, true},
        {BlendMode::Transparent, 1, false},
    };
    for (const Case& c : cases) {
        auto mat = Material::Create(Color::White().WithAlpha(c.alpha));
        mat->blend = c.blend;
        mesh->sharedMaterial = mat;
        RenderQueue q = collect({mesh});
        EXPECT_EQ(q.opaqueTriangles.empty(), !c.opaque) << static_cast<int>(c.blend) << " " << c.alpha;
        EXPECT_EQ(q.triangles.empty(), c.opaque);
        if (c.opaque) {
            // The Opaque case has a material alpha of 0.5, yet its vertices must carry full alpha.
            EXPECT_EQ(q.opaqueTriangles[0].color[3], 255);
        }
    }

    // A higher queue draws after everything below it, whatever the sorting layers say.
    auto* low = GameObject::Create("Low")->AddComponent<ShapeRenderer>();
    auto* high = GameObject::Create("High")->AddComponent<ShapeRenderer>();
    // The entries are told apart by their order: low has 5 and high keeps 0. Sorting order alone
    // would put high first, so finding 5 in front shows that renderQueue 1 outranks it.
    low->sortingOrder = 5;
    auto late = Material::Create();
    late->renderQueue = 1;
    high->sharedMaterial = late;
    RenderQueue q = collect({low, high});
    ASSERT_EQ(q.entries.size(), 2u);
    EXPECT_EQ(q.entries[0].order, 5);
    // Back in the same queue, the sorting order decides again and 0 comes before 5. The list has
    // to be collected anew for the material's change to show.
    late->renderQueue = 0;
    q = collect({low, high});
    EXPECT_EQ(q.entries[0].order, 0);
}

}  // namespace
