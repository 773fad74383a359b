// Stage choice, size and distance by score with an injected random source; the stage pool and
// the shadow pool; the special stages' bonus.
#include <gtest/gtest.h>

#include <set>

#include "HopFixture.h"

namespace {

using namespace hop_test;

class HopStages : public HopTest {
protected:
    void SetUp() override {
        HopTest::SetUp();
        Open();
        WaitForInput();
    }
    // The first template of a kind at or after `from`.
    static int TemplateOf(E_StageType kind, int from = 0) {
        for (int k = from; k < JumpPoolStage::STAGE_CNT; ++k)
            if (HopScene::KindOf(k) == kind) return k;
        return -1;
    }
    // Spawns the next stage at a score with the draws given; returns what the source was asked.
    std::vector<std::pair<int, int>> SpawnAt(int score, std::deque<int> draws) {
        gm->_scoreTotal = score;
        rnd.Clear();
        rnd.ints = std::move(draws);
        gm->SpawnNextStage();
        return rnd.intCalls;
    }
    using Calls = std::vector<std::pair<int, int>>;
};

TEST_F(HopStages, TemplateRangeAndSizeFollowTheScore) {
    const int cube = TemplateOf(E_StageType::CubeNormal, 5);
    ASSERT_GE(cube, 0);
    ASSERT_LT(cube, 27);
    // Below 20 only the first 27 templates, never resized.
    EXPECT_EQ(SpawnAt(19, {cube}), (Calls{{0, 27}}));
    EXPECT_EQ(gm->NextStage->Index(), cube);
    // At 20 the full range (in 98 of 100 draws), still unresized.
    EXPECT_EQ(SpawnAt(20, {0, cube + 1}), (Calls{{0, 100}, {0, 33}}));
    EXPECT_EQ(SpawnAt(20, {97, cube}), (Calls{{0, 100}, {0, 33}}));
    EXPECT_FLOAT_EQ(gm->NextStage->transform()->localScale().x, 1);
    // ... and in the other 2, templates 28 and 29 only.
    EXPECT_EQ(SpawnAt(20, {98, 28}), (Calls{{0, 100}, {28, 30}}));
    EXPECT_EQ(SpawnAt(20, {99, 29}), (Calls{{0, 100}, {28, 30}}));
    // Above 20 plain stages are resized to 0.6 .. 1.0, above 120 to 0.5 .. 1.0.
    EXPECT_EQ(SpawnAt(21, {0, cube, 6}), (Calls{{0, 100}, {0, 33}, {6, 11}}));
    EXPECT_EQ(gm->NextStage->transform()->localScale(), Vec3(0.6f, 1, 0.6f));
    EXPECT_FLOAT_EQ(gm->NextStage->ScaleSize, 0.6f);
    EXPECT_EQ(SpawnAt(121, {0, cube + 1, 5}), (Calls{{0, 100}, {0, 33}, {5, 11}}));
    EXPECT_EQ(SpawnAt(121, {0, cube, 5}), (Calls{{0, 100}, {0, 33}, {5, 11}}));
    EXPECT_EQ(gm->NextStage->transform()->localScale(), Vec3(0.5f, 1, 0.5f));
    // Special and decorated kinds keep their size.
    const int gift = TemplateOf(E_StageType::CubeSpecial);
    EXPECT_EQ(SpawnAt(121, {0, gift}), (Calls{{0, 100}, {0, 33}}));
    EXPECT_EQ(gm->NextStage->transform()->localScale(), Vec3(1, 1, 1));
}

TEST_F(HopStages, DistanceBoundsFollowBothSizes) {
    struct Case {
        int score;
        float current;  // x-scale of the stage the piece stands on
        std::deque<int> draws;
        float lo, hi;
    };
    const int cube = TemplateOf(E_StageType::CubeNormal, 5), mofang = TemplateOf(E_StageType::MoFang);
    const Case cases[] = {
        {0, 1, {cube}, 0.95f, 2.0f},                                      // full sizes
        {121, 0.6f, {0, cube, 5}, 0.6f * 0.375f + 0.5f * 0.375f + 0.2f, 0.5f * 0.375f + 2},  // small ones
        {0, 1, {mofang}, 0.95f, 0.4f * 0.375f + 2},                       // the cube puzzle counts as 0.6
    };
    for (const Case& c : cases) {
        Vec3 s = gm->_currentStage->transform()->localScale();
        gm->_currentStage->transform()->setLocalScale({c.current, s.y, c.current});
        gm->_scoreTotal = c.score;
        rnd.Clear();
        rnd.ints = c.draws;
        rnd.reals = {1.234f};
        gm->SpawnNextStage();
        ASSERT_EQ(rnd.realCalls.size(), 1u);
        EXPECT_NEAR(rnd.realCalls[0].first, c.lo, 1e-5f) << c.score;
        EXPECT_NEAR(rnd.realCalls[0].second, c.hi, 1e-5f) << c.score;
        const Vec3 from = gm->_currentStage->transform()->position();
        EXPECT_NEAR(glm::length(gm->NextStagePos - (from + gm->_direction * 1.234f)), 0, 1e-5f);
        EXPECT_FLOAT_EQ(gm->_jumpInfoDistance, 1.234f);
    }
}

TEST_F(HopStages, TheNextStageDropsInWithItsShadowBehind) {
    const int cup = TemplateOf(E_StageType::Cup);
    rnd.ints = {cup};
    rnd.reals = {1.5f};
    gm->SpawnNextStage();
    StageBase* s = gm->NextStage.get();
    ASSERT_EQ(s->StageType, E_StageType::Cup);
    const Vec3 rest = gm->NextStagePos;
    EXPECT_NEAR(s->transform()->position().y, 5, 1e-4f);
    ASSERT_TRUE(s->TransShadow);
    Frames(40);
    EXPECT_EQ(s->transform()->position(), rest);
    EXPECT_NEAR(glm::length(s->TransShadow->localPosition() - (rest + Vec3(0, 0.01f, -0.15f))), 0, 1e-5f);
    EXPECT_EQ(s->TransShadow->localScale(), Vec3(1, 1, 1));
}

TEST_F(HopStages, ThePoolNeverRepeatsATemplateAndRecyclesTheOldest) {
    JumpPoolStage& pool = gm->_poolStage;
    // A source stuck on one answer still gets a different template.
    int last = pool.CurrentStageIndex();
    rnd.ints = std::deque<int>(200, last);
    StageBase* s = pool.SpawnStage(0, 5);
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->Index(), last);
    // A range of one template that was just used takes it again rather than waiting for ever.
    last = s->Index();
    s = pool.SpawnStage(last, last + 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Index(), last);
    EXPECT_EQ(pool.SpawnStage(5, 5), nullptr);  // an empty range gives nothing
    // In the scene: the two first stages and the two just drawn. Fill up to eight, then one more.
    rnd.ints.clear();
    for (int k = 10; pool.InScene().size() < 8; ++k) {
        rnd.ints = {k};
        gm->SpawnNextStageByRange(0, 33, 1, false);
    }
    StageBase* oldest = pool.InScene().front().get();
    engine::Transform* oldShadow = oldest->TransShadow.get();
    ASSERT_NE(oldShadow, nullptr);
    const E_StageType oldKind = oldest->StageType;
    const size_t idleShadows = gm->_poolShadow->IdleCount(oldKind);
    const size_t idleStages = pool.IdleCount(oldest->Index());
    rnd.ints = {20};
    gm->SpawnNextStageByRange(0, 33, 1, false);
    EXPECT_EQ(pool.InScene().size(), 8u);
    EXPECT_FALSE(oldest->gameObject()->activeSelf());
    EXPECT_EQ(pool.IdleCount(oldest->Index()), idleStages + 1);
    EXPECT_FALSE(oldShadow->gameObject()->activeSelf());
    // The new stage took a shadow of its own kind and the old one came back.
    EXPECT_EQ(gm->_poolShadow->IdleCount(oldKind),
              idleShadows + 1 - (JumpPoolShadow::ChangeType(gm->NextStage->StageType) == JumpPoolShadow::ChangeType(oldKind)));
    // A template used again reuses its idle stage.
    const int k = oldest->Index();
    rnd.ints = {k};
    EXPECT_EQ(pool.SpawnStage(0, 33), oldest);
    EXPECT_TRUE(oldest->gameObject()->activeSelf());
}

TEST_F(HopStages, EightCubeStagesUseEightOfTheTenCubeShadows) {
    gm->ReStartGame();
    // Template 0 is a plain cube; the stages in play come back first.
    JumpPoolShadow* shadows = gm->_poolShadow.get();
    gm->_poolStage.ClearData();
    EXPECT_EQ(shadows->IdleCount(E_StageType::CubeNormal), 10u);
    std::vector<int> cubes;
    for (int k = 0; k < JumpPoolStage::STAGE_CNT; ++k)
        if (JumpPoolShadow::ChangeType(HopScene::KindOf(k)) == E_StageType::CubeNormal) cubes.push_back(k);
    ASSERT_GE(cubes.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        rnd.ints = {cubes[static_cast<size_t>(i)]};
        gm->SpawnNextStageByRange(0, 33, 1, false);
    }
    EXPECT_EQ(shadows->IdleCount(E_StageType::CubeNormal), 2u);
    rnd.ints = {cubes[0]};
    gm->SpawnNextStageByRange(0, 33, 1, false);  // the ninth sends the first back with its shadow
    EXPECT_EQ(shadows->IdleCount(E_StageType::CubeNormal), 2u);
}

TEST_F(HopStages, ASpecialStagePaysOncePerAppearance) {
    struct Case {
        E_StageType kind;
        int bonus;
    };
    for (Case c : {Case{E_StageType::MoFang, 20}, Case{E_StageType::Piano, 30}, Case{E_StageType::Robot, 10}}) {
        const int k = TemplateOf(c.kind);
        ASSERT_GE(k, 0);
        rnd.ints = {k};
        gm->SpawnNextStageByRange(0, 33, 1, false);
        gm->_currentStage = gm->NextStage;
        const int before = gm->_scoreTotal;
        gm->_arriveStageTime = engine::Time::unscaledTime();
        Frames(170);
        EXPECT_EQ(gm->_scoreTotal, before) << StageTypeName(c.kind);
        Frames(20);
        EXPECT_EQ(gm->_scoreTotal, before + c.bonus) << StageTypeName(c.kind);
        Frames(400);
        EXPECT_EQ(gm->_scoreTotal, before + c.bonus) << StageTypeName(c.kind);
        // Back in the pool and out again: it pays again.
        gm->_currentStage->Reset();
        gm->_arriveStageTime = engine::Time::unscaledTime();
        Frames(190);
        EXPECT_EQ(gm->_scoreTotal, before + 2 * c.bonus) << StageTypeName(c.kind);
    }
    EXPECT_EQ(gm->_lastReward, 1);
}

TEST_F(HopStages, TheCubePuzzleTurnsItsMiddleBack) {
    const int k = TemplateOf(E_StageType::MoFang);
    rnd.ints = {k};
    gm->SpawnNextStageByRange(0, 33, 1, false);
    auto* mofang = dynamic_cast<StageMofang*>(gm->NextStage.get());
    ASSERT_NE(mofang, nullptr);
    ASSERT_TRUE(mofang->_transMiddle);
    EXPECT_NEAR(mofang->_transMiddle->localEulerAngles().y, 270, 1e-3f);
    mofang->ChangeMode();
    Frames(30);
    const engine::Quat q = mofang->_transMiddle->localRotation();
    EXPECT_NEAR(std::abs(q.w), 1, 1e-4f);
}

TEST_F(HopStages, EveryTemplateIsAStageOnTheStageLayer) {
    std::set<E_StageType> kinds;
    for (int k = 0; k < JumpPoolStage::STAGE_CNT; ++k) {
        engine::GameObject* go = world().Instantiate(JumpPoolStage::TemplatePath(k));
        ASSERT_NE(go, nullptr) << k;
        auto* s = go->GetComponent<StageBase>();
        ASSERT_NE(s, nullptr) << k;
        EXPECT_EQ(s->StageType, HopScene::KindOf(k));
        EXPECT_EQ(go->tag, "Jump_Stage");
        EXPECT_NE(go->layer, 0);
        kinds.insert(s->StageType);
        world().DestroyImmediate(go);
    }
    EXPECT_EQ(kinds.size(), 10u);
    // The first stages are plain.
    for (int k = 0; k < 5; ++k) EXPECT_LE(static_cast<int>(HopScene::KindOf(k)), 1) << k;
}

}  // namespace
