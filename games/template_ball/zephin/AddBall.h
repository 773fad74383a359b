#pragma once
// The ball-and-bricks game's pickups: the extra-ball pickup, whose ring pulses until a ball runs
// through it (one more ball from the next turn on), and the coin pickup, which the game never
// places.
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/ui/Event.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace Brevan::Zephin {

class AddBall : public engine::Component {
public:
    engine::Handle<engine::Transform> border;  // the ring that pulses, child "Border"
    engine::ui::Event<AddBall*> OnCollected;
    engine::Vec3 startScale{1, 1, 1};
    float count = 0;  // the pulse's phase

    bool collected() const { return collected_; }

    void Awake() override;
    void Update() override;
    // A ball collects it (once: two balls in one step give one ball); pushed past the floor it
    // switches itself off and stays out of play.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    bool collected_ = false;
};

class AddCoin : public engine::Component {
public:
    engine::ui::Event<AddCoin*> OnCollected;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    bool collected_ = false;
};

}  // namespace Brevan::Zephin
