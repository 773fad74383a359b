/*
 * Draws the hall's game cards, button symbols and banner as flat shapes added to the draw list.
 * Each Draw first asks Placed for its rectangle in world space, combines image colour, tint and
 * context alpha, and stops if nothing would be visible. The shapes are then added from back to
 * front, so the order of the calls is the layering. Drawings go through a Pen whose coordinates
 * are fractions of its unit around its centre, which lets DrawGlyph serve single symbols and the
 * banner's decorations alike.
 */
#include "hall/screen/HallArt.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/Draw2D.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/Theme.h"
#include "hall/catalogue/GameCatalogue.h"

namespace MiniGamesHall {

using engine::Color;
using engine::Vec2;
using engine::render::Gradient;
using engine::render::Quad2D;
using engine::render::ShapeKind;
namespace theme = engine::ui::theme;

// Items without a card fall back to the theme's primary colour, so a caller gets a usable colour
// for any key.
Color AccentOf(std::string_view item) {
    if (const GameEntry* e = GameCatalogue::Get().CardOf(std::string(item))) return e->card.accent;
    return theme::kPrimary;
}

namespace {

using namespace palette;

// The screen rectangle of an image: its world centre and its size scaled by the transform.
bool Placed(engine::ui::RectTransform* rt, Vec2& centre, Vec2& size) {
    // Scale is taken as an absolute value, so a mirrored image keeps a positive size. A missing
    // transform or a zero width or height gives false, and the caller then draws nothing.
    if (!rt) return false;
    auto r = rt->rect();
    engine::Vec3 s = rt->lossyScale();
    centre = rt->WorldCenter();
    size = {r.width * std::abs(s.x), r.height * std::abs(s.y)};
    return size.x > 0 && size.y > 0;
}

}  // namespace

Vec2Side GameCardArt::ArtPlace(Vec2 size) const {
    // The square is limited by both width and height. For a 300 x 400 card with the default
    // fields, the limits are 252 and 256, so the side is 252; its centre lies 200 - 32 - 126 = 42
    // above the card's centre, and the unit is 252 * 0.84, about 212, leaving a margin inside the
    // square.
    float side = std::min(size.x * 0.84f, size.y * artHeight);
    return {{0, size.y * 0.5f - size.y * artTop - side * 0.5f}, side * 0.84f};
}

void GameCardArt::Draw(engine::ui::DrawContext& ctx) {
    Vec2 c, size;
    if (!Placed(rectTransform(), c, size)) return;
    Color tintAll = color_ * tint;
    tintAll.a *= ctx.alpha;
    if (tintAll.a <= 0) return;
    // World size per layout unit, used to scale the theme's radius, softness and offset with the
    // card: a layout height of 400 drawn 200 high gives 0.5. The floor of 1 prevents a division by
    // zero.
    float scale = size.y / std::max(1.0f, rectTransform()->rect().height);
    Color accent = AccentOf(item);

    Quad2D shadowQ;
    shadowQ.rect = {c.x - size.x * 0.5f, c.y - size.y * 0.5f - theme::kShadowOffset * scale, size.x, size.y};
    shadowQ.style.kind = ShapeKind::RoundedRect;
    shadowQ.style.cornerRadius = theme::kCornerRadius * scale;
    shadowQ.style.softness = theme::kShadowSoftness * scale;
    // Only the tint's alpha reaches the shadow, so it fades with the card but keeps its own
    // colour.
    shadowQ.color = theme::kShadow.WithAlpha(theme::kShadow.a * tintAll.a);
    shadowQ.order = ctx.order;
    ctx.list.Add(shadowQ);

    Quad2D body;
    body.rect = {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    body.style.kind = ShapeKind::RoundedRect;
    body.style.cornerRadius = theme::kCornerRadius * scale;
    body.style.gradient = Gradient::Linear;
    body.style.gradientAngle = 90;
    body.color = Darken(accent, 0.22f) * tintAll;
    body.style.color2 = Lighten(accent, 0.12f) * tintAll;
    body.order = ctx.order;
    ctx.list.Add(body);

    // The drawing sits on a soft plate in the upper part; the name goes below it.
    Vec2Side place = ArtPlace(size);
    Vec2 at = c + place.offset;
    // Dividing by 0.84 undoes the factor in ArtPlace, so the plate covers the whole square and the
    // icon, drawn with the plain unit, stays inside it. Change both factors together.
    Pen plate{ctx.list, ctx.order, at, place.unit / 0.84f, tintAll};
    plate.Box({0, 0}, {1, 1}, Color(1, 1, 1, 0.16f), 0.2f);
    // The icon is optional; without a card or an icon the plate stays empty.
    if (const GameEntry* e = GameCatalogue::Get().CardOf(item); e && e->card.icon)
        e->card.icon(Pen{ctx.list, ctx.order, at, place.unit, tintAll});
}

namespace {
using namespace palette;

// Positions and sizes are fractions of the pen's unit, with y upwards, so a symbol spans about
// -0.5 to 0.5. `k` is the main ink, but some parts have fixed colours, and the coin ignores `k`
// altogether.
void DrawGlyph(const Pen& p, Glyph glyph, Color k) {
    // Translucent black laid over the ink: it darkens a spot to suggest an opening and does not
    // cut through to the background.
    const Color hole = Color(0, 0, 0, 0.28f);
    switch (glyph) {
        case Glyph::Coin:
            p.Circle({0, -0.03f}, 0.96f, Color::Rgb(0xC9891A));
            p.Circle({0, 0}, 0.96f, Color::Rgb(0xFFD34D));
            p.Ring({0, 0}, 0.7f, 0.07f, Color::Rgb(0xE8A91F));
            p.Star({0, 0}, 0.42f, 5, 0.48f, Color::Rgb(0xFFF4C2));
            p.Circle({-0.22f, 0.22f}, 0.14f, Color(1, 1, 1, 0.45f));
            break;
        case Glyph::Gear:
            // The disc covers the inner part of the eight-pointed star, leaving just the tips as
            // teeth.
            p.Star({0, 0}, 0.98f, 8, 0.74f, k);
            p.Circle({0, 0}, 0.72f, k);
            p.Circle({0, 0}, 0.32f, hole);
            break;
        case Glyph::Bag:
            p.Ring({0, 0.2f}, 0.42f, 0.08f, k);
            p.Box({0, -0.12f}, {0.78f, 0.6f}, k, 0.12f);
            p.Box({0, -0.06f}, {0.78f, 0.06f}, hole);
            p.Circle({0, -0.06f}, 0.14f, hole);
            break;
        case Glyph::Calendar:
            p.Box({0, -0.06f}, {0.84f, 0.74f}, k, 0.12f);
            p.Box({0, 0.2f}, {0.84f, 0.2f}, Color::Rgb(0xFF5A64), 0.06f);
            p.Capsule({-0.22f, 0.34f}, {0.09f, 0.2f}, kInk);
            p.Capsule({0.22f, 0.34f}, {0.09f, 0.2f}, kInk);
            // Three columns by two rows, using integer division for the row. The highlighted day,
            // i = 4, is column 1 of row 1, at (0, -0.26).
            for (int i = 0; i < 6; ++i)
                p.Box({-0.22f + (i % 3) * 0.22f, -0.06f - (i / 3) * 0.2f}, {0.13f, 0.12f},
                      i == 4 ? Color::Rgb(0xFF5A64) : hole, 0.03f);
            break;
        case Glyph::Power:
            p.Ring({0, -0.04f}, 0.8f, 0.12f, k);
            // The wide dark capsule paints a gap into the top of the ring, and the narrower bar
            // then goes inside it. The gap is a fixed colour, so it shows as a patch on a
            // background of another shade.
            p.Capsule({0, 0.26f}, {0.26f, 0.36f}, Color::Rgb(0x2E3656));
            p.Capsule({0, 0.18f}, {0.12f, 0.46f}, k);
            break;
        case Glyph::Lock:
            p.Ring({0, 0.16f}, 0.5f, 0.1f, k);
            p.Box({0, -0.14f}, {0.72f, 0.54f}, k, 0.12f);
            p.Circle({0, -0.1f}, 0.14f, kInk);
            p.Box({0, -0.2f}, {0.06f, 0.16f}, kInk, 0.03f);
            break;
        case Glyph::Home:
            p.Poly({0, 0.2f}, {0.96f, 0.56f}, 3, k);
            p.Box({0, -0.16f}, {0.64f, 0.5f}, k, 0.06f);
            p.Box({0, -0.24f}, {0.18f, 0.34f}, hole, 0.06f);
            break;
        case Glyph::Play:
            // The same three-sided shape as the roof of Home, turned a quarter and nudged to the
            // right.
            p.Poly({0.06f, 0}, {0.8f, 0.8f}, 3, k, -90);
            break;
        case Glyph::Grid:
            // i % 2 picks the right column and i < 2 the upper row.
            for (int i = 0; i < 4; ++i)
                p.Box({i % 2 ? 0.22f : -0.22f, i < 2 ? 0.22f : -0.22f}, {0.36f, 0.36f}, k, 0.08f);
            break;
        case Glyph::Gift:
            p.Box({0, -0.14f}, {0.74f, 0.56f}, k, 0.08f);
            p.Box({0, 0.2f}, {0.86f, 0.2f}, k, 0.06f);
            // The ribbon comes after box and lid so that it crosses both.
            p.Box({0, -0.04f}, {0.14f, 0.84f}, Color::Rgb(0xFF5A64));
            p.Ring({-0.14f, 0.4f}, 0.26f, 0.07f, Color::Rgb(0xFF5A64));
            p.Ring({0.14f, 0.4f}, 0.26f, 0.07f, Color::Rgb(0xFF5A64));
            break;
    }
}
}  // namespace

void GlyphArt::Draw(engine::ui::DrawContext& ctx) {
    Vec2 c, size;
    if (!Placed(rectTransform(), c, size)) return;
    Color t = color_ * tint;
    t.a *= ctx.alpha;
    if (t.a <= 0) return;
    // The shorter side sets the unit, so the symbol keeps its proportions: a 120 x 80 rectangle
    // gives a symbol of 80 in the middle.
    DrawGlyph(Pen{ctx.list, ctx.order, c, std::min(size.x, size.y), t}, glyph, ink);
}

void BannerArt::Draw(engine::ui::DrawContext& ctx) {
    Vec2 c, size;
    if (!Placed(rectTransform(), c, size)) return;
    Color t = color_ * tint;
    t.a *= ctx.alpha;
    if (t.a <= 0) return;
    float scale = size.y / std::max(1.0f, rectTransform()->rect().height);
    Quad2D q;
    q.rect = {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    q.style.kind = ShapeKind::RoundedRect;
    q.style.cornerRadius = theme::kCornerRadius * scale;
    q.style.gradient = Gradient::Linear;
    q.style.gradientAngle = 0;
    q.color = Color::Rgb(0x6A4CFF) * t;
    q.style.color2 = Color::Rgb(0x2F8BFF) * t;
    q.order = ctx.order;
    // The shadow starts as a copy of the finished body, so it shares its rectangle and corners. It
    // is then softened, moved down and added first, to lie beneath the body.
    Quad2D shadowQ = q;
    shadowQ.style.gradient = Gradient::None;
    shadowQ.style.softness = theme::kShadowSoftness * scale;
    shadowQ.rect.y -= theme::kShadowOffset * scale;
    shadowQ.color = theme::kShadow.WithAlpha(theme::kShadow.a * t.a);
    ctx.list.Add(shadowQ);
    ctx.list.Add(q);
    // Decorations on the right: soft bubbles, a stack of coins, sparkles.
    float h = size.y;
    // The decorations are measured from the right edge in multiples of the height, so a wider
    // banner moves them along without stretching them. At a height of 200 this centre lies 124 in
    // from the edge, and the large coin below has a unit of 72.
    Pen p{ctx.list, ctx.order, {c.x + size.x * 0.5f - h * 0.62f, c.y}, h, t};
    p.Circle({0.38f, 0.3f}, 0.9f, Color(1, 1, 1, 0.07f));
    p.Circle({-0.1f, -0.42f}, 0.6f, Color(1, 1, 1, 0.06f));
    Pen coins{ctx.list, ctx.order, {c.x + size.x * 0.5f - h * 0.62f, c.y - h * 0.04f}, h * 0.36f, t};
    DrawGlyph(coins, Glyph::Coin, kPaper);
    Pen coin2{ctx.list, ctx.order, {c.x + size.x * 0.5f - h * 0.3f, c.y + h * 0.2f}, h * 0.22f, t};
    DrawGlyph(coin2, Glyph::Coin, kPaper);
    Pen gift{ctx.list, ctx.order, {c.x + size.x * 0.5f - h * 0.98f, c.y + h * 0.14f}, h * 0.3f, t};
    DrawGlyph(gift, Glyph::Gift, Color::Rgb(0xFFD34D));
    p.Star({0.02f, 0.36f}, 0.1f, 4, 0.4f, Color(1, 1, 1, 0.9f));
    p.Star({0.5f, -0.28f}, 0.08f, 4, 0.4f, Color(1, 1, 1, 0.8f));
    p.Star({-0.5f, -0.3f}, 0.07f, 4, 0.4f, Color(1, 1, 1, 0.7f));
}


}  // namespace MiniGamesHall
