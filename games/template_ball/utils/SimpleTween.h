#pragma once
// The position tween both template ball games move their bricks with: a straight line from one
// world position to another over a time, run as a routine of the moved object's own script, so
// the move ends with the object.
#include "engine/math/Math.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace Brevan::Utils {

class SimpleTween {
public:
    // After `delay` seconds (a later frame at the earliest, so the object has not moved when the
    // call returns) the object jumps to `startPosition` and then glides to `endPosition` over
    // `time` seconds of game time; a time of 0 or less puts it at the end at once. The routine
    // belongs to the first component of the object besides its transform; an object with none
    // is not moved (logged).
    static engine::Coroutine DOMove(engine::Transform* transform, const engine::Vec3& startPosition,
                                    const engine::Vec3& endPosition, float time, float delay);
    // The component that runs the move of that object, or null.
    static engine::Component* Runner(engine::Transform* transform);
};

}  // namespace Brevan::Utils
