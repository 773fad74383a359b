#include "engine/render/TextRenderer.h"

#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Transform.h"

namespace engine::render {

void TextRenderer::Collect(RenderQueue& q, const Camera&) {
    if (!image || image->empty() || color_.a <= 0 || pixelsPerUnit <= 0) return;
    TexturePtr tex = Texture::FromImage(image);
    float w = image->width / pixelsPerUnit, h = image->height / pixelsPerUnit;
    QuadInstance inst;
    SetQuadStyle(inst, color_, ShapeStyle{}, w, h);
    Mat4 m = transform()->localToWorldMatrix();
    SetQuadCorners(inst, m, -pivot.x * w, -pivot.y * h, w, h);
    inst.flags[0] = 1;
    q.AddQuad(*this, inst, tex.get(), Vec3(m[3]));
}

}  // namespace engine::render
