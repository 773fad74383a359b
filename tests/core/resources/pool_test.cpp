/*
 * Drives SimplePool through the life of its pools: CreatePool fills a holder with copies of a
 * template over several frames, GetGo hands copies out, ReturnGo takes them back and DestroyPool
 * ends the pool. Bullet counts the callbacks it receives, which lets the tests see what the pool
 * did to a copy. The templates must be registered before a pool asks for them, so SetUp does that
 * first.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/resources/Pool.h"
#include "engine/runtime/World.h"

using namespace TolvaneFrameWork;
using testing_support::EngineTest;

namespace {
class Bullet : public engine::Component, public IPool {
public:
    int id = 0;
    int uses = 0, deletes = 0;
    void OnCreate(SimplePool*, PrefabPool*) override {
        // Shared by all copies, Shell included, and never reset between tests. Ids therefore tell
        // which copy is older, but their exact values depend on which tests ran before.
        static int next = 0;
        id = ++next;
    }
    void OnUse() override { ++uses; }
    void OnDelete() override { ++deletes; }
};
// Pools are asked for by component type, so a second type is needed to have two pools side by
// side.
class Shell : public Bullet {};

class PoolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world().RegisterTemplate("Test/Bullet", [] {
            auto* go = engine::GameObject::Create("Bullet");
            go->AddComponent<Bullet>();
            return go;
        });
        world().RegisterTemplate("Test/Shell", [] {
            auto* go = engine::GameObject::Create("Shell");
            go->AddComponent<Shell>();
            return go;
        });
        owner = engine::GameObject::Create("Pools")->AddComponent<engine::Component>();
        pools = std::make_unique<SimplePool>(owner, owner->transform());
    }
    engine::Component* owner = nullptr;
    std::unique_ptr<SimplePool> pools;
};
}  // namespace

TEST_F(PoolTest, MakesCopiesAheadOfTimeOnePerInterval) {
    int finished = -1;
    // Three copies, no idle minimum, half a second apart. Copies appear at frames 0, 30 and 60,
    // and the callback follows one more interval later, at frame 90.
    pools->CreatePool<Bullet>("Test/Bullet", [&] { finished = static_cast<int>(engine::Time::frameCount()); }, 3, 0, 0.5f);
    auto holder = owner->transform()->GetChild(0);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->childCount(), 1);  // the first at once
    Frames(30);
    EXPECT_EQ(holder->childCount(), 2);
    Frames(30);
    EXPECT_EQ(holder->childCount(), 3);
    EXPECT_EQ(finished, -1);
    Frames(30);
    EXPECT_EQ(finished, 90);  // after 1.5 s
}

TEST_F(PoolTest, HandsOutOldestFirstAndKeepsTheMinimumIdle) {
    pools->CreatePool<Bullet>("Test/Bullet", nullptr, 2, 2, 0);
    // Even with a zero interval the copies are made over frames, so both need time to appear.
    Frames(3);
    Bullet* a = pools->GetGo<Bullet>();  // two idle, minimum two: makes a third, hands out the oldest
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->uses, 1);
    // Two are idle again after the first call, so a fourth copy is made and the second handed out.
    // That leaves the third and fourth idle.
    Bullet* b = pools->GetGo<Bullet>();
    EXPECT_NE(a, b);
    EXPECT_LT(a->id, b->id);
    pools->ReturnGo(a);
    pools->ReturnGo(a);  // listed once
    // The second return still runs OnDelete, though it adds no second entry that could hand the
    // same copy to two users.
    EXPECT_EQ(a->deletes, 2);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // Three idle now (two plus a): the next two come from the older copies, a comes last.
    Bullet* c = pools->GetGo<Bullet>();
    EXPECT_NE(c, a);
    pools->Delete(b);  // handed out: nothing happens
    EXPECT_EQ(b->deletes, 0);
}

TEST_F(PoolTest, EachPoolOwnsItsHolderAndMissingTemplatesAreRefused) {
    pools->CreatePool<Bullet>("Test/Bullet", nullptr, 1, 0, 0);
    pools->CreatePool<Shell>("Test/Shell", nullptr, 1, 0, 0);
    // A second pool for the same type is refused with an error, and the first keeps working.
    pools->CreatePool<Shell>("Test/Shell", nullptr, 1, 0, 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "当前已经有一个对象池："));
    Frames(1);
    pools->DestroyPool<Bullet>();
    Frames(1);
    EXPECT_EQ(pools->GetGo<Bullet>(), nullptr);
    EXPECT_NE(pools->GetGo<Shell>(), nullptr);  // the other pool's copies survive

    // With no such template no pool becomes usable, so GetGo below gives null.
    pools->CreatePool<Bullet>("No/Such", nullptr, 1, 0, 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "创建对象失败,原对象是空"));
    EXPECT_EQ(pools->GetGo<Bullet>(), nullptr);
    pools->OnDestroy();
}
