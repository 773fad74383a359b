// The coin flight's timeline under the fixed 1/60 s clock, and the animated coin effect.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "EngineFixture.h"
#include "engine/runtime/GameObject.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "hall/economy/CoinsEffect.h"

using testing_support::EngineTest;
using testing_support::kFrame;

namespace {

class CoinsEffectTest : public EngineTest {
protected:
    // A canvas with the effect (n coins), a button to start from and an icon to land on 1500
    // units above it, so one flight takes exactly one second.
    void Build(int coins, bool scatter = false) {
        auto* canvas = engine::ui::CreateCanvas("Canvas");
        group = engine::ui::CreateRect("CoinGroup", canvas->transform(), {100, 60})->gameObject();
        start = engine::ui::CreateRect("Button", canvas->transform(), {80, 80})->gameObject();
        end = engine::ui::CreateRect("ImageCoin", group->transform(), {40, 40})->gameObject();
        start->transform()->setPosition({100, 100, 0});
        end->transform()->setPosition({100, 1600, 0});
        auto* root = engine::ui::CreateRect("CoinsEffect", canvas->transform(), {720, 1280});
        for (int i = 0; i < coins; ++i) engine::ui::CreateRect("Coin" + std::to_string(i), root, {40, 40});
        effect = root->gameObject()->AddComponent<CoinsEffect>();
        effect->canvas = canvas;
        effect->coinGroup = group;
        effect->Awake();  // the fields above are the scene's; creation reads them
        if (!scatter) effect->offsetFactor = 0;
    }
    engine::Vec3 Pos(int i) const { return effect->coins[i]->transform()->position(); }
    bool Parked(int i) const { return Pos(i) == CoinsEffect::kParked; }
    float Seconds() const { return static_cast<float>(engine::Time::time()); }

    engine::GameObject *group = nullptr, *start = nullptr, *end = nullptr;
    CoinsEffect* effect = nullptr;
};

}  // namespace

TEST_F(CoinsEffectTest, BurstPauseFlightThenPulse) {
    Build(3, true);
    EXPECT_FLOAT_EQ(effect->offsetFactor, 144);  // a fifth of the 720 reference width
    int landed = 0;
    float landedAt = -1;
    effect->Play(start, end, [&] {
        ++landed;
        landedAt = Seconds();
        EXPECT_FLOAT_EQ(group->transform()->localScale().x, 1);  // before the pulse
    });
    EXPECT_TRUE(Parked(0) && Parked(1) && Parked(2));
    Frames(3);
    EXPECT_TRUE(Parked(0));
    // One coin every 0.1 s, each scattering within the burst radius of the button.
    FramesUntil([&] { return !Parked(0); }, 20);
    EXPECT_NEAR(Seconds(), 0.1f, kFrame * 1.5f);
    EXPECT_TRUE(Parked(1));
    Frames(8);
    EXPECT_FALSE(Parked(1));
    EXPECT_TRUE(Parked(2));
    Frames(60);
    for (int i = 0; i < 3; ++i) EXPECT_LE(glm::length(Pos(i) - engine::Vec3(100, 100, 0)), 144.5f) << i;
    EXPECT_EQ(landed, 0);

    ASSERT_GT(FramesUntil([&] { return landed > 0; }, 400), 0);
    // The last coin scatters from 0.3 s to 1.3 s, then a second's pause, then about 1 s of flight.
    EXPECT_GT(landedAt, 3.0f);
    EXPECT_LT(landedAt, 3.5f);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Parked(i)) << i;
    EXPECT_FALSE(effect->flying());

    float peak = 1;
    FramesUntil([&] { peak = std::max(peak, group->transform()->localScale().x); return Seconds() > landedAt + 1.1f; });
    EXPECT_NEAR(peak, 1.5f, 0.02f);
    EXPECT_FLOAT_EQ(group->transform()->localScale().x, 1);
    EXPECT_EQ(effect->transform()->localPosition(), CoinsEffect::kAside);
    EXPECT_EQ(landed, 1);
}

TEST_F(CoinsEffectTest, FlightTimingIsExactWithoutScatter) {
    Build(3);
    float landedAt = -1;
    effect->Play(start, end, [&] { landedAt = Seconds(); });
    ASSERT_GT(FramesUntil([&] { return landedAt >= 0; }, 400), 0);
    // 0.3 s until the last coin leaves, 1 s of burst, 1 s of pause, 1500 units at 1500 a second;
    // each tween starts in the frame after it is made.
    EXPECT_NEAR(landedAt, 3.3f, 4 * kFrame);
}

TEST_F(CoinsEffectTest, WithoutAnActionCoinsVanishButNothingPulsesOrMoves) {
    Build(2);
    effect->Play(start, end, nullptr);
    Frames(60 * 5);
    EXPECT_TRUE(Parked(0) && Parked(1));
    EXPECT_FALSE(effect->flying());
    EXPECT_FLOAT_EQ(group->transform()->localScale().x, 1);
    EXPECT_EQ(effect->transform()->localPosition(), engine::Vec3(0, 0, 0));
}

TEST_F(CoinsEffectTest, ASecondPlayEndsTheFirstFlight) {
    Build(3);
    int first = 0, second = 0;
    effect->Play(start, end, [&] { ++first; });
    Frames(150);  // the first flight is in the air
    ASSERT_TRUE(effect->flying());
    float again = Seconds();
    effect->Play(start, end, [&] { ++second; });
    EXPECT_TRUE(Parked(0) && Parked(1) && Parked(2));
    float landedAt = -1;
    FramesUntil([&] {
        if (second && landedAt < 0) landedAt = Seconds();
        return Seconds() > again + 6;
    });
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(landedAt - again, 3.3f, 4 * kFrame);
}

TEST_F(CoinsEffectTest, AFlightOfNoCoinsStillRunsItsAction) {
    Build(0);
    int landed = 0;
    effect->Play(start, end, [&] { ++landed; });
    EXPECT_EQ(landed, 1);
    Frames(70);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(effect->transform()->localPosition(), CoinsEffect::kAside);
}

TEST_F(CoinsEffectTest, ACoinAlreadyAtTheTargetArrivesAtOnce) {
    Build(1);
    end->transform()->setPosition({100, 100, 0});  // where the coin bursts to, with no scatter
    float landedAt = -1;
    effect->Play(start, end, [&] { landedAt = Seconds(); });
    FramesUntil([&] { return landedAt >= 0; }, 300);
    EXPECT_NEAR(landedAt, 0.1f + 1 + 1, 4 * kFrame);
}

TEST_F(EngineTest, CoinEffectPlaysOneAnimationAndHidesWhenItEnds) {
    auto* root = engine::ui::CreateCanvas("Canvas")->gameObject();
    auto* fx = root->AddComponent<CoinEffect>();
    engine::Handle<engine::GameObject>* slots[3] = {&fx->coinEffect01, &fx->coinEffect02, &fx->coinEffect03};
    for (int i = 0; i < 3; ++i) {
        auto* e = engine::ui::CreateRect("CoinEffect0" + std::to_string(i + 1), root->transform());
        engine::ui::CreateText("TextCoin", e, "");
        auto* a = e->gameObject()->AddComponent<engine::Animator>();
        a->AddState("Idle", 1, true);
        a->AddState("Play", 0.5f, false);
        a->AddAnyStateTransition("Play").OnTrigger("Play");
        e->gameObject()->SetActive(false);
        *slots[i] = e->gameObject();
    }
    auto text = [](engine::GameObject* e) {
        return e->transform()->Find("TextCoin")->gameObject()->GetComponent<engine::ui::Text>()->text();
    };
    int done = 0;
    fx->PlayCoinEffect(9, "+1", [&] { ++done; });  // no such effect: only the first text changes
    EXPECT_EQ(text(fx->coinEffect01.get()), "+1");
    EXPECT_FALSE(fx->coinEffect02->activeSelf());
    fx->PlayCoinEffect(2, "+20", [&] { ++done; });
    EXPECT_TRUE(fx->coinEffect02->activeSelf());
    EXPECT_EQ(text(fx->coinEffect02.get()), "+20");
    EXPECT_EQ(text(fx->coinEffect01.get()), "+20");
    int frames = FramesUntil([&] { return !root->activeSelf(); }, 120);
    EXPECT_NEAR(frames, 30, 2);
    EXPECT_EQ(done, 1);
}
