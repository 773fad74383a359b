#pragma once
// Won coins burst out of the pressed button, pause, fly to the hall's coin icon, and the icon
// group pulses; the caller's action runs when the last coin lands.
//
// The coins are the effect object's children, a fixed set reused for every flight and parked far
// off screen between uses. One flight at a time: a new Play ends the running one (its tweens,
// its routines and its pulse) before it starts, and the ended flight's action never runs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/tween/Tween.h"
#include "hall/economy/CoinSystem.h"

namespace engine::ui {
class Canvas;
}

class CoinsEffect : public engine::Component {
public:
    static inline engine::Handle<CoinsEffect> instance;
    static constexpr engine::Vec3 kParked{9999, 9999, 9999};
    static constexpr engine::Vec3 kAside{771, 0, 0};  // local position just right of the screen

    float moveSpeed = 1500;    // canvas units a second toward the target
    float offsetFactor = 300;  // radius of the burst; set from the canvas at creation
    engine::Handle<engine::ui::Canvas> canvas;
    engine::Handle<engine::GameObject> coinGroup;  // pulses when the coins arrive
    std::vector<engine::Handle<engine::GameObject>> coins;
    bool isPlay = false;
    int count = 0;

    void Play(engine::GameObject* start, engine::GameObject* end, std::function<void()> callBack);
    // Whether a flight is under way (from Play to the last arrival).
    bool flying() const { return flying_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Burst(uint64_t flight);
    engine::Routine PauseThenFly(uint64_t flight);
    void BurstDone(uint64_t flight);
    void Fly(uint64_t flight);
    void Arrive(uint64_t flight, engine::GameObject* coin);
    void Landed(uint64_t flight);
    void Stop();
    engine::Vec3 StartPosition();
    engine::Vec3 EndPosition();
    static void Park(engine::GameObject* coin);

    engine::Handle<engine::GameObject> _start, _end;
    std::function<void()> _callBack;
    engine::Vec3 lastStart_{0, 0, 0}, lastEnd_{0, 0, 0};
    std::vector<engine::tween::Tween> tweens_;
    engine::tween::Tween pulse_;
    engine::Coroutine burst_, pause_;
    uint64_t flight_ = 0;
    bool flying_ = false;
};

// An animation-driven coin effect: one of three prepared animations with a coin text. Nothing
// in the hall starts it; it hides itself once one of its effects has played its state through.
class CoinEffect : public engine::Component {
public:
    static inline engine::Handle<CoinEffect> instance;
    // Each has an animator with the trigger "Play" and a child text "TextCoin".
    engine::Handle<engine::GameObject> coinEffect01, coinEffect02, coinEffect03;
    DelPlayCoinEffect delPlayCoinEffect;

    void PlayCoinEffect(int type, const std::string& coinText, DelPlayCoinEffect delPlayCoinEffect);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
