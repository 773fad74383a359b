#include "engine/render/SpriteRenderer.h"

#include <utility>

#include "engine/render/RenderQueue.h"
#include "engine/runtime/Transform.h"

namespace engine::render {

Bounds SpriteRenderer::localBounds() const {
    if (!sprite.texture) return {};
    const Vec2 ws = sprite.worldSize();
    return Bounds::FromMinMax(Vec3(-sprite.pivot * ws, 0), Vec3((Vec2(1) - sprite.pivot) * ws, 0));
}

void SpriteRenderer::Collect(RenderQueue& q, const Camera&) {
    if (!sprite.texture || drawColor().a <= 0) return;
    Vec2 ws = sprite.worldSize();
    ShapeStyle style;
    style.grey = grey;
    QuadInstance inst;
    SetQuadStyle(inst, drawColor(), style, ws.x, ws.y);
    Mat4 m = transform()->localToWorldMatrix();
    SetQuadCorners(inst, m, -sprite.pivot.x * ws.x, -sprite.pivot.y * ws.y, ws.x, ws.y);
    Vec4 uv = sprite.uv();
    if (flipX) std::swap(uv.x, uv.z);
    if (flipY) std::swap(uv.y, uv.w);
    inst.uv[0] = uv.x;
    inst.uv[1] = uv.y;
    inst.uv[2] = uv.z;
    inst.uv[3] = uv.w;
    inst.flags[0] = 1;
    q.AddQuad(*this, inst, sprite.texture.get(), Vec3(m[3]));
}

}  // namespace engine::render
