// Paints the canvases into the screen-space draw list, back to front.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <typeinfo>

#include "engine/render/Draw2D.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiChanges.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

namespace {

// The rectangle of a graphic as the draw list wants it: centred on the rectangle's world
// centre, scaled by the transform, turned by its z rotation.
struct Placed {
    render::Rect rect;
    float rotation = 0;
    float scale = 1;
};

// Read from the world matrix (kept between frames while nothing moves) where it only scales and
// shifts, as most of a UI does; from the chain of parents where something is turned. `r` and `m`
// are the transform's rectangle and world matrix.
Placed PlaceFrom(RectTransform* rt, const Rect& r, const Mat4& m) {
    const Vec2 c(m * Vec4(r.center(), 0, 1));
    Vec2 s;
    float rotation = 0;
    if (m[0][1] == 0 && m[1][0] == 0 && m[0][0] > 0 && m[1][1] > 0) {
        s = {m[0][0], m[1][1]};
    } else {
        const Vec3 lossy = rt->lossyScale();
        s = {std::abs(lossy.x), std::abs(lossy.y)};
        rotation = rt->eulerAngles().z;
    }
    Vec2 size(r.width * s.x, r.height * s.y);
    Placed p;
    p.rect = {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    p.rotation = rotation;
    p.scale = s.y;
    return p;
}

// What an image paints lies inside its world rectangle grown by this (its smoothed edge, and its
// shadow's offset and softness).
float PaintGrowth(const Image& img, RectTransform* rt) {
    float grow = 2;  // the smoothed edge
    if (img.shadow) grow += (theme::kShadowOffset + theme::kShadowSoftness) * std::abs(rt->lossyScale().y);
    return grow;
}

Rect Grown(const Rect& r, float grow) { return {r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow}; }

Color Faded(Color c, float alpha) { return c.WithAlpha(c.a * alpha); }

}  // namespace

bool Image::PaintBounds(Rect& out) const {
    // A picture that draws itself (the hall's art) may paint past its rectangle: only this
    // class's own drawing is known to stay inside; the draw list still leaves out its commands.
    if (typeid(*this) != typeid(Image)) return false;
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    out = Grown(rt->WorldRect(), PaintGrowth(*this, rt));
    return true;
}

void Image::Draw(DrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    const Placed p = PlaceFrom(rt, r, rt->worldMatrix());
    DrawPlaced(ctx, p.rect, p.rotation, p.scale);
}

void Image::DrawPlaced(DrawContext& ctx, const render::Rect& rect, float rotation, float scale) {
    if (rect.w <= 0 || rect.h <= 0) return;
    const Sprite& sp = activeSprite();
    if (const Vec2 size = sp ? Vec2(sp.w, sp.h) : Vec2(0); size != drawnSpriteSize_) {
        drawnSpriteSize_ = size;  // layouts read a picture's size
        MarkUiLayoutChanged();
    }
    Color c = Faded(color_ * tint, ctx.alpha);
    if (c.a <= 0) return;

    render::Quad2D q;
    q.rect = rect;
    q.rotation = rotation;
    q.color = c;
    q.order = ctx.order;
    const bool textured = sp && sp.texture && sp.texture->width() > 0;
    if (textured) {
        float tw = static_cast<float>(sp.texture->width()), th = static_cast<float>(sp.texture->height());
        q.uv = {sp.x / tw, sp.y / th, (sp.x + sp.w) / tw, (sp.y + sp.h) / th};
        if (preserveAspect && sp.w > 0 && sp.h > 0) {
            float want = sp.w / sp.h, have = q.rect.w / q.rect.h;
            if (have > want) { float w = q.rect.h * want; q.rect.x += (q.rect.w - w) * 0.5f; q.rect.w = w; }
            else { float h = q.rect.w / want; q.rect.y += (q.rect.h - h) * 0.5f; q.rect.h = h; }
        }
    } else {
        q.style.kind = shape;
        q.style.cornerRadius = cornerRadius * scale;
        q.style.thickness = outline * scale;
        q.style.sides = sides;
    }
    if (type == ImageType::Filled) {
        q.style.fillMethod = fillMethod;
        q.style.fillAmount = fillAmount_;
        q.style.fillOrigin = fillOrigin;
        q.style.fillClockwise = fillClockwise;
        if (fillAmount_ <= 0) return;
    }
    q.style.grey = material == UiMaterial::Grey;

    if (shadow) {
        // Copied before the picture's texture is set: the shadow has none, and copying the
        // texture's shared pointer only to drop it costs two atomic counts.
        render::Quad2D s = q;
        s.style.kind = textured ? ShapeKind::RoundedRect : q.style.kind;
        if (textured) s.style.cornerRadius = theme::kCornerRadius * scale;
        s.style.softness = theme::kShadowSoftness * scale;
        s.style.thickness = 0;
        s.style.grey = false;
        s.color = Faded(theme::kShadow, c.a);
        s.rect.y -= theme::kShadowOffset * scale;
        ctx.list.Add(std::move(s));
    }
    if (textured) q.texture = sp.texture;
    ctx.list.Add(std::move(q));
}

namespace {
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

// An image of this class (most of a UI) is placed once for both its test against the screen and
// its mask and its drawing: its rectangle and world matrix read once, not by each.
struct ImagePainter {
    static void Paint(render::Draw2D& d, Image& img, const UiItem& it, const Rect& screen) {
        RectTransform* rt = img.rectTransform();
        if (!rt) return;  // it draws nothing
        const Rect r = rt->rect();
        const Mat4& m = rt->worldMatrix();
        const Rect bounds = Grown(rt->WorldRectFrom(r, m), PaintGrowth(img, rt));
        // Wholly outside its mask or the screen: nothing it paints could show.
        if (!Overlap(bounds, screen) || (it.clipped && !Overlap(bounds, it.clip))) return;
        DrawContext ctx{d, it.alpha, it.sortingOrder};
        if (it.clipped) d.PushClip({it.clip.x, it.clip.y, it.clip.width, it.clip.height});
        const Placed p = PlaceFrom(rt, r, m);
        img.DrawPlaced(ctx, p.rect, p.rotation, p.scale);
        if (it.clipped) d.PopClip();
    }
};

namespace {

void PaintItem(render::Draw2D& d, const UiItem& it, const Rect& screen) {
    if (typeid(*it.graphic) == typeid(Image)) return ImagePainter::Paint(d, static_cast<Image&>(*it.graphic), it, screen);
    // Wholly outside its mask or the screen: nothing it paints could show.
    Rect bounds;
    if (it.graphic->PaintBounds(bounds) && (!Overlap(bounds, screen) || (it.clipped && !Overlap(bounds, it.clip)))) return;
    DrawContext ctx{d, it.alpha, it.sortingOrder};
    if (it.clipped) d.PushClip({it.clip.x, it.clip.y, it.clip.width, it.clip.height});
    it.graphic->Draw(ctx);
    if (it.clipped) d.PopClip();
}

// Where run `sp` lies against its mask and the screen (see SpanBounds): wholly outside (none of
// its items could paint a pixel), wholly inside both (nor could any run inside it be outside), or
// across an edge.
enum class SpanPlace { Outside, Inside, Across };
SpanPlace PlaceOf(UiSpan& sp, const std::vector<UiItem>& items, const Rect& screen) {
    Rect b;
    if (!SpanBounds(sp, items, b)) return SpanPlace::Across;
    if (!Overlap(b, screen) || !Overlap(b, sp.clip)) return SpanPlace::Outside;
    auto within = [](const Rect& r, const Rect& in) {
        return r.x >= in.x && r.y >= in.y && r.x + r.width <= in.x + in.width && r.y + r.height <= in.y + in.height;
    };
    return within(b, screen) && within(b, sp.clip) ? SpanPlace::Inside : SpanPlace::Across;
}

// Whether item `it` paints every pixel of the screen in one opaque colour (a full-screen panel
// that a shop or a menu lays over a game): nothing painted before it shows.
bool CoversScreen(const UiItem& it, const Rect& screen) {
    auto holds = [&](const Rect& r) {
        return r.x <= screen.x && r.y <= screen.y && r.x + r.width >= screen.x + screen.width && r.y + r.height >= screen.y + screen.height;
    };
    // Cut to a mask smaller than the screen (a list's items): known from the list alone, without
    // reading the graphic, as the search from the top passes every item of a shop's rows.
    if (it.clipped && !holds(it.clip)) return false;
    const auto* img = ComponentCast<Image>(it.graphic);
    if (!img || typeid(*img) != typeid(Image) || img->activeSprite() || img->shape != ShapeKind::Rect || img->outline > 0 ||
        img->type != ImageType::Simple || img->material != UiMaterial::Default || it.alpha < 1 || img->color().a * img->tint.a < 1)
        return false;
    RectTransform* rt = img->rectTransform();
    if (!rt || rt->eulerAngles().z != 0) return false;
    const Rect r = rt->WorldRect();
    return holds(it.clipped ? Intersect(r, it.clip) : r);
}
}  // namespace

void PaintUi(render::Draw2D& d) {
    Refresh();
    const std::vector<UiItem>& items = UiItems();
    const Vec2 size = render::Screen::size();
    const Rect screen{0, 0, size.x, size.y};
    // Under a full-screen opaque panel nothing shows: the painting starts at the topmost one.
    size_t first = items.size();
    while (first > 0 && !(items[first - 1].visible && CoversScreen(items[first - 1], screen))) --first;
    first = first > 0 ? first - 1 : 0;
    // The graphics and their rectangles lie all over the heap, and each item reads a few lines of
    // both: they are asked for some items ahead, the graphic first, then its rectangle.
    constexpr size_t kGraphicAhead = 8, kRectAhead = 4;
    // A run of items inside a mask that lies wholly outside it (the cards of a scrolled row out of
    // its view) is passed over whole.
    std::vector<UiSpan>& spans = UiSpans();
    size_t next = 0;        // the first run not begun before item i
    size_t inside = 0;      // up to here, items lie in a run wholly inside its mask and the screen
    for (size_t i = first; i < items.size(); ++i) {
        while (next < spans.size() && spans[next].begin < i) ++next;
        bool passed = false;
        for (; next < spans.size() && spans[next].begin == i && i >= inside; ++next) {
            const SpanPlace place = PlaceOf(spans[next], items, screen);
            if (place == SpanPlace::Inside) inside = spans[next].end;
            if (place != SpanPlace::Outside) continue;
            i = spans[next].end;
            passed = true;
            break;
        }
        if (passed) {
            if (i >= items.size()) break;
            --i;  // the loop steps to the run's end
            continue;
        }
        if (i + kGraphicAhead < items.size()) PrefetchObject(items[i + kGraphicAhead].graphic);
        if (i + kRectAhead < items.size()) PrefetchObject(items[i + kRectAhead].graphic->rectTransform());
        if (items[i].visible) PaintItem(d, items[i], screen);
    }
}

}  // namespace engine::ui
