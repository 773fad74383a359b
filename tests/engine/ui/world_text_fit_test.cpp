// Texts a camera draws in the world are found when too small to read, written straight over the
// world's smaller pieces (a tip over a board's tiles) or hidden by a picture drawn after them; a
// text on a card of its own, or on its own block, is not.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "GraphicsFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/TextFit.h"

namespace {

using namespace engine;
using namespace engine::ui;

class WorldTextFitTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        render::Screen::ResetForTests();  // 720 x 1280 logical pixels
        auto* cam = GameObject::Create("Camera");
        cam->transform()->setPosition({0, 0, -10});
        cam->AddComponent<render::Camera>()->orthographicSize = 6.4f;  // 100 logical pixels a unit
    }
    void TearDown() override {
        render::Screen::ResetForTests();
        EngineTest::TearDown();
    }
    render::ShapeRenderer* Piece(const char* name, Vec2 centre, Vec2 size, int order, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform()->setPosition({centre.x, centre.y, 0});
        auto* s = go->AddComponent<render::ShapeRenderer>();
        s->size = size;
        s->sortingOrder = order;
        return s;
    }
    // A row of tiles 0.7 units wide across the middle of the view.
    void Tiles() {
        for (int i = -4; i <= 4; ++i) Piece("Tile", {i * 0.72f, 0}, {0.7f, 0.7f}, 0);
    }
    render::TextRenderer* Tip(const char* text, int size, int order, Transform* parent = nullptr) {
        auto* go = GameObject::Create("Tip", parent);
        auto* t = go->AddComponent<render::TextRenderer>();
        t->text = text;
        t->style.size = size;
        t->pixelsPerUnit = 100;
        t->sortingOrder = order;
        return t;
    }
    // Why the texts found unfit are (0 when none is), and how many were found.
    std::pair<unsigned, size_t> Found() {
        unsigned why = 0;
        const std::vector<UnfitLabel> found = FindUnfitWorldTexts();
        for (const UnfitLabel& u : found) why |= u.reasons;
        return {why, found.size()};
    }
};

TEST_F(WorldTextFitTest, ATipOverTheBoardsTilesIsFoundAndOneOnItsOwnCardIsNot) {
    Tiles();
    Tip("36 stars left", 40, 10);
    Frames(1);
    EXPECT_EQ(Found(), std::make_pair(static_cast<unsigned>(Unfit::OverPieces), size_t{1}));
    // A card between the tiles and the letters: they are written on it.
    Piece("Card", {0, 0}, {6, 1}, 5);
    Frames(1);
    EXPECT_EQ(Found().first, 0u);
}

TEST_F(WorldTextFitTest, ATextHiddenByAPictureDrawnAfterItOrTooSmallIsFound) {
    const struct {
        const char* what;
        int size;        // points at 100 pixels a unit
        bool coverLater; // a picture over the letters, drawn after them
        unsigned why;
    } cases[] = {
        {"readable, nothing over it", 40, false, 0},
        {"a block drawn over it", 40, true, static_cast<unsigned>(Unfit::Covered)},
        // 12 logical pixels are 9 window pixels in a window of 546 x 972.
        {"too small to read", 12, false, static_cast<unsigned>(Unfit::TooSmall)},
        {"15 points, the smallest readable", 15, false, 0},
    };
    for (const auto& c : cases) {
        render::TextRenderer* t = Tip("12", c.size, 10);
        render::ShapeRenderer* over = c.coverLater ? Piece("Block", {0, 0}, {2, 2}, 20) : nullptr;
        Frames(1);
        EXPECT_EQ(Found().first, c.why) << c.what << ": " << UnfitNames(Found().first);
        World::Get().DestroyImmediate(t->gameObject());
        if (over) World::Get().DestroyImmediate(over->gameObject());
    }
}

TEST_F(WorldTextFitTest, ABlocksOwnNumberOnItIsNotFound) {
    // A block's number is a child of the block, and its picture a sibling: both its own.
    auto* block = GameObject::Create("Block")->transform();
    Piece("Picture", {0, 0}, {0.3f, 0.3f}, 0, block);
    Tip("25", 40, 10, block);
    Frames(1);
    EXPECT_EQ(Found().first, 0u);
}

// Drawn: a tip too small to read is found while the screen shows it; under a full-screen opaque
// panel (a shop over the game) nothing of the world shows and it is not, until the panel goes.
class WorldTextUnderPanelTest : public testing_support::GraphicsTest {};

TEST_F(WorldTextUnderPanelTest, ATextUnderAFullScreenOpaquePanelIsNotFound) {
    auto* cam = GameObject::Create("Camera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<render::Camera>()->orthographicSize = 6.4f;
    auto* tip = GameObject::Create("Tip")->AddComponent<render::TextRenderer>();
    tip->text = "12";
    tip->style.size = 12;
    tip->pixelsPerUnit = 100;
    Frames(1);
    ASSERT_EQ(FindUnfitWorldTexts().size(), 1u);
    const float w = static_cast<float>(render::Screen::width()), h = static_cast<float>(render::Screen::height());
    const int panel = render::Draw2D::Get().AddSource([&](render::Draw2D& d) { d.FillRect({-10, -10, w + 20, h + 20}, Color(0, 0, 1, 1)); });
    Frames(1);
    EXPECT_TRUE(render::Graphics::lastFrameStats().camerasHidden);
    EXPECT_TRUE(FindUnfitWorldTexts().empty());
    render::Draw2D::Get().RemoveSource(panel);
    Frames(1);
    EXPECT_FALSE(render::Graphics::lastFrameStats().camerasHidden);
    EXPECT_EQ(FindUnfitWorldTexts().size(), 1u);
}

}  // namespace
