// The stage loop: knives stick and score, the last one bursts the target and the next stage
// comes, boss stages every fifth with their banners, a strike ends the run.
#include <gtest/gtest.h>

#include "KnifeFixture.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "core/kit/SoundClip.h"
#include "games/knife/KnifeArt.h"
#include "games/knife/KnifeCounter.h"
#include "games/knife/SoundManager.h"
#include "engine/audio/AudioClip.h"

namespace {

using namespace knife_test;

TEST_F(KnifeTest, KnivesStickScoreAndTheLastBurstsIntoTheNextStage) {
    OpenGame();
    EXPECT_EQ(GameManager::Stage(), 1);
    ASSERT_NE(Target(), nullptr);
    const int total = Target()->totalKnife;
    // The first knife starts 2 units below its place and slides up in 0.1 s.
    ASSERT_NE(Current(), nullptr);
    // One frame of the slide has run: from -2, eased.
    EXPECT_LT(Current()->transform()->localPosition().y, -1.2f);
    Frames(7);
    EXPECT_NEAR(Current()->transform()->localPosition().y, 0, 1e-4f);
    for (int i = 1; i <= total; ++i) {
        KnifeObj* k = ThrowAndLand();
        ASSERT_NE(k, nullptr) << "knife " << i;
        EXPECT_EQ(GameManager::score(), i);
        EXPECT_EQ(k->transform()->parent(), Target()->transform()) << "knife " << i;
    }
    EXPECT_FALSE(GameManager::isGameOver);
    EXPECT_EQ(gm->lblScore->text(), std::to_string(total));
    // 0.02 s, 1.5 s to the next stage, then 0.3 s to its target: about 1.8 s.
    engine::Handle<Circle> old(Target());
    const int frames = FramesUntil([this, old] { return !old && Target(); }, 400);
    EXPECT_NEAR(frames, 1.82f * 60, 3);
    EXPECT_EQ(GameManager::Stage(), 2);
    EXPECT_EQ(KnifeCounter::intance()->iconList.size(), static_cast<size_t>(Target()->totalKnife));
}

// Taps on the shop opened over play used to throw knives behind it (a stage could be cleared
// while browsing); so did a tap on the play screen's own buttons.
TEST_F(KnifeTest, APressOnAButtonOrUnderAPanelThrowsNothing) {
    OpenGame();
    ASSERT_GE(FramesUntil([this] { return Current() && !Current()->isFire; }, 600), 0);
    Frames(7);
    auto press = [this](engine::Vec2 at) {
        engine::input::InjectPointerDown(0, at);
        Frames(1);
        engine::input::InjectPointerUp(0, at);
        Frames(1);
        return Current() && Current()->isFire;
    };
    EXPECT_FALSE(press({70, 1210})) << "the home button";
    gm->OpenShop();
    ASSERT_TRUE(gm->shopView && gm->shopView->activeInHierarchy());
    for (engine::Vec2 at : {engine::Vec2{360, 400}, engine::Vec2{20, 20}}) EXPECT_FALSE(press(at)) << "under the shop";
    gm->shopView->SetActive(false);
    gm->tipUI->SetActive(true);
    EXPECT_FALSE(press({360, 400})) << "under the message box";
    gm->tipUI->SetActive(false);
    EXPECT_EQ(GameManager::score(), 0);
    EXPECT_TRUE(press({360, 400})) << "on the play field";
}

TEST_F(KnifeTest, AKnifeStrikingAKnifeEndsTheRunAndOpensTheRevivePanel) {
    OpenGame();
    StopTarget();
    KnifeObj* first = ThrowAndLand();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(GameManager::score(), 1);
    KnifeObj* second = Throw();
    ASSERT_NE(second, nullptr);
    ASSERT_GE(FramesUntil([second] { return second->isHitted; }, 120), 0);
    EXPECT_TRUE(GameManager::isGameOver);
    EXPECT_EQ(GameManager::score(), 1);
    // The struck knife stays in the target; the one that struck falls away.
    EXPECT_EQ(first->transform()->parent(), Target()->transform());
    EXPECT_NE(second->transform()->parent(), Target()->transform());
    EXPECT_FALSE(gm->adsShowView->activeSelf());
    Frames(31);
    EXPECT_TRUE(gm->adsShowView->activeSelf());
    // No knife comes while the run is over.
    Frames(180);
    EXPECT_EQ(gm->KnifeSpawnPoint->childCount(), 0);
}

TEST_F(KnifeTest, BossEveryFifthStageWithBannersTwoSecondsBeforeAndAfter) {
    OpenGame();
    struct Case {
        int from;
        bool startBanner, endBanner;
        float wait;  // seconds until the next target
        bool boss;
    };
    const Case cases[] = {{1, false, false, 0.3f, false}, {4, true, false, 2, true}, {5, false, true, 2, false},
                          {9, true, false, 2, true}, {10, false, true, 2, false}};
    for (const Case& c : cases) {
        GameManager::setStage(c.from);
        engine::Handle<Circle> old(Target());
        gm->NextLevel();
        Frames(1);
        EXPECT_EQ(GameManager::Stage(), c.from + 1);
        EXPECT_EQ(gm->bossFightStart->activeSelf(), c.startBanner) << c.from;
        EXPECT_EQ(gm->bossFightEnd->activeSelf(), c.endBanner) << c.from;
        const int frames = FramesUntil([this, old] { return !old && Target(); }, 300);
        EXPECT_NEAR(frames, c.wait * 60, 2) << c.from;
        EXPECT_FALSE(gm->bossFightStart->activeSelf());
        EXPECT_FALSE(gm->bossFightEnd->activeSelf());
        EXPECT_EQ(Target()->isBoss, c.boss) << c.from;
        if (c.boss) { EXPECT_EQ(gm->lblStage->text().rfind("Boss : ", 0), 0u) << gm->lblStage->text(); }
        // Only the boss pip shows on a boss stage; stage 6 lights one pip.
        EXPECT_EQ(gm->stageIcons[0]->gameObject()->activeSelf(), !c.boss);
    }
}

TEST_F(KnifeTest, TemplateByStageAndTheDrawPastStageTwenty) {
    OpenGame();
    for (int s = 1; s <= 20; ++s)
        if (s % 5 != 0) { EXPECT_EQ(gm->TemplateIndexFor(s), s - 1) << s; }
    std::set<int> drawn;
    for (int i = 0; i < 400; ++i) drawn.insert(gm->TemplateIndexFor(21 + i % 40));
    EXPECT_EQ(*drawn.begin(), 11);
    EXPECT_EQ(*drawn.rbegin(), static_cast<int>(gm->circlePrefabs.size()) - 2);
    // Fewer templates than the draw needs, and stages past the list: always an index in range.
    gm->circlePrefabs.resize(5);
    for (int s : {6, 7, 19, 21, 44}) {
        const int i = gm->TemplateIndexFor(s);
        EXPECT_TRUE(i >= 0 && i < 5) << s << " -> " << i;
    }
    gm->circlePrefabs.resize(1);
    EXPECT_EQ(gm->TemplateIndexFor(30), 0);
    gm->circlePrefabs.clear();
    EXPECT_EQ(gm->TemplateIndexFor(3), -1);
}

TEST_F(KnifeTest, BlueWoodFromStageModTenAtFiveAndBossesKeepTheirLook) {
    OpenGame();
    const auto& art = KnifeArt::Get();
    for (int stage : {1, 4, 6, 7, 9, 12, 16, 21}) {
        GameManager::setStage(stage);
        engine::GameObject* go = world().Instantiate("Knife/Circle_0", gm->circleSpawnPoint.get());
        Frames(1);
        auto* r = go->GetComponent<engine::render::SpriteRenderer>();
        EXPECT_EQ(r->sprite.texture, (stage % 10 >= 5 ? art.blueWood : art.wood).texture) << stage;
        engine::World::Get().DestroyImmediate(go);
    }
    GameManager::setStage(15);
    engine::GameObject* boss = world().Instantiate("Knife/Boss_1", gm->circleSpawnPoint.get());
    Frames(1);
    EXPECT_EQ(boss->GetComponent<engine::render::SpriteRenderer>()->sprite.texture, art.bosses[1].texture);
}

TEST_F(KnifeTest, ApplesAreAllOrNoneAndLayoutKnivesKeepTheDefaultLook) {
    OpenGame();
    GameManager::selectedKnifePrefab = "Knife/Knife_3";
    Circle* c = Target();
    LevelVariation v;
    v.applePosibility = 0.5f;
    v.AppleAngles = {0, 120, 240};
    v.KnifeAngles = {60};
    c->RandomLevels = {v};
    int none = 0, all = 0;
    for (int i = 0; i < 200; ++i) {
        c->currentLevelndex = 0;
        const int before = c->transform()->childCount();
        if (v.applePosibility > engine::Random::value()) c->SpawnApple();
        const int added = c->transform()->childCount() - before;
        ASSERT_TRUE(added == 0 || added == 3) << added;
        (added ? all : none)++;
        for (engine::Transform* t : std::vector<engine::Transform*>(c->transform()->children()))
            if (t->gameObject()->CompareTag("Apple")) world().DestroyImmediate(t->gameObject());
    }
    EXPECT_GT(none, 60);
    EXPECT_GT(all, 60);
    c->SpawnKnife();
    KnifeObj* placed = nullptr;
    for (engine::Transform* t : c->transform()->children())
        if (auto* k = t->gameObject()->GetComponent<KnifeObj>(); k && k->isHitted && k->isFire) placed = k;
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->sprite->sprite.texture, KnifeArt::Get().knives[0].texture);
}

TEST_F(KnifeTest, RotationStepsCycleStartingWithTheSecond) {
    OpenGame();
    engine::GameObject* go = world().Instantiate("Knife/Circle_0");
    auto* c = go->GetComponent<Circle>();
    c->RandomLevels.clear();
    // No steps: it stays still.
    c->RandomRotation.clear();
    Frames(30);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 0, 1e-3f);
    // Two steps: the second runs first, then the first.
    const auto linear = engine::tween::AnimationCurve::Linear(0, 0, 1, 1);
    c->RandomRotation = {{0.5f, 30, linear}, {0.5f, 60, linear}};
    c->ApplyRotation();
    EXPECT_EQ(c->currentRoationIndex, 1);
    Frames(30);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 60, 0.5f);
    Frames(1);
    EXPECT_EQ(c->currentRoationIndex, 0);
    Frames(29);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 90, 0.5f);
}

TEST_F(KnifeTest, ParticleCopiesGoOnceTheyHavePlayed) {
    OpenGame();
    Circle::playParticle({0, 0, 0}, "Knife/WoodSplat");
    auto count = [this] {
        int n = 0;
        for (auto* r : world().roots()) n += r->name == "WoodSplat";
        return n;
    };
    EXPECT_EQ(count(), 1);
    Frames(90);
    EXPECT_EQ(count(), 0);
}

}  // namespace

namespace {

using namespace knife_test;

TEST_F(KnifeTest, ShortListsOfClipsAndBossesStillGiveABossStage) {
    OpenGame();
    for (auto clips : {std::vector<std::shared_ptr<engine::AudioClip>>{Kit::SoundClip("boss_start")},
                       std::vector<std::shared_ptr<engine::AudioClip>>{}}) {
        gm->bossFightStartSounds = clips;
        GameManager::setStage(4);
        gm->NextLevel();
        Frames(125);
        ASSERT_NE(Target(), nullptr);
        EXPECT_TRUE(Target()->isBoss);
    }
    // No boss targets at all: a normal target stands in, with a log line.
    gm->BossPrefabs.clear();
    GameManager::setStage(9);
    gm->NextLevel();
    Frames(125);
    ASSERT_NE(Target(), nullptr);
    EXPECT_FALSE(Target()->isBoss);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "no boss targets"));
}

}  // namespace
