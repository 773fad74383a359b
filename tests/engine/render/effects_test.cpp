// Particle emission and lifetime, trail points: simulated frame by frame without a window.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

using namespace engine;
using namespace engine::render;

namespace {

using EffectsTest = testing_support::EngineTest;

TEST_F(EffectsTest, ParticlesBurstEmitAtRateAndDieAfterTheirLifetime) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleSystem::Burst> bursts;
        int framesRun;
        int expected;
    } cases[] = {
        {"burst at start", 0, {{0, 12}}, 1, 12},
        {"burst later", 0, {{0.5f, 7}}, 29, 0},
        {"burst later, reached", 0, {{0.5f, 7}}, 31, 7},
        {"rate", 30, {}, 60, 30},  // one second at 30 a second, lifetime 2
        {"rate and burst", 30, {{0, 5}}, 30, 20},
    };
    for (const Case& c : cases) {
        World::Reset();
        auto* ps = GameObject::Create(c.name)->AddComponent<ParticleSystem>();
        ps->rateOverTime = c.rate;
        ps->bursts = c.bursts;
        ps->loop = false;
        ps->duration = 5;
        ps->startLifetime = 2;
        Frames(c.framesRun);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.name;
    }
}

TEST_F(EffectsTest, EmitterIsAliveUntilItsLastParticleDies) {
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 10}};
    ps->startLifetime = {0.5f, 1.0f};
    ps->duration = 0.1f;
    ps->loop = false;
    Frames(1);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 10);
    Frames(10);  // the cycle is over: no more emission, particles remain
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    int frames = FramesUntil([&] { return !ps->IsAlive(); }, 120);
    EXPECT_GT(frames, 15);
    EXPECT_LE(frames, 52);
    ps->Play();
    ps->Stop(true);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(EffectsTest, StopActionRunsOnceTheLastParticleHasDied) {
    using Action = ParticleSystem::StopAction;
    for (Action action : {Action::None, Action::Disable, Action::Destroy}) {
        World::Reset();
        GameObject* go = GameObject::Create("fx");
        Handle<GameObject> handle(go);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->stopAction = action;
        ps->rateOverTime = 0;
        ps->bursts = {{0, 5}};
        ps->startLifetime = 0.5f;
        ps->duration = 0.1f;
        ps->loop = false;
        Frames(20);  // emission over, particles still flying
        ASSERT_TRUE(handle);
        EXPECT_TRUE(go->activeSelf());
        EXPECT_FALSE(ps->isEmitting());
        Frames(15);  // the last particle dies at 0.5 s
        EXPECT_EQ(static_cast<bool>(handle), action != Action::Destroy);
        if (action != Action::Destroy) {  // a destroyed system is gone with its object
            EXPECT_EQ(ps->particleCount(), 0);
            EXPECT_EQ(go->activeSelf(), action == Action::None);
        }
    }

    // A looping system runs it when stopped; played again it runs it again.
    World::Reset();
    GameObject* go = GameObject::Create("loop");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->stopAction = Action::Disable;
    ps->startLifetime = 0.2f;
    Frames(120);
    EXPECT_TRUE(go->activeSelf());
    ps->Stop();
    Frames(1);
    EXPECT_TRUE(go->activeSelf());  // its particles are still alive
    Frames(15);
    EXPECT_FALSE(go->activeSelf());
    go->SetActive(true);
    ps->Play();
    Frames(5);
    EXPECT_TRUE(go->activeSelf());
    ps->Stop(true);
    Frames(1);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(EffectsTest, SameSeedSameParticlesAndTheGameRandomIsUntouched) {
    auto run = [&] {
        World::Reset();
        auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        ps->startLifetime = {0.2f, 3.0f};
        ps->rateOverTime = 50;
        Frames(90);
        return ps->particleCount();
    };
    engine::Random::InitState(5);
    int a = run();
    float next = engine::Random::value();
    engine::Random::InitState(5);
    EXPECT_EQ(run(), a);
    EXPECT_EQ(engine::Random::value(), next);
}

TEST_F(EffectsTest, TrailDropsPointsAsItMovesAndForgetsOldOnes) {
    auto* go = GameObject::Create("mover");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 10; ++i) {
        go->transform()->setPosition({i * 0.25f, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(trail->positionCount(), 5);  // every other frame moved far enough
    Frames(31);  // standing still for longer than the trail lives
    EXPECT_EQ(trail->positionCount(), 1);  // only the point where it stands is fresh
}

}  // namespace
