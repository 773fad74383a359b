/*
 * Moves an object by a coroutine: DOMove finds a component through Runner and starts Move on it,
 * which waits, sets the start position and adds up frame time until the duration is spent. Move
 * keeps the transform as a handle and looks it up again after a wait, since the object may be gone
 * by then.
 */
#include "games/template_ball/utils/SimpleTween.h"

#include <algorithm>

#include "core/helpers/DebugUtil.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace Brevan::Utils {

namespace {

engine::Routine Move(engine::Handle<engine::Transform> target, engine::Vec3 from, engine::Vec3 to, float time,
                     float delay) {
    if (delay > 0) co_await engine::WaitSeconds(delay);
    else co_await engine::NextFrame();
    engine::Transform* t = target.get();
    if (!t) co_return;
    t->setPosition(from);
    float elapsed = 0;
    // With time 2 and 0.5 elapsed the object is a quarter of the way; min stops a long last frame
    // from overshooting. A time of 0 or less skips the loop, so nothing is divided by zero.
    while (elapsed < time) {
        elapsed += engine::Time::deltaTime();
        t->setPosition(from + (to - from) * std::min(elapsed / time, 1.0f));
        co_await engine::NextFrame();
        if (!(t = target.get())) co_return;
    }
    t->setPosition(to);
}

}  // namespace

engine::Component* SimpleTween::Runner(engine::Transform* transform) {
    if (!transform) return nullptr;
    for (auto& c : transform->gameObject()->components())
        if (c.get() != transform && !c->IsDestroying()) return c.get();
    return nullptr;
}

engine::Coroutine SimpleTween::DOMove(engine::Transform* transform, const engine::Vec3& startPosition,
                                      const engine::Vec3& endPosition, float time, float delay) {
    engine::Component* runner = Runner(transform);
    if (!runner) {
        DebugUtil::Error("SimpleTween.DOMove: " + (transform ? transform->gameObject()->name : std::string("nothing")) +
                         " has no script to run the move");
        return {};
    }
    return runner->StartCoroutine(Move(transform, startPosition, endPosition, time, delay));
}

}  // namespace Brevan::Utils
