#pragma once
// What the balls of both template ball games share: their sounds, their stuck nudge, their speed
// and direction, and the physics step of their flight (utils/BallFlight): a ball moves, looks
// ahead, takes one off a brick it meets, passes through pickups, bounces off the rest, and is
// done when it reaches the edge its game collects it at. Each game's `Ball` says what a brick
// hit and the end of a flight mean to it.
#include <initializer_list>
#include <memory>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider2D;
class GameObject;
}  // namespace engine

namespace Brevan::Utils {

class BrickBall : public engine::Component {
public:
    // ---- template
    engine::Handle<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> hitBrick, hitPickable;
    float timeToConsiderBeingStuck = 15;
    engine::Vec3 baseOffsetDirection{0, -0.1f, 0};
    // ---- state
    float timer = 0;  // seconds since the last brick or pickup
    float Speed = 0;
    engine::Vec3 Direction{0, 1, 0};  // not kept at length 1

    // Every layer but the balls'.
    static constexpr uint32_t kRayMask = ~(1u << 11);

    // The edge the ball is collected at: reached, whatever else it touches on the way.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    // The tags the games give their objects.
    static constexpr const char* kHitable = "Hitable";
    static constexpr const char* kFloor = "Floor";
    static constexpr const char* kPickable = "Pickable";

    // One physics step of flight. Objects tagged with one of `passTags` do not stop the ball
    // (the floor and the pickups always among them).
    void Fly(float step, std::initializer_list<std::string_view> passTags);
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    // A brick the ball met (before its sound plays).
    virtual void HitBrick(engine::GameObject* brick) = 0;
    // The edge, reached once a flight.
    virtual void ReachEdge() = 0;

    // The look-ahead saw the edge within one step: the next step reaches it. A fast ball moves
    // farther in a step than the thin edge and its own circle span together, so its circle might
    // never be seen overlapping the edge.
    bool edgeNext_ = false;
};

}  // namespace Brevan::Utils
