/*
 * Queues a styled shape as one untextured quad, its corners offset by the pivot just as its local
 * bounds are.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/render/RenderQueue.h"
#include "engine/runtime/Transform.h"

namespace engine::render {

Bounds ShapeRenderer::localBounds() const {
    return Bounds::FromMinMax(Vec3(-pivot * size, 0), Vec3((Vec2(1) - pivot) * size, 0));
}

void ShapeRenderer::Collect(RenderQueue& q, const Camera&) {
    // A clear tint alone does not hide a gradient: from alpha 0 to 1 it still shows.
    if (drawColor().a <= 0 && (style.gradient == Gradient::None || style.color2.a <= 0)) return;
    QuadInstance inst;
    SetQuadStyle(inst, drawColor(), style, size.x, size.y);
    Mat4 m = transform()->drawnMatrix();
    SetQuadCorners(inst, m, -pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    q.AddQuad(*this, inst, nullptr, Vec3(m[3]));
}

}  // namespace engine::render
