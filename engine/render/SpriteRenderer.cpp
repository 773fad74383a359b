/*
 * Queues a textured sprite as one image quad; size, pivot and texture region come from the sprite,
 * so bounds and drawn corners agree. Without a texture the bounds are empty and nothing is queued.
 */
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
    ImageQuad img;
    PackColor(img.color, drawColor());
    img.grey = grey ? 1 : 0;
    img.size[0] = ws.x;
    img.size[1] = ws.y;
    Mat4 m = transform()->drawnMatrix();
    SetQuadCorners(img, m, -sprite.pivot.x * ws.x, -sprite.pivot.y * ws.y, ws.x, ws.y);
    Vec4 uv = sprite.uv();
    // Swapping the texture edges mirrors the picture while the corners stay, so a flip does not
    // move the sprite about its pivot.
    if (flipX) std::swap(uv.x, uv.z);
    if (flipY) std::swap(uv.y, uv.w);
    img.uv[0] = uv.x;
    img.uv[1] = uv.y;
    img.uv[2] = uv.z;
    img.uv[3] = uv.w;
    q.AddImage(*this, img, sprite.texture.get(), Vec3(m[3]));
}

}  // namespace engine::render
