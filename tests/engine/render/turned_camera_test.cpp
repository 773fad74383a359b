// A board seen from above at a slant by an orthographic camera: when only its tiles, their labels
// or the shapes on it change, a frame is drawn again only where they were and are, and every such
// frame equals the same frame drawn whole, pixel for pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "GraphicsFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

using namespace engine;
using namespace engine::render;

namespace {

class TurnedCameraTest : public testing_support::GraphicsTest {
protected:
    static Transform* Cube(const char* name, Transform* parent, Vec3 at, Vec3 size, Color c) {
        GameObject* go = CreatePrimitive(PrimitiveType::Cube, name);
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->setLocalPosition(at);
        go->transform()->setLocalScale(size);
        go->GetComponent<MeshRenderer>()->setColor(c);
        return go->transform();
    }
    // A tile: a flat cube with its value written on its top face, as a board game lays them.
    static Transform* Tile(const char* name, Vec3 at, const char* value) {
        Transform* tile = GameObject::Create(name)->transform();
        tile->setPosition(at);
        Cube("Cube", tile, {0, 0.18f, 0}, {1, 0.36f, 1}, Color(0.98f, 0.85f, 0.6f, 1));
        auto* label = GameObject::Create("Label", tile)->AddComponent<TextRenderer>();
        label->text = value;
        label->style.size = 60;
        label->style.color = Color(0.4f, 0.3f, 0.2f, 1);
        label->style.shadow.enabled = true;
        label->sortingOrder = 5;
        label->transform()->setLocalPosition({0, 0.37f, 0});
        label->transform()->setLocalEulerAngles({90, 0, 0});
        return tile;
    }
};

TEST_F(TurnedCameraTest, TilesAndLabelsOnASlantedBoardAreDrawnAgainOnlyWhereTheyWereAndAre) {
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->orthographicSize = 5.1f;
    cam->backgroundColor = Color(0.97f, 0.93f, 0.89f, 1);
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 100;
    cam->transform()->setEulerAngles({56, 0, 0});
    cam->transform()->setPosition(Vec3(1.7f, 0, 1.7f) - cam->transform()->forward() * 30.0f);
    Cube("board", nullptr, {1.7f, -0.1f, 1.7f}, {4.7f, 0.2f, 4.7f}, Color(0.72f, 0.6f, 0.49f, 1));
    Transform* a = Tile("a", {0, 0, 0}, "2");
    Transform* b = Tile("b", {3.4f, 0, 1.1f}, "4");
    // A soft round mark lying on the board (grown by its softness and a pixel all round) and an
    // upright picture standing on it.
    auto* mark = GameObject::Create("mark")->AddComponent<ShapeRenderer>();
    mark->style.kind = ShapeKind::Circle;
    mark->style.softness = 0.3f;
    mark->size = {0.8f, 0.8f};
    mark->setColor(Color(0.2f, 0.5f, 0.8f, 0.8f));
    mark->sortingOrder = 2;
    mark->transform()->setPosition({1.1f, 0.01f, 2.2f});
    mark->transform()->setEulerAngles({90, 0, 0});
    auto img = std::make_shared<Image>(4, 4);
    for (size_t i = 0; i < img->pixels.size(); i += 4) img->pixels[i] = 250, img->pixels[i + 1] = 190, img->pixels[i + 3] = 255;
    auto* flag = GameObject::Create("flag")->AddComponent<SpriteRenderer>();
    flag->sprite = Sprite::Whole(Texture::Create(img), 8.0f);
    flag->transform()->setPosition({3.4f, 0.6f, 3.4f});

    struct Step {
        const char* what;
        std::function<void()> change;
        bool part;
        double most = 0.25;  // of the picture drawn again
    };
    const Step steps[] = {
        {"first frame", [] {}, false},
        {"a tile glides a little", [&] { a->setPosition({0.3f, 0, 0}); }, true},
        {"and on to the next cell", [&] { a->setPosition({1.12f, 0, 0}); }, true},
        {"its value doubles", [&] { a->Find("Label")->gameObject()->GetComponent<TextRenderer>()->text = "4"; }, true},
        {"it pops", [&] { a->setLocalScale({1.3f, 1.2f, 1.3f}); }, true},
        {"and settles", [&] { a->setLocalScale({1, 1, 1}); }, true},
        {"two tiles glide at once", [&] { a->setPosition({1.12f, 0, 1.12f}), b->setPosition({3.4f, 0, 2.24f}); }, true},
        // A mesh more or less: every triangle of the pass, old and new, the board's too.
        {"a new tile", [&] { Tile("c", {0, 0, 3.36f}, "2"); }, true, 0.5},
        {"a tile goes", [&] { Destroy(b->gameObject()); }, true, 0.5},
        {"the soft mark moves", [&] { mark->transform()->setPosition({2.0f, 0.01f, 0.5f}); }, true},
        {"the upright picture moves", [&] { flag->transform()->setPosition({2.6f, 0.6f, 3.4f}); }, true},
        {"the camera rises", [&] { cam->transform()->setPosition(cam->transform()->position() + Vec3(0, 0.5f, 0)); }, false},
    };
    for (const Step& st : steps) {
        st.change();
        Frames(1);
        ASSERT_TRUE(Graphics::lastFrameDrawn()) << st.what;
        const double share = Graphics::lastFrameStats().redrawnShare;
        EXPECT_EQ(share < 1, st.part) << st.what << ": " << share;
        if (st.part) { EXPECT_LT(share, st.most) << st.what; }
        EXPECT_EQ(DifferFromWhole(), 0u) << st.what;
        Frames(1);
        EXPECT_FALSE(Graphics::lastFrameDrawn()) << "after " << st.what;
    }
}

}  // namespace
