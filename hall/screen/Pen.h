#pragma once
// The pen a hall drawing is made with: crisp procedural shapes in a square "unit" of side `s`
// centred on `c` (x right, y up, -0.5..0.5), every colour multiplied by the tint. A game's hall
// icon (its catalogue card) is drawn with it, in the hall's small drawing palette below.
#include "engine/math/Math.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Theme.h"

namespace MiniGamesHall {

namespace palette {
// Names for the theme's colours as the drawings use them.
inline constexpr engine::Color kInk = engine::ui::theme::kInk;
inline constexpr engine::Color kPaper = engine::Color::White();
inline constexpr engine::Color kRed = engine::ui::theme::kDanger;
inline constexpr engine::Color kYellow = engine::ui::theme::kCoin;
inline constexpr engine::Color kBlue = engine::ui::theme::kPrimary;
inline constexpr engine::Color kGreen = engine::ui::theme::kSuccess;
inline constexpr engine::Color kPurple = engine::ui::theme::kPurple;
inline constexpr engine::Color kOrange = engine::ui::theme::kOrange;

inline engine::Color Lighten(engine::Color c, float t) { return Lerp(c, engine::Color::White().WithAlpha(c.a), t); }
inline engine::Color Darken(engine::Color c, float t) { return Lerp(c, engine::Color::Black().WithAlpha(c.a), t); }
}  // namespace palette

struct Pen {
    engine::render::Draw2D& list;
    int order;
    engine::Vec2 c;
    float s;
    engine::Color tint;

    engine::render::Quad2D Make(engine::render::ShapeKind kind, engine::Vec2 p, engine::Vec2 size, engine::Color col) const {
        engine::render::Quad2D q;
        q.rect = {c.x + (p.x - size.x * 0.5f) * s, c.y + (p.y - size.y * 0.5f) * s, size.x * s, size.y * s};
        q.style.kind = kind;
        q.color = col * tint;
        q.order = order;
        return q;
    }
    void Add(engine::render::Quad2D q) const {
        if (q.color.a <= 0.001f || q.rect.w <= 0 || q.rect.h <= 0) return;
        list.Add(q);
    }
    void Circle(engine::Vec2 p, float d, engine::Color col) const { Add(Make(engine::render::ShapeKind::Circle, p, {d, d}, col)); }
    void Ring(engine::Vec2 p, float d, float width, engine::Color col) const {
        auto q = Make(engine::render::ShapeKind::Ring, p, {d, d}, col);
        q.style.thickness = width * s;
        Add(q);
    }
    void Box(engine::Vec2 p, engine::Vec2 size, engine::Color col, float radius = 0, float rotation = 0) const {
        auto q = Make(radius > 0 ? engine::render::ShapeKind::RoundedRect : engine::render::ShapeKind::Rect, p, size, col);
        q.style.cornerRadius = radius * s;
        q.rotation = rotation;
        Add(q);
    }
    void Capsule(engine::Vec2 p, engine::Vec2 size, engine::Color col, float rotation = 0) const {
        auto q = Make(engine::render::ShapeKind::Capsule, p, size, col);
        q.rotation = rotation;
        Add(q);
    }
    void Poly(engine::Vec2 p, engine::Vec2 size, int sides, engine::Color col, float rotation = 0) const {
        auto q = Make(engine::render::ShapeKind::Polygon, p, size, col);
        q.style.sides = sides;
        q.rotation = rotation;
        Add(q);
    }
    void Star(engine::Vec2 p, float d, int points, float inner, engine::Color col, float rotation = 0) const {
        auto q = Make(engine::render::ShapeKind::Star, p, {d, d}, col);
        q.style.sides = points;
        q.style.innerRatio = inner;
        q.rotation = rotation;
        Add(q);
    }
};

}  // namespace MiniGamesHall
