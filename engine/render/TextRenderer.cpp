#include "engine/render/TextRenderer.h"

#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Transform.h"

namespace engine::render {

ImagePtr TextRenderer::Picture(Vec2& worldSize) const {
    if (pixelsPerUnit <= 0) return nullptr;
    ImagePtr pic = text.empty() ? image : text::Render(text, style);
    if (!pic || pic->empty()) return nullptr;
    float density = text.empty() ? 1.0f : (style.scale > 0 ? style.scale : 1.0f);  // picture pixels per logical pixel
    worldSize = Vec2(pic->width, pic->height) / density / pixelsPerUnit;
    return pic;
}

Bounds TextRenderer::localBounds() const {
    Vec2 ws;
    if (!Picture(ws)) return {};
    return Bounds::FromMinMax(Vec3(-pivot * ws, 0), Vec3((Vec2(1) - pivot) * ws, 0));
}

void TextRenderer::Collect(RenderQueue& q, const Camera&) {
    if (drawColor().a <= 0) return;
    Vec2 ws;
    ImagePtr pic = Picture(ws);
    if (!pic) return;
    TexturePtr tex = Texture::FromImage(pic);
    float w = ws.x, h = ws.y;
    QuadInstance inst;
    SetQuadStyle(inst, drawColor(), ShapeStyle{}, w, h);
    Mat4 m = transform()->localToWorldMatrix();
    SetQuadCorners(inst, m, -pivot.x * w, -pivot.y * h, w, h);
    inst.flags[0] = 1;
    q.AddQuad(*this, inst, tex.get(), Vec3(m[3]));
}

}  // namespace engine::render
