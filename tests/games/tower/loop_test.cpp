// The tower loop: taps, cuts, snaps, speed, game over and revive, on the real scene.
#include <gtest/gtest.h>

#include "TowerFixture.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Random.h"
#include "games/tower/BrokenBlock.h"

namespace {

using namespace tower_test;
constexpr float kEps = 1e-4f;

std::vector<engine::GameObject*> Pieces() {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Block"))
        if (go->GetComponent<BrokenBlockMovement>()) out.push_back(go);
    return out;
}

TEST_F(TowerTest, StopWithinATenthSnapsBeyondItCuts) {
    Open();
    struct Case {
        float offset;
        bool perfect;
    };
    for (Case c : {Case{0.1f, true}, Case{-0.1f, true}, Case{0, true}, Case{0.11f, false}, Case{-0.11f, false}}) {
        gm->onGameReadyAction();
        Frames(1);
        engine::GameObject* block = Active();
        const float o = X(Old());
        PlaceAt(c.offset);
        EXPECT_EQ(gm->totalScore, 1);
        EXPECT_EQ(gm->totalPerfectScore, c.perfect ? 1 : 0) << c.offset;
        EXPECT_NEAR(X(block), c.perfect ? o : std::max(o, o + c.offset), kEps) << c.offset;
        EXPECT_NEAR(Width(block), c.perfect ? 2 : 2 - 0.11f, kEps) << c.offset;
        EXPECT_EQ(Pieces().size(), c.perfect ? 0u : 1u) << c.offset;
        EXPECT_NEAR(Width(Active()), Width(block), kEps);  // the next block has the remaining width
    }
}

TEST_F(TowerTest, OverhangFallsOnItsOwnSide) {
    Open();
    const float o = X(Old());
    // Right: the block keeps its left edge, the piece continues it to the right.
    engine::GameObject* first = Active();
    PlaceAt(0.5f);
    ASSERT_EQ(Pieces().size(), 1u);
    engine::GameObject* right = Pieces()[0];
    EXPECT_NEAR(X(first), o + 0.5f, kEps);
    EXPECT_NEAR(Width(first), 1.5f, kEps);
    EXPECT_NEAR(X(right), o + 2, kEps);
    EXPECT_NEAR(Width(right), 0.5f, kEps);
    EXPECT_NEAR(Y(right), Y(first), kEps);
    // Left: the block moves to the left edge of the one below, the piece spans the overhang.
    engine::GameObject* second = Active();
    PlaceAt(-0.25f);
    ASSERT_EQ(Pieces().size(), 2u);
    engine::GameObject* left = Pieces()[0] == right ? Pieces()[1] : Pieces()[0];
    EXPECT_NEAR(X(second), o + 0.5f, kEps);
    EXPECT_NEAR(Width(second), 1.25f, kEps);
    EXPECT_NEAR(X(left), o + 0.25f, kEps);
    EXPECT_NEAR(Width(left), 0.25f, kEps);
    EXPECT_EQ(gm->brokenBlock.get(), left);
}

TEST_F(TowerTest, BlockBelowOfAnotherWidthCutsToTheTrueOverlap) {
    Open();
    engine::GameObject* base = Old();
    struct Case {
        float baseScale, offset;
        float keptX, keptWidth;
        size_t pieces;
    };
    // The base is 2 wide at x = -1 at scale 1.
    const Case cases[] = {
        {2, 0.5f, -0.5f, 2, 0},     // inside a wider base: nothing to cut
        {2, 3, 2, 1, 1},            // over its right edge
        {0.5f, -0.5f, -1, 1, 2},    // wider than a narrow base: cut on both sides
    };
    for (const Case& c : cases) {
        base->transform()->setLocalScale({c.baseScale, 1, 1});
        gm->onGameReadyAction();
        Frames(1);
        engine::GameObject* block = Active();
        PlaceAt(c.offset);
        EXPECT_NEAR(X(block), c.keptX, kEps) << c.baseScale << " " << c.offset;
        EXPECT_NEAR(Width(block), c.keptWidth, kEps) << c.baseScale << " " << c.offset;
        EXPECT_EQ(Pieces().size(), c.pieces) << c.baseScale << " " << c.offset;
    }
}

TEST_F(TowerTest, EdgeTouchScoresAZeroWidthBlockAndAGapIsAMiss) {
    Open();
    engine::GameObject* block = Active();
    PlaceAt(2);
    EXPECT_FALSE(GameManager::isGameOver);
    EXPECT_EQ(gm->totalScore, 1);
    EXPECT_NEAR(Width(block), 0, kEps);
    EXPECT_NEAR(Width(Active()), 0, kEps);
    EXPECT_TRUE(std::isfinite(Active()->transform()->localScale().x));

    gm->onGameReadyAction();
    Frames(1);
    PlaceAt(2.01f);
    EXPECT_TRUE(GameManager::isGameOver);
    EXPECT_EQ(gm->totalScore, 0);
    EXPECT_EQ(gm->activeBlock.get(), nullptr);
}

TEST_F(TowerTest, ImperfectPlacementsSpeedUpLaterBlocksUntilANewGame) {
    Open();
    EXPECT_FLOAT_EQ(Movement()->speed, 2);
    FramesUntil([&] { return Movement()->direction == 1; });  // the first block turns at its bound
    EXPECT_FLOAT_EQ(Movement()->speed, 2);                      // and never speeds up

    PlaceAt(0.5f);
    PlaceAt(0.5f);
    EXPECT_NEAR(Movement()->speed, 2.2f, kEps);
    EXPECT_TRUE(Movement()->shouldIncreaseSpeed);
    Frames(1);  // starts on its bound: the first step turns it and counts as a bounce
    EXPECT_NEAR(Movement()->speed, 3.2f, kEps);
    PlaceAt(0);  // a perfect placement keeps the bonus
    EXPECT_NEAR(Movement()->speed, 2.2f, kEps);
    for (int i = 0; i < 12; ++i) {
        Movement()->Step(1.0f);  // a long step always turns it
    }
    EXPECT_NEAR(Movement()->speed, 6.2f, kEps);  // the last gain may pass the limit

    gm->onGameReadyAction();
    Frames(1);
    EXPECT_FLOAT_EQ(Movement()->speed, 2);
}

TEST_F(TowerTest, ReviveGoesOnFromTheLastPlacedBlockAtTheMissedHeight) {
    Open();
    PlaceAt(0.5f);
    PlaceAt(0.3f);
    engine::GameObject* last = Old();
    ASSERT_NE(last, nullptr);
    const float lastWidth = Width(Active());
    const float missedY = Y(Active());
    Miss();
    ASSERT_TRUE(GameManager::isGameOver);
    Frames(1);
    gm->OnReliveButton();
    EXPECT_FALSE(GameManager::isGameOver);
    EXPECT_TRUE(gm->isFirstTap);
    EXPECT_EQ(Old(), last);
    EXPECT_NEAR(Width(Active()), lastWidth, kEps);
    EXPECT_NEAR(Width(Active()), 2 - 0.5f - 0.3f, kEps);
    EXPECT_NEAR(Y(Active()), missedY, kEps);
    EXPECT_FLOAT_EQ(Movement()->speed, 2);  // the bonus is cleared
    EXPECT_FALSE(Movement()->shouldIncreaseSpeed);
    EXPECT_EQ(gm->totalScore, 2);
    EXPECT_FLOAT_EQ(CameraManager::downSpeed, 100);
    EXPECT_FLOAT_EQ(gm->highestPoint->transform()->position().y, -10);
    PlaceAt(0);
    EXPECT_EQ(gm->totalScore, 3);
    EXPECT_EQ(gm->bestScore, 3);
}

TEST_F(TowerTest, NewGameClearsEveryBlockAndPiece) {
    Open();
    PlaceAt(0.5f);
    PlaceAt(0.5f);
    Miss();
    EXPECT_GE(engine::GameObject::FindGameObjectsWithTag("Block").size(), 4u);
    gm->onGameReadyAction();
    Frames(1);
    auto blocks = engine::GameObject::FindGameObjectsWithTag("Block");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0], Active());
    EXPECT_EQ(Old(), gm->blockBasePrefab.get());
    EXPECT_EQ(gm->totalScore, 0);
    EXPECT_EQ(gm->bestScore, 2);
}

TEST_F(TowerTest, BrokenPieceFallsFadesAndStays) {
    Open();
    PlaceAt(0.5f);
    engine::GameObject* piece = Pieces().at(0);
    auto* r = piece->GetComponentInChildren<engine::render::Renderer>(true);
    EXPECT_EQ(r->color(), look::kBlockA);  // the colour of the block it was cut from
    const float y0 = Y(piece);
    Frames(10);  // the fade starts 0.2 s after the cut
    EXPECT_NEAR(Y(piece), y0 - 2.0f / 6, 0.02f);
    EXPECT_FLOAT_EQ(r->color().a, 1);
    Frames(10);
    EXPECT_GT(r->color().a, 0);
    EXPECT_LT(r->color().a, 1);
    Frames(20);
    EXPECT_FALSE(r->enabled());
    Frames(120);
    EXPECT_EQ(Pieces().size(), 1u);  // only a new game removes it
}

TEST_F(TowerTest, CameraClimbsWithTheBlockAndGlidesBackAfterAGame) {
    Open();
    engine::GameObject* cam = engine::GameObject::Find("Main Camera");
    auto* follow = cam->GetComponent<CameraManager>();
    const float y0 = Y(cam);
    for (int i = 0; i < 10; ++i) PlaceAt(0);
    Frames(60);
    EXPECT_NEAR(Y(cam), y0 + 1, 0.05f);  // one unit a second
    Frames(600);
    EXPECT_LE(Y(cam), Y(Active()) - follow->movementYOffset);
    EXPECT_GT(Y(cam) + 0.05f, Y(Active()) - follow->movementYOffset);
    const float top = Y(cam);
    Miss();
    EXPECT_TRUE(CameraManager::shouldResetPosition);
    Frames(30);
    EXPECT_NEAR(Y(cam), top - 1, 0.05f);  // two units a second
    FramesUntil([] { return !CameraManager::shouldResetPosition; }, 600);
    EXPECT_FLOAT_EQ(Y(cam), y0);
}

}  // namespace

namespace {

// A replay: the same seed and the same taps give the same tower; one tap later gives another.
TEST_F(TowerTest, SameSeedAndTapsGiveTheSameTower) {
    auto run = [this](uint64_t seed, std::vector<int> taps) {
        engine::World::Reset();
        PlayerDataFile::Delete();
        TowerScene::ResetStatics();
        engine::Random::InitState(seed);
        EXPECT_TRUE(world().LoadScene("Tower"));
        gm = GameManager::Instance();
        for (int frame = 1; frame <= 400; ++frame) {
            if (std::find(taps.begin(), taps.end(), frame) != taps.end()) engine::input::Tap({360, 640});
            Frames(1);
        }
        return std::make_pair(gm->StateHash(), gm->totalScore);
    };
    const std::vector<int> taps = {70, 130, 190, 250, 310};
    auto first = run(7, taps);
    EXPECT_GT(first.second, 0);
    EXPECT_EQ(run(7, taps), first);
    EXPECT_NE(run(7, {70, 130, 190, 250, 318}).first, first.first);
}

}  // namespace
