#include "games/template_ball/utils/BallFlight.h"

#include <algorithm>
#include <limits>

#include "engine/physics/Collider2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace Brevan::Utils {

namespace {

using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Vec2;
using engine::Vec3;

// Where a ball inside the collider `inside` met at `p` gets out: the nearest of the points of
// its outline back along the ball's way, straight out from its centre, and straight up, down, left
// and right (the short way out of a box or a circle), with the outline's normal there. Back along
// the way wins a tie: that is where a ball came in.
RaycastHit2D WayOut(const RaycastHit2D& inside, Vec2 p, Vec2 along, uint32_t mask) {
    const Vec3 c3 = inside.collider->transform()->position();
    Vec2 radial = p - Vec2(c3.x, c3.y);
    const float r = glm::length(radial);
    radial = r > 1e-6f ? radial / r : -along;
    const Vec2 ways[] = {-along, radial, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    RaycastHit2D best = inside;
    float bestGo = std::numeric_limits<float>::infinity();
    const float reach = r + 10;  // beyond the collider, whatever its size
    for (Vec2 way : ways) {
        // From outside back towards p: the first meeting with the collider is its outline.
        for (const RaycastHit2D& h : Physics2D::RaycastAll(p + way * reach, -way, reach, mask, Physics2D::StartInside::Skip)) {
            if (h.collider != inside.collider) continue;
            const float go = reach - h.distance;
            if (go < bestGo - 1e-4f) {
                bestGo = go;
                best = h;
            }
            break;
        }
    }
    best.distance = 0;
    best.fraction = 0;
    return best;
}

}  // namespace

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
    const float length = glm::length(Vec2(move.x, move.y));
    if (length > 0) {
        const Vec2 from{p.x, p.y}, along = Vec2(move.x, move.y) / length;
        for (const RaycastHit2D& h : Physics2D::RaycastAll(from, along, length, mask)) {
            if (Passes(h.collider, passTags)) continue;
            if (h.distance > 0) {
                // Stopped just short of it, on the way it came.
                const float go = std::max(h.distance - kSkin, 0.0f);
                t->setPosition({p.x + along.x * go, p.y + along.y * go, p.z});
                return h;
            }
            // Started inside it: out by the nearest side of the way it came in.
            RaycastHit2D out = WayOut(h, from, along, mask);
            if (out.point != from) {
                const Vec2 at = out.point + out.normal * kSkin;
                t->setPosition({at.x, at.y, p.z});
            }
            return out;
        }
    }
    const Vec3 q = p + move;
    t->setPosition(q);
    return Physics2D::Raycast({q.x, q.y}, {direction.x, direction.y}, speed * step * 1.2f, mask);
}

Vec3 BallFlight::Reflected(const Vec3& d, Vec2 n) {
    const float along = d.x * n.x + d.y * n.y;
    if (along >= 0) return d;
    return {d.x - 2 * along * n.x, d.y - 2 * along * n.y, d.z};
}

Vec3 BallFlight::Reflect(const Vec3& direction, Vec2 normal, const Vec3& add, Vec2 from, float reach, uint32_t mask,
                         PassTags passTags) {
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
