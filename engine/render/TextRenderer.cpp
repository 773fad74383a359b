#include "engine/render/TextRenderer.h"

#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Transform.h"

namespace engine::render {

void TextRenderer::Collect(RenderQueue& q, const Camera&) {
    if (color_.a <= 0 || pixelsPerUnit <= 0) return;
    ImagePtr pic = text.empty() ? image : text::Render(text, style);
    if (!pic || pic->empty()) return;
    float density = text.empty() ? 1.0f : (style.scale > 0 ? style.scale : 1.0f);  // picture pixels per logical pixel
    TexturePtr tex = Texture::FromImage(pic);
    float w = pic->width / density / pixelsPerUnit, h = pic->height / density / pixelsPerUnit;
    QuadInstance inst;
    SetQuadStyle(inst, color_, ShapeStyle{}, w, h);
    Mat4 m = transform()->localToWorldMatrix();
    SetQuadCorners(inst, m, -pivot.x * w, -pivot.y * h, w, h);
    inst.flags[0] = 1;
    q.AddQuad(*this, inst, tex.get(), Vec3(m[3]));
}

}  // namespace engine::render
