#include "hall/screen/HallArt.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/l10n/Localization.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/Theme.h"

namespace MiniGamesHall {

using engine::Color;
using engine::Vec2;
using engine::render::Gradient;
using engine::render::Quad2D;
using engine::render::ShapeKind;
namespace theme = engine::ui::theme;

const std::vector<HallGame>& HallGames() {
    static const std::vector<HallGame> games = {
        {EGameId::Jump, "ButtonJump", "jump", Color::Rgb(0x4C8DFF)},
        {EGameId::Knife, "ButtonKnife", "knife", Color::Rgb(0xFF7A45)},
        {EGameId::Moru, "ButtonMoru", "moru", Color::Rgb(0x9B6BFF)},
        {EGameId::Quib, "ButtonQuib", "quib", Color::Rgb(0x1FB5C9)},
        {EGameId::Game2048, "Button2048", "2048", Color::Rgb(0xF0A032)},
        {EGameId::Star, "ButtonStar", "star", Color::Rgb(0xFF5A8A)},
        {EGameId::Tower, "ButtonTower", "tower", Color::Rgb(0x2FB874)},
        {EGameId::Snake, "ButtonSnake", "snake", Color::Rgb(0x7A5CFF)},
        {EGameId::PuzzleBall, "ButtonPuzzleBall", "puzzleBall", Color::Rgb(0x3C9BE0)},
    };
    return games;
}

Color AccentOf(std::string_view item) {
    for (auto& g : HallGames())
        if (item == g.item) return g.accent;
    if (item == "SnakeMain") return Color::Rgb(0x22A06B);
    if (item == "mine") return Color::Rgb(0x5E6B8C);
    return theme::kPrimary;
}

namespace {

Color Lighten(Color c, float t) { return Lerp(c, Color::White().WithAlpha(c.a), t); }
Color Darken(Color c, float t) { return Lerp(c, Color::Black().WithAlpha(c.a), t); }

// Draws shapes in a square "unit" of side `s` centred on `c` (x right, y up, -0.5..0.5), every
// colour multiplied by the tint.
struct Pen {
    engine::render::Draw2D& list;
    int order;
    Vec2 c;
    float s;
    Color tint;

    Quad2D Make(ShapeKind kind, Vec2 p, Vec2 size, Color col) const {
        Quad2D q;
        q.rect = {c.x + (p.x - size.x * 0.5f) * s, c.y + (p.y - size.y * 0.5f) * s, size.x * s, size.y * s};
        q.style.kind = kind;
        q.color = col * tint;
        q.order = order;
        return q;
    }
    void Add(Quad2D q) const {
        if (q.color.a <= 0.001f || q.rect.w <= 0 || q.rect.h <= 0) return;
        list.Add(q);
    }
    void Circle(Vec2 p, float d, Color col) const { Add(Make(ShapeKind::Circle, p, {d, d}, col)); }
    void Ring(Vec2 p, float d, float width, Color col) const {
        Quad2D q = Make(ShapeKind::Ring, p, {d, d}, col);
        q.style.thickness = width * s;
        Add(q);
    }
    void Box(Vec2 p, Vec2 size, Color col, float radius = 0, float rotation = 0) const {
        Quad2D q = Make(radius > 0 ? ShapeKind::RoundedRect : ShapeKind::Rect, p, size, col);
        q.style.cornerRadius = radius * s;
        q.rotation = rotation;
        Add(q);
    }
    void Capsule(Vec2 p, Vec2 size, Color col, float rotation = 0) const {
        Quad2D q = Make(ShapeKind::Capsule, p, size, col);
        q.rotation = rotation;
        Add(q);
    }
    void Poly(Vec2 p, Vec2 size, int sides, Color col, float rotation = 0) const {
        Quad2D q = Make(ShapeKind::Polygon, p, size, col);
        q.style.sides = sides;
        q.rotation = rotation;
        Add(q);
    }
    void Star(Vec2 p, float d, int points, float inner, Color col, float rotation = 0) const {
        Quad2D q = Make(ShapeKind::Star, p, {d, d}, col);
        q.style.sides = points;
        q.style.innerRatio = inner;
        q.rotation = rotation;
        Add(q);
    }
};

const Color kInk = Color::Rgb(0x252A44);        // dark outlines and figures
const Color kPaper = Color::Rgb(0xFFFFFF);
const Color kRed = Color::Rgb(0xFF5A64), kYellow = Color::Rgb(0xFFD34D), kBlue = Color::Rgb(0x3D7BFF),
            kGreen = Color::Rgb(0x2FC27A), kPurple = Color::Rgb(0xB36BFF), kOrange = Color::Rgb(0xFFA24A);

void DrawJump(const Pen& p) {
    // Two blocks, the piece in mid-hop above the gap, its dotted arc.
    auto block = [&](Vec2 at, float w, Color top) {
        p.Box({at.x, at.y - 0.06f}, {w, 0.12f}, Darken(top, 0.3f), 0.03f);
        p.Box(at, {w, 0.1f}, top, 0.03f);
    };
    block({-0.24f, -0.26f}, 0.36f, Color::Rgb(0xFFFFFF));
    block({0.24f, -0.1f}, 0.3f, kYellow);
    Vec2 a{-0.24f, -0.2f}, b{0.24f, -0.04f};
    for (int i = 1; i < 10; ++i) {
        float t = i / 10.0f;
        if (t > 0.3f && t < 0.62f) continue;  // the piece is here
        float x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t + 0.5f * 4 * t * (1 - t) * 0.55f;
        p.Circle({x, y}, 0.035f, Color(1, 1, 1, 0.75f));
    }
    p.Capsule({-0.02f, 0.12f}, {0.12f, 0.2f}, kInk, -12);
    p.Circle({0.0f, 0.28f}, 0.13f, kInk);
    p.Circle({0.03f, 0.3f}, 0.035f, Color(1, 1, 1, 0.85f));
}

void DrawKnife(const Pen& p) {
    Vec2 t{0, 0.12f};
    p.Circle(t, 0.64f, Color::Rgb(0xD9964F));
    p.Ring(t, 0.64f, 0.045f, Color::Rgb(0x8D5A2B));
    p.Ring(t, 0.4f, 0.03f, Color::Rgb(0xA96E36));
    p.Circle(t, 0.1f, kRed);
    // A knife stuck in from the top right, another on its way up.
    p.Box({0.2f, 0.32f}, {0.05f, 0.2f}, Color::Rgb(0xE8EEF7), 0.02f, -40);
    p.Box({0.28f, 0.41f}, {0.07f, 0.1f}, kInk, 0.02f, -40);
    p.Box({0, -0.2f}, {0.075f, 0.28f}, Color::Rgb(0xEEF3FA), 0.036f);
    p.Box({0, -0.33f}, {0.18f, 0.04f}, kYellow, 0.02f);
    p.Box({0, -0.42f}, {0.09f, 0.15f}, kInk, 0.03f);
    p.Circle({-0.32f, 0.42f}, 0.13f, kRed);
    p.Capsule({-0.27f, 0.5f}, {0.08f, 0.04f}, kGreen, 30);
}

void DrawMoru(const Pen& p) {
    const Color cells[2][3] = {{kRed, kYellow, kBlue}, {kGreen, Color::Clear(), kOrange}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            if (cells[r][c].a == 0) continue;
            Vec2 at{-0.29f + c * 0.29f, 0.3f - r * 0.29f};
            p.Box({at.x, at.y - 0.02f}, {0.25f, 0.25f}, Darken(cells[r][c], 0.3f), 0.05f);
            p.Box(at, {0.25f, 0.24f}, cells[r][c], 0.05f);
            p.Circle({at.x, at.y + 0.005f}, 0.07f, Color(1, 1, 1, 0.85f));
        }
    Vec2 ball{0.14f, -0.36f};
    for (int i = 1; i <= 4; ++i) p.Circle({ball.x - 0.045f * i, ball.y + 0.075f * i}, 0.03f, Color(1, 1, 1, 0.7f));
    p.Box({0, -0.44f}, {0.92f, 0.025f}, Color(1, 1, 1, 0.35f), 0.012f);
    p.Circle(ball, 0.11f, Color::White());
}

void DrawQuib(const Pen& p) {
    p.Poly({-0.22f, 0.2f}, {0.34f, 0.34f}, 3, kYellow, 8);
    p.Poly({0.22f, 0.24f}, {0.3f, 0.3f}, 6, kRed);
    p.Box({0.03f, -0.04f}, {0.22f, 0.22f}, kGreen, 0.05f, 18);
    for (int i = 0; i < 3; ++i) p.Circle({0.0f + i * 0.008f, -0.38f + i * 0.09f}, 0.06f, Color::White());
    p.Capsule({0, -0.45f}, {0.2f, 0.08f}, kInk);
}

void Draw2048(const Pen& p) {
    p.Box({0, 0}, {0.92f, 0.92f}, Color::Rgb(0xBBADA0), 0.09f);
    const Color tiles[4] = {Color::Rgb(0xEEE4DA), Color::Rgb(0xEDE0C8), Color::Rgb(0xF2B179), Color::Rgb(0xF67C5F)};
    for (int i = 0; i < 4; ++i) {
        Vec2 at{i % 2 == 0 ? -0.215f : 0.215f, i < 2 ? 0.215f : -0.215f};
        p.Box(at, {0.39f, 0.39f}, tiles[i], 0.06f);
    }
}

void DrawStar(const Pen& p) {
    const Color colours[5] = {kRed, kYellow, kBlue, kGreen, kPurple};
    const int pattern[9] = {0, 1, 1, 2, 0, 3, 4, 2, 0};
    for (int i = 0; i < 9; ++i) {
        Vec2 at{-0.3f + (i % 3) * 0.3f, 0.3f - (i / 3) * 0.3f};
        p.Box(at, {0.27f, 0.27f}, colours[pattern[i]], 0.06f);
        p.Star({at.x, at.y - 0.005f}, 0.2f, 5, 0.45f, Color(1, 1, 1, 0.9f));
    }
}

void DrawTower(const Pen& p) {
    const Color a = Color::Rgb(0xFFFFFF), b = Color::Rgb(0xD7E3FF);
    struct Block { float x, y, w; };
    const Block blocks[] = {{0, -0.4f, 0.58f}, {0.02f, -0.27f, 0.52f}, {-0.03f, -0.14f, 0.48f}, {0.01f, -0.01f, 0.44f}};
    int i = 0;
    for (auto& bl : blocks) {
        Color c = (i++ % 2) ? b : a;
        p.Box({bl.x, bl.y}, {bl.w, 0.12f}, c, 0.025f);
        p.Box({bl.x - bl.w * 0.22f, bl.y}, {0.06f, 0.05f}, Color::Rgb(0x7FA0D8), 0.01f);
        p.Box({bl.x + bl.w * 0.22f, bl.y}, {0.06f, 0.05f}, Color::Rgb(0x7FA0D8), 0.01f);
    }
    p.Box({0.14f, 0.44f}, {0.015f, 0.14f}, Color(1, 1, 1, 0.8f));
    p.Box({0.14f, 0.3f}, {0.44f, 0.12f}, kYellow, 0.025f);
    p.Box({0.14f - 0.1f, 0.3f}, {0.06f, 0.05f}, Color::Rgb(0xE8A91F), 0.01f);
    p.Box({0.14f + 0.1f, 0.3f}, {0.06f, 0.05f}, Color::Rgb(0xE8A91F), 0.01f);
}

void DrawSnake(const Pen& p) {
    const Color row[3] = {kRed, kYellow, kGreen};
    for (int i = 0; i < 3; ++i) {
        Vec2 at{-0.3f + i * 0.3f, 0.3f};
        p.Box({at.x, at.y - 0.02f}, {0.27f, 0.26f}, Darken(row[i], 0.3f), 0.05f);
        p.Box(at, {0.27f, 0.25f}, row[i], 0.05f);
        p.Box({at.x, at.y}, {0.1f, 0.035f}, Color(1, 1, 1, 0.85f), 0.015f);
    }
    const Vec2 chain[] = {{-0.05f, -0.44f}, {-0.01f, -0.34f}, {0.04f, -0.24f}, {0.03f, -0.13f}, {0.0f, -0.02f}};
    for (int i = 0; i < 5; ++i) p.Circle(chain[i], 0.1f + i * 0.006f, i == 4 ? kYellow : Color::Rgb(0xFFF1B8));
    p.Circle({-0.025f, 0.0f}, 0.028f, kInk);
    p.Circle({0.025f, 0.0f}, 0.028f, kInk);
}

void DrawPuzzleBall(const Pen& p) {
    p.Box({0, 0}, {0.94f, 0.94f}, Color::Rgb(0x8A5A2E), 0.08f);
    for (int i = 0; i < 9; ++i) {
        if (i == 8) continue;  // the empty slot
        Vec2 at{-0.3f + (i % 3) * 0.3f, 0.3f - (i / 3) * 0.3f};
        p.Box(at, {0.28f, 0.28f}, Color::Rgb(0xF4D8A6), 0.04f);
    }
    const Color groove = Color::Rgb(0xB98A4E);
    p.Box({-0.15f, 0}, {0.6f, 0.08f}, groove, 0.04f);
    p.Box({0.3f, 0.15f}, {0.08f, 0.38f}, groove, 0.04f);
    p.Box({0.075f, 0}, {0.3f, 0.08f}, groove, 0.04f);
    p.Circle({0.3f, 0.3f}, 0.1f, kGreen);
    p.Circle({-0.3f, 0}, 0.13f, kRed);
    p.Circle({-0.32f, 0.03f}, 0.04f, Color(1, 1, 1, 0.7f));
}

void DrawArena(const Pen& p) {
    const Color food[] = {kRed, kYellow, kBlue, kPurple, kOrange};
    const Vec2 dots[] = {{-0.36f, 0.36f}, {0.34f, 0.3f}, {-0.3f, -0.36f}, {0.38f, -0.3f}, {0.0f, 0.42f}};
    for (int i = 0; i < 5; ++i) p.Circle(dots[i], 0.06f, food[i]);
    for (int i = 0; i < 10; ++i) {
        float t = i / 9.0f;
        Vec2 at{-0.36f + 0.72f * t, 0.16f * std::sin(t * 6.0f) - 0.02f};
        p.Circle(at, 0.12f + t * 0.05f, (i % 2) ? Color::Rgb(0xA5F27A) : Color::Rgb(0xFFFFFF));
    }
    Vec2 head{0.36f, 0.16f * std::sin(6.0f) - 0.02f};
    p.Circle({head.x + 0.02f, head.y + 0.045f}, 0.06f, Color::White());
    p.Circle({head.x + 0.02f, head.y - 0.045f}, 0.06f, Color::White());
    p.Circle({head.x + 0.035f, head.y + 0.045f}, 0.03f, kInk);
    p.Circle({head.x + 0.035f, head.y - 0.045f}, 0.03f, kInk);
}

void DrawMine(const Pen& p) {
    for (int i = 0; i < 9; ++i) {
        Vec2 at{-0.3f + (i % 3) * 0.3f, 0.3f - (i / 3) * 0.3f};
        bool open = i == 3 || i == 4 || i == 6 || i == 7;
        p.Box(at, {0.28f, 0.28f}, open ? Color::Rgb(0xDCE3F2) : Color::Rgb(0xA4B2D4), 0.04f);
    }
    p.Star({0, 0}, 0.3f, 8, 0.55f, kInk);
    p.Circle({0, 0}, 0.18f, kInk);
    p.Circle({-0.035f, 0.035f}, 0.05f, Color(1, 1, 1, 0.8f));
    p.Box({0.27f, 0.29f}, {0.025f, 0.2f}, kInk);
    p.Poly({0.33f, 0.34f}, {0.12f, 0.14f}, 3, kRed, -90);
}

void DrawItem(std::string_view item, const Pen& p) {
    if (item == "jump") DrawJump(p);
    else if (item == "knife") DrawKnife(p);
    else if (item == "moru") DrawMoru(p);
    else if (item == "quib") DrawQuib(p);
    else if (item == "2048") Draw2048(p);
    else if (item == "star") DrawStar(p);
    else if (item == "tower") DrawTower(p);
    else if (item == "snake") DrawSnake(p);
    else if (item == "puzzleBall") DrawPuzzleBall(p);
    else if (item == "SnakeMain") DrawArena(p);
    else if (item == "mine") DrawMine(p);
}

// The screen rectangle of an image: its world centre and its size scaled by the transform.
bool Placed(engine::ui::RectTransform* rt, Vec2& centre, Vec2& size) {
    if (!rt) return false;
    auto r = rt->rect();
    engine::Vec3 s = rt->lossyScale();
    centre = rt->WorldCenter();
    size = {r.width * std::abs(s.x), r.height * std::abs(s.y)};
    return size.x > 0 && size.y > 0;
}

}  // namespace

Vec2Side GameCardArt::ArtPlace(Vec2 size) const {
    float side = std::min(size.x * 0.84f, size.y * artHeight);
    return {{0, size.y * 0.5f - size.y * artTop - side * 0.5f}, side * 0.84f};
}

void GameCardArt::Draw(engine::ui::DrawContext& ctx) {
    Vec2 c, size;
    if (!Placed(rectTransform(), c, size)) return;
    Color tintAll = color_ * tint;
    tintAll.a *= ctx.alpha;
    if (tintAll.a <= 0) return;
    float scale = size.y / std::max(1.0f, rectTransform()->rect().height);
    Color accent = AccentOf(item);

    Quad2D shadowQ;
    shadowQ.rect = {c.x - size.x * 0.5f, c.y - size.y * 0.5f - theme::kShadowOffset * scale, size.x, size.y};
    shadowQ.style.kind = ShapeKind::RoundedRect;
    shadowQ.style.cornerRadius = theme::kCornerRadius * scale;
    shadowQ.style.softness = theme::kShadowSoftness * scale;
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
    Pen plate{ctx.list, ctx.order, at, place.unit / 0.84f, tintAll};
    plate.Box({0, 0}, {1, 1}, Color(1, 1, 1, 0.16f), 0.2f);
    Pen pen{ctx.list, ctx.order, at, place.unit, tintAll};
    DrawItem(item, pen);
}

namespace {
void DrawGlyph(const Pen& p, Glyph glyph, Color k) {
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
            for (int i = 0; i < 6; ++i)
                p.Box({-0.22f + (i % 3) * 0.22f, -0.06f - (i / 3) * 0.2f}, {0.13f, 0.12f},
                      i == 4 ? Color::Rgb(0xFF5A64) : hole, 0.03f);
            break;
        case Glyph::Power:
            p.Ring({0, -0.04f}, 0.8f, 0.12f, k);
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
            p.Poly({0.06f, 0}, {0.8f, 0.8f}, 3, k, -90);
            break;
        case Glyph::Grid:
            for (int i = 0; i < 4; ++i)
                p.Box({i % 2 ? 0.22f : -0.22f, i < 2 ? 0.22f : -0.22f}, {0.36f, 0.36f}, k, 0.08f);
            break;
        case Glyph::Gift:
            p.Box({0, -0.14f}, {0.74f, 0.56f}, k, 0.08f);
            p.Box({0, 0.2f}, {0.86f, 0.2f}, k, 0.06f);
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
    Quad2D shadowQ = q;
    shadowQ.style.gradient = Gradient::None;
    shadowQ.style.softness = theme::kShadowSoftness * scale;
    shadowQ.rect.y -= theme::kShadowOffset * scale;
    shadowQ.color = theme::kShadow.WithAlpha(theme::kShadow.a * t.a);
    ctx.list.Add(shadowQ);
    ctx.list.Add(q);
    // Decorations on the right: soft bubbles, a stack of coins, sparkles.
    float h = size.y;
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

// ---------------------------------------------------------------- words

namespace {
struct Words {
    const char* zh;
    const char* en;
    const char* vi;
};
const std::map<std::string_view, Words>& Table() {
    static const std::map<std::string_view, Words> table = {
        {"jump", {"跳一跳", "Hop Up", "Nhảy Nhảy"}},
        {"knife", {"飞刀达人", "Knife Hit", "Phi Dao"}},
        {"moru", {"消除方块", "Block Crush", "Phá Khối"}},
        {"quib", {"弹球射击", "Ball Blast", "Bắn Bóng"}},
        {"2048", {"2048", "2048", "2048"}},
        {"star", {"消灭星星", "Pop Star", "Phá Sao"}},
        {"tower", {"叠高楼", "Tower Stack", "Xây Tháp"}},
        {"snake", {"蛇吃方块", "Snake Blocks", "Rắn Săn Khối"}},
        {"puzzleBall", {"滚球拼图", "Roll the Ball", "Lăn Bóng"}},
        {"SnakeMain", {"贪吃蛇大作战", "Snake Arena", "Đấu Trường Rắn"}},
        {"mine", {"扫雷", "Minesweeper", "Dò Mìn"}},
        {"title", {"游戏盒子", "Game Box", "Hộp Trò Chơi"}},
        {"subtitle", {"选一个游戏开始吧", "Pick a game and play", "Chọn một trò chơi"}},
        {"banner", {"每天签到领金币", "Sign in daily for coins", "Điểm danh nhận xu"}},
        {"banner2", {"九款小游戏，随时开玩", "Nine little games, ready to play", "Chín trò chơi nhỏ"}},
        {"sign", {"签到", "Sign in", "Điểm danh"}},
        {"store", {"商店", "Store", "Cửa hàng"}},
        {"settings", {"设置", "Settings", "Cài đặt"}},
        {"more", {"更多游戏", "More games", "Thêm trò chơi"}},
        {"close", {"收起", "Close", "Đóng"}},
        {"play", {"开始游戏", "Play", "Chơi"}},
        {"welcome", {"欢迎来到游戏盒子", "Welcome to the Game Box", "Chào mừng đến Hộp Trò Chơi"}},
        {"featured", {"今日推荐", "Today's pick", "Gợi ý hôm nay"}},
        {"all", {"全部游戏", "All games", "Tất cả trò chơi"}},
    };
    return table;
}
}  // namespace

std::string HallText(std::string_view key, std::string_view code) {
    auto it = Table().find(key);
    if (it == Table().end()) return std::string(key);
    if (code.rfind("en", 0) == 0) return it->second.en;
    if (code.rfind("vi", 0) == 0) return it->second.vi;
    return it->second.zh;
}

std::string HallText(std::string_view key) { return HallText(key, engine::l10n::CurrentLanguageCode()); }

}  // namespace MiniGamesHall
