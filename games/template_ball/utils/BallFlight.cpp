/*
 * Moves a ball by ray casts and works out its bounces, keeping no state of its own. Advance sweeps
 * the path of the step first and stops at what blocks it; with a clear path it makes the whole
 * move and returns what a look-ahead ray meets. The caller then judges the hit and passes its
 * normal to Reflect for the new direction.
 */
#include "games/template_ball/utils/BallFlight.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace Brevan::Utils {

using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Vec2;
using engine::Vec3;

bool BallFlight::Passes(const engine::Collider2D* c, PassTags passTags) {
    const engine::GameObject* o = c->gameObject();
    for (std::string_view tag : passTags)
        if (o->CompareTag(tag)) return true;
    return false;
}

RaycastHit2D BallFlight::Advance(engine::Transform* t, const Vec3& direction, float speed, float step, uint32_t mask,
                                 PassTags passTags) {
    const Vec3 p = t->position();
    const Vec3 move = direction * step * speed;
    // The direction need not have length 1, so the sweep uses the real distance: length 1.2, speed
    // 10 and step 0.02 give 0.24. A zero move skips the sweep and its division.
    const float length = glm::length(Vec2(move.x, move.y));
    if (length > 0) {
        const Vec2 from{p.x, p.y}, along = Vec2(move.x, move.y) / length;
        // The first hit that does not pass ends the move, so this relies on the hits coming
        // nearest first.
        for (const RaycastHit2D& h : Physics2D::RaycastAll(from, along, length, mask)) {
            if (Passes(h.collider, passTags)) continue;
            if (h.distance > 0) {
                // Stopped just short of it, on the way it came.
                const float go = std::max(h.distance - kSkin, 0.0f);
                // A surface nearer than kSkin gives go = 0, so the ball stays put and never backs
                // away.
                t->setPosition({p.x + along.x * go, p.y + along.y * go, p.z});
                return h;
            }
            // Started inside it (it came onto the ball): out by its nearest side, met there.
            RaycastHit2D out = h;
            // With no exit found the ball is not moved and the ray's own hit is returned.
            if (auto exit = h.collider->NearestExit(from)) {
                out.point = exit->point;
                out.normal = exit->normal;
                const Vec2 at = exit->point + exit->normal * kSkin;
                t->setPosition({at.x, at.y, p.z});
            }
            return out;
        }
    }
    const Vec3 q = p + move;
    t->setPosition(q);
    // Unlike the sweep, this ray also reports objects with a pass tag, so the caller can react to
    // a pickup or the floor.
    return Physics2D::Raycast({q.x, q.y}, {direction.x, direction.y}, speed * step * 1.2f, mask);
}

Vec3 BallFlight::Reflected(const Vec3& d, Vec2 n) {
    const float along = d.x * n.x + d.y * n.y;
    // Mirroring a direction that already leaves would send the ball back in. For d (1, -1) and n
    // (0, 1) along is -1, and the result is (1, 1).
    if (along >= 0) return d;
    return {d.x - 2 * along * n.x, d.y - 2 * along * n.y, d.z};
}

Vec3 BallFlight::Reflect(const Vec3& direction, Vec2 normal, const Vec3& add, Vec2 from, float reach, uint32_t mask,
                         PassTags passTags) {
    // The nudge is added before the looks below, so they test the way the ball will really go.
    Vec3 d = Reflected(direction, normal) + add;
    // Two more looks are enough: a corner has two sides.
    for (int i = 0; i < 2 && reach > 0; ++i) {
        RaycastHit2D next = Physics2D::Raycast(from, {d.x, d.y}, reach, mask);
        if (!next || Passes(next.collider, passTags)) break;
        d = Reflected(d, next.normal);
    }
    return d;
}

}  // namespace Brevan::Utils
