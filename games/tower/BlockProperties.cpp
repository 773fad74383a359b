/*
 * Measures a block by the world box around its renderer, so width and height follow each change of
 * scale, while originalSize keeps what Awake measured.
 */
#include "games/tower/BlockProperties.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace MiniGames::Tower {

void BlockProperties::Awake() { originalSize = RendererSize(); }

engine::Vec3 BlockProperties::getScale() const { return transform()->localScale(); }

void BlockProperties::setScale(const engine::Vec3& scale) { transform()->setLocalScale(scale); }

engine::Vec3 BlockProperties::getChildScale() const {
    engine::Transform* t = transform();
    return t->childCount() > 0 ? t->GetChild(0)->localScale() : engine::Vec3(1, 1, 1);
}

engine::Vec3 BlockProperties::RendererSize() const {
    return RendererSizeOf(gameObject()->GetComponentInChildren<engine::render::Renderer>(true));
}

engine::Vec3 BlockProperties::RendererSizeOf(const engine::render::Renderer* r) {
    if (!r) return {0, 0, 0};
    // Axis-aligned world box of the renderer's unit mesh.
    engine::Mat4 m = r->transform()->localToWorldMatrix();
    engine::Vec3 lo(INFINITY), hi(-INFINITY);
    // The low three bits of i pick the signs of x, y and z: i = 5 is (0.5, -0.5, 0.5). With a
    // rotated block, different corners can hold the extremes, so all eight are tested.
    for (int i = 0; i < 8; ++i) {
        engine::Vec3 c((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        engine::Vec3 w(m * engine::Vec4(c, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return hi - lo;
}

}  // namespace MiniGames::Tower
