/*
 * Draws a text or ready picture as one textured quad. Collect picks a raster density for the
 * camera, gets the picture and its world size from Picture, finds it a texture and queues it. It
 * then records what was drawn, which DrawnExtent relies on to answer without laying the text out.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"
#include "engine/runtime/Transform.h"

namespace engine::render {

float TextRasterScale(float shown) {
    // Written as a negation so that NaN also gives 1.
    if (!(shown > 0)) return 1;
    // For example 1.3 becomes round(2.6) / 2 = 1.5, while 0.42 takes the next line and becomes
    // 0.4.
    if (shown >= 0.95f) return std::max(1.0f, std::round(shown * 2) / 2);
    return std::clamp(std::round(shown * 10) / 10, 0.25f, 1.0f);
}

// `density`: picture pixels per logical text pixel.
ImagePtr TextRenderer::Picture(Vec2& worldSize, float density) const {
    if (pixelsPerUnit <= 0) return nullptr;
    ImagePtr pic;
    if (text.empty()) {
        pic = image;
        density = 1;
    } else if (density == style.scale) {
        pic = text::Render(text, style);
    } else {
        // Only the copy takes the new density; the caller's style keeps its own scale.
        text::TextStyle s = style;
        s.scale = density;
        pic = text::Render(text, s);
    }
    if (!pic || pic->empty()) return nullptr;
    // Dividing by the density keeps the world size steady: 200 pixels at density 2 and 100 per
    // unit make 1 unit, as do 100 pixels at density 1.
    worldSize = Vec2(pic->width, pic->height) / density / pixelsPerUnit;
    return pic;
}

Bounds TextRenderer::localBounds() const {
    Vec2 ws;
    if (!Picture(ws, style.scale > 0 ? style.scale : 1.0f)) return {};
    return Bounds::FromMinMax(Vec3(-pivot * ws, 0), Vec3((Vec2(1) - pivot) * ws, 0));
}

// Compares the world height the view spans at the text's depth with the window pixels it covers.
// With letterbox scale 1, a view 1280 high, orthographicSize 6.4 and unit object scale, one unit
// covers 100 window pixels; at 100 pixelsPerUnit that gives 1.
float TextRenderer::DensityFor(const Camera& cam) const {
    const Mat4 m = transform()->localToWorldMatrix();
    const float worldScale = std::max(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])));
    const float viewH = cam.pixelRect().h;  // logical pixels
    float worldH;                           // world units the view shows from bottom to top there
    if (cam.orthographic) {
        worldH = 2 * cam.orthographicSize;
    } else {
        const Transform* ct = cam.transform();
        const float dist = glm::dot(Vec3(m[3]) - ct->position(), glm::normalize(ct->forward()));
        // The near plane is the least depth used, so a text at or behind the camera does not give
        // a zero or negative height.
        worldH = 2 * std::max(dist, cam.nearClipPlane) * std::tan(cam.fieldOfView * 0.5f * kDeg2Rad);
    }
    if (!(worldH > 0) || !(viewH > 0)) return 1;
    const float windowPerPicture = Screen::letterbox().scale * viewH / worldH * worldScale / pixelsPerUnit;
    return std::min(TextRasterScale(windowPerPicture), 4.0f);
}

void TextRenderer::Collect(RenderQueue& q, const Camera& cam) {
    if (drawColor().a <= 0) return;
    Vec2 ws;
    ImagePtr pic = Picture(ws, autoScale ? DensityFor(cam) : (style.scale > 0 ? style.scale : 1.0f));
    if (!pic) return;
    // Texts share the labels' pages (consecutive labels draw in one call); a ready picture, or a
    // text too large for a page, has a texture of its own.
    TextureAtlas::Spot spot;
    if (!text.empty()) spot = TextureAtlas::Labels().Place(pic);
    const bool shared = static_cast<bool>(spot);
    TexturePtr tex = shared ? std::move(spot.page) : Texture::FromImage(pic);
    float w = ws.x, h = ws.y;
    QuadInstance inst;
    SetQuadStyle(inst, drawColor(), ShapeStyle{}, w, h);
    if (shared) {
        inst.uv[0] = spot.uv.x;
        inst.uv[1] = spot.uv.y;
        inst.uv[2] = spot.uv.z;
        inst.uv[3] = spot.uv.w;
    }
    Mat4 m = transform()->drawnMatrix();
    SetQuadCorners(inst, m, -pivot.x * w, -pivot.y * h, w, h);
    inst.flags[0] = 1;
    q.AddQuad(*this, inst, tex.get(), Vec3(m[3]));
    // The record is rewritten only on a change, which spares copying the text and style on each
    // draw.
    if (drawn_.size != ws || drawn_.pivot != pivot || drawn_.image != image.get() || drawn_.text != text ||
        !(drawn_.style == style))
        drawn_ = {text, style, pivot, ws, image.get()};
}

bool TextRenderer::DrawnExtent(Bounds& local) const {
    // Size zero means nothing has been recorded yet. After a change this returns false, so the
    // text is not left out by its old box, and the next Collect that draws it renews the record.
    if (drawn_.size == Vec2(0) || drawn_.pivot != pivot || drawn_.image != image.get() || drawn_.text != text ||
        !(drawn_.style == style))
        return false;
    local = Bounds::FromMinMax(Vec3(-pivot * drawn_.size, 0), Vec3((Vec2(1) - pivot) * drawn_.size, 0));
    return true;
}

}  // namespace engine::render
