#pragma once
// The flight both template ball games give their balls, one physics step at a time: the ball
// moves along its direction, then looks ahead by a ray a little longer than its next step; what
// the ray meets decides whether it bounces.
#include <initializer_list>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/physics/Physics2D.h"

namespace engine {
class Transform;
}

namespace Brevan::Utils {

class BallFlight {
public:
    // Moves `t` by direction x step x speed, then casts from there along the direction, as far
    // as speed x step x 1.2, against `mask`.
    static engine::RaycastHit2D Advance(engine::Transform* t, const engine::Vec3& direction, float speed, float step,
                                        uint32_t mask);
    // The direction reflected about the hit's normal. When the reflected way is blocked as well
    // within `reach` (a ball in a corner, or between two bricks), it is reflected off that too,
    // so the next step never carries the ball through a wall or into a brick; objects carrying a
    // tag of `passTags` do not block.
    // `add` is added to the reflected direction (a nudge); `from` is the ball's position.
    static engine::Vec3 Reflect(const engine::Vec3& direction, engine::Vec2 normal, const engine::Vec3& add,
                                engine::Vec2 from, float reach, uint32_t mask,
                                std::initializer_list<std::string_view> passTags);
    static engine::Vec3 Reflected(const engine::Vec3& direction, engine::Vec2 normal);
};

}  // namespace Brevan::Utils
