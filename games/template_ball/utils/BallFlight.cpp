#include "games/template_ball/utils/BallFlight.h"

#include "engine/physics/Collider2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace Brevan::Utils {

engine::RaycastHit2D BallFlight::Advance(engine::Transform* t, const engine::Vec3& direction, float speed, float step,
                                         uint32_t mask) {
    engine::Vec3 p = t->position() + direction * step * speed;
    t->setPosition(p);
    return engine::Physics2D::Raycast({p.x, p.y}, {direction.x, direction.y}, speed * step * 1.2f, mask);
}

engine::Vec3 BallFlight::Reflected(const engine::Vec3& d, engine::Vec2 n) {
    const float along = d.x * n.x + d.y * n.y;
    return {d.x - 2 * along * n.x, d.y - 2 * along * n.y, d.z};
}

engine::Vec3 BallFlight::Reflect(const engine::Vec3& direction, engine::Vec2 normal, const engine::Vec3& add,
                                 engine::Vec2 from, float reach, uint32_t mask,
                                 std::initializer_list<std::string_view> passTags) {
    engine::Vec3 d = Reflected(direction, normal) + add;
    // Two more looks are enough: a corner has two sides.
    for (int i = 0; i < 2 && reach > 0; ++i) {
        engine::RaycastHit2D next = engine::Physics2D::Raycast(from, {d.x, d.y}, reach, mask);
        if (!next) break;
        const engine::GameObject* o = next.collider->gameObject();
        bool passes = false;
        for (std::string_view tag : passTags) passes = passes || o->CompareTag(tag);
        if (passes) break;
        d = Reflected(d, next.normal);
    }
    return d;
}

}  // namespace Brevan::Utils
