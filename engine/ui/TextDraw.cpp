// Labels drawn through the text service.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Draw2D.h"
#include "engine/render/Screen.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"
#include "engine/text/FontSet.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBackend.h"

namespace engine::ui {

text::TextStyle Text::WorkOutStyle() const {
    RectTransform* rt = rectTransform();
    Color c = color_ * tint;
    // Rasterise at the window's resolution (in steps, so resizing does not re-raster every
    // frame), and let press and pop motions scale the picture instead.
    text::TextStyle style = StyleOf(*this, rt ? rt->rect().size() : Vec2(0, 0),
                                    render::TextRasterScale(render::Screen::letterbox().scale));
    style.color = Color(c.r, c.g, c.b, 1);
    return style;
}

const Text::Look& Text::CurrentLook() const {
    RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    const float rasterScale = render::TextRasterScale(render::Screen::letterbox().scale);
    const Look::From from{textVersion_,      text::detail::RegistryVersion(), fontSize.get(),
                          minFontSize.get(), alignment,                       richText.get(),
                          naturalAlignment,  shadow.get(),                    horizontalOverflow.get(),
                          verticalOverflow.get(), lineSpacing.get(),          rasterScale,
                          color_,            tint,                            r};
    Look& k = look_;
    if (k.valid && k.from == from && k.font == font.get()) return k;
    picture_.Reset();
    k.valid = true;
    k.from = from;
    k.font = font.get();
    k.style = WorkOutStyle();
    const text::Layout& layout = Measured(k.style);
    // The picture's rectangle in the label's local space (the layout measures from the box's
    // top-left, y down).
    float left = r.x + layout.imageX, top = r.y + r.height - layout.imageY;
    k.localCentre = Vec2(left + layout.imageWidth * 0.5f, top - layout.imageHeight * 0.5f);
    k.imageSize = Vec2(layout.imageWidth, layout.imageHeight);
    return k;
}

bool Text::Place(Vec2& centre, Vec2& size) const {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return false;
    const Look& look = CurrentLook();
    centre = Vec2(rt->worldMatrix() * Vec4(look.localCentre, 0, 1));
    Vec3 s = rt->lossyScale();
    size = Vec2(look.imageSize.x * std::abs(s.x), look.imageSize.y * std::abs(s.y));
    return true;
}

bool Text::PaintBounds(Rect& out) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    const Rect local = rt->rect();
    if (horizontalOverflow == HorizontalWrapMode::Wrap && verticalOverflow == VerticalWrapMode::Truncate &&
        local.width > 0 && local.height > 0) {
        // Wrapped and cut to its box: the letters stay inside it but for their overhang and
        // shadow, well within half a line.
        Rect r = rt->WorldRect();
        const float grow = std::max(8.0f, fontSize * 0.5f * std::abs(rt->lossyScale().y));
        out = {r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
        return true;
    }
    Vec2 centre, size;
    if (!Place(centre, size)) {
        out = {};
        return true;  // nothing to paint
    }
    // Turned with its label: the circle about the picture's centre holds it at any angle.
    const float reach = 0.5f * std::sqrt(size.x * size.x + size.y * size.y) + 2;
    out = {centre.x - reach, centre.y - reach, 2 * reach, 2 * reach};
    return true;
}

void Text::Draw(DrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    Color c = color_ * tint;
    float alpha = c.a * ctx.alpha;
    if (alpha <= 0) return;
    Vec2 centre, size;
    if (!Place(centre, size)) return;
    // Asked of the text service each frame, which keeps what is asked for (and the labels' pages
    // place pictures by what it keeps); by its place there while the look holds.
    render::ImagePtr image = text::Render(text_, look_.style, picture_);
    if (!image || image->empty()) return;

    render::Quad2D q;
    q.rect = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    // Unturned where the world matrix only scales and shifts (most labels): no angles worked out.
    const Mat4& m = rt->worldMatrix();
    q.rotation = m[0][1] == 0 && m[1][0] == 0 && m[0][0] > 0 && m[1][1] > 0 ? 0.0f : rt->eulerAngles().z;
    q.color = Color(1, 1, 1, alpha);
    // From the labels' shared pages, so that neighbouring labels draw in one call; a picture too
    // large for a page has a texture of its own.
    if (render::TextureAtlas::Spot spot = render::TextureAtlas::Labels().Place(image)) {
        image_ = nullptr;  // the text cache holds the picture while it is asked for
        texture_ = nullptr;
        q.texture = std::move(spot.page);
        q.uv = spot.uv;
    } else {
        if (image != image_ || !texture_) {
            image_ = image;
            texture_ = render::Texture::FromImage(image);
        }
        q.texture = texture_;
    }
    q.order = ctx.order;
    ctx.list.Add(std::move(q));
}

}  // namespace engine::ui
