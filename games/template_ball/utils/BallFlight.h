#pragma once
// The flight both template ball games give their balls, one physics step at a time: the ball
// moves along its direction, then looks ahead by a ray a little longer than its next step; what
// the ray meets decides whether it bounces. The move itself never carries the ball into a wall
// or a brick, whatever the look-ahead saw: a ball stops just short of what stands in its way,
// and one that finds itself inside something (a brick that came onto it) is put back out.
#include <initializer_list>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/physics/Physics2D.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace Brevan::Utils {

class BallFlight {
public:
    // Objects carrying one of these tags do not stop a ball (the floor it runs into, pickups
    // it passes through, the turret it leaves).
    using PassTags = std::initializer_list<std::string_view>;

    // How close to a surface a stopped ball is left.
    static constexpr float kSkin = 1e-3f;

    // Moves `t` by direction x step x speed, then casts from there along the direction, as far
    // as speed x step x 1.2, against `mask`, and returns what that ray met. When something that
    // does not pass stands in the way of the move, the ball stops just short of it (or, when it
    // started inside it, just outside it) and that is returned instead: the ball has met it.
    static engine::RaycastHit2D Advance(engine::Transform* t, const engine::Vec3& direction, float speed, float step,
                                        uint32_t mask, PassTags passTags);
    // The direction reflected about the hit's normal. When the reflected way is blocked as well
    // within `reach` (a ball in a corner, or between two bricks), it is reflected off that too;
    // objects carrying a tag of `passTags` do not block.
    // `add` is added to the reflected direction (a nudge); `from` is the ball's position.
    static engine::Vec3 Reflect(const engine::Vec3& direction, engine::Vec2 normal, const engine::Vec3& add,
                                engine::Vec2 from, float reach, uint32_t mask, PassTags passTags);
    // `d` reflected about `n` when it runs into the surface (against the normal); as it is when it
    // already leaves it.
    static engine::Vec3 Reflected(const engine::Vec3& d, engine::Vec2 n);
    static bool Passes(const engine::Collider2D* c, PassTags passTags);
};

}  // namespace Brevan::Utils
