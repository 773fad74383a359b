#pragma once
// A ball of the ball-and-bricks game. It moves itself each physics step along its direction and
// bounces by a look-ahead ray: off walls and bricks (taking one off a brick's number), straight
// through pickups, and into the floor, where it reports itself back to the launcher.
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

namespace Brevan::Zephin {

class Ball : public engine::Component {
public:
    // ---- template
    engine::Handle<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> hitBrick, hitPickable;
    float timeToConsiderBeingStuck = 15;
    engine::Vec3 baseOffsetDirection{0, -0.1f, 0};
    // ---- state
    std::function<void(Ball*)> HitFloor;
    float timer = 0;  // seconds since the last brick or pickup
    float Speed = 0;
    engine::Vec3 Direction{0, 1, 0};  // not kept at length 1

    // Every layer but the balls'.
    static constexpr uint32_t kRayMask = ~(1u << 11);

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    // The floor: reported once per flight, whatever else the ball touches on the way down.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    void Land();
    bool landed_ = false;
    // The look-ahead saw the floor within one step: the next step reaches it. A steep ball moves
    // farther in a step than the thin floor and its own small circle span together, so its
    // circle might never be seen overlapping the floor.
    bool floorNext_ = false;
};

}  // namespace Brevan::Zephin
