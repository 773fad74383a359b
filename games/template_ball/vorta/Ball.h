#pragma once
// A ball of the turret game: fired from the turret's centre, it flies straight, bounces off the
// bricks it wears down and goes back to the turret's queue at the screen's edge.
#include <functional>
#include <memory>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider2D;
}  // namespace engine

namespace Brevan::Vorta {

class Ball : public engine::Component {
public:
    // ---- template
    engine::Handle<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> hitBrick, hitPickable;
    float timeToConsiderBeingStuck = 15;
    engine::Vec3 baseOffsetDirection{0, -0.1f, 0};
    // ---- state
    std::function<void(Ball*)> OnFinishedUse;  // the turret's return handler
    bool checkCollision = false;  // true from firing until the ball reaches the edge
    float timer = 0;
    float Speed = 0;
    engine::Vec3 Direction{1, 0, 0};

    static constexpr uint32_t kRayMask = ~(1u << 11);

    void OnEnable() override {
        timer = 0;
        edgeNext_ = false;
    }
    void OnDisable() override { timer = 0; }
    void FixedUpdate() override;
    // The edge: back to the queue once, even where two edges meet at a corner.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    void Finish();
    // The look-ahead saw an edge within one step: the next step reaches it, even where a fast
    // ball's circle would jump over the thin edge between two steps.
    bool edgeNext_ = false;
};

}  // namespace Brevan::Vorta
