// Labels drawn through the text service.
#include <algorithm>
#include <cmath>

#include "engine/render/Draw2D.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBackend.h"

namespace engine::ui {

void Text::Draw(DrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    Color c = color_ * tint;
    float alpha = c.a * ctx.alpha;
    if (alpha <= 0) return;
    Rect r = rt->rect();
    text::TextStyle style = StyleOf(*this, r.size());
    style.color = Color(c.r, c.g, c.b, 1);
    // Rasterise at the window's resolution (in half steps, so resizing does not re-raster
    // every frame), and let press and pop motions scale the picture instead.
    float px = std::max(1.0f, std::round(render::Screen::letterbox().scale * 2) / 2);
    style.scale = px;
    const text::Layout& layout = Measured(style);
    render::ImagePtr image = text::Render(text_, style);
    if (!image || image->empty()) return;

    // The picture's rectangle in the label's local space (the layout measures from the box's
    // top-left, y down), then into the screen.
    float left = r.x + layout.imageX, top = r.y + r.height - layout.imageY;
    Vec2 localCentre(left + layout.imageWidth * 0.5f, top - layout.imageHeight * 0.5f);
    Vec2 centre(rt->localToWorldMatrix() * Vec4(localCentre, 0, 1));
    Vec3 s = rt->lossyScale();
    Vec2 size(layout.imageWidth * std::abs(s.x), layout.imageHeight * std::abs(s.y));

    render::Quad2D q;
    q.rect = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    q.rotation = rt->eulerAngles().z;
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
    ctx.list.Add(q);
}

}  // namespace engine::ui
