/*
 * Builds small pictures out of plain shapes stacked under the given transform. Offsets and sizes
 * are fractions of s measured from the centre, so a picture keeps its proportions at any size. Put
 * makes each shape and turns it if asked, then the function sets what that kind of shape needs,
 * such as the number of sides or the outline. The order of the calls matters, since later shapes
 * lie over earlier ones. Nothing is remembered between calls, so drawing an icon twice adds a
 * second set of shapes.
 */
#include "games/arena_snake/ArenaIcons.h"

#include <cmath>

#include "core/kit/Kit.h"
#include "engine/runtime/Transform.h"

namespace Brevan::Kesmiro::icons {

namespace {
namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;

// The angle is in degrees about the screen axis, counter-clockwise when positive; 0 leaves the
// shape's rotation untouched.
ui::Image* Put(engine::Transform* p, const char* name, Vec2 size, Vec2 at, Color c, ui::ShapeKind k, float angle = 0) {
    ui::Image* img = Kit::ShapeAt(p, name, size, at, c, k);
    if (angle != 0) img->transform()->setLocalEulerAngles({0, 0, angle});
    return img;
}
}  // namespace

void Coin(engine::Transform* p, Vec2 at, float s) {
    ui::Image* c = Put(p, "Coin", {s, s}, at, theme::kCoin, ui::ShapeKind::Circle);
    c->shadow = true;
    ui::Image* ring = Put(p, "CoinRing", {s * 0.7f, s * 0.7f}, at, Color::Rgb(0xE0A92A), ui::ShapeKind::Ring);
    // The outline scales with the icon: at s = 50 the ring is 35 across with an outline of 4.
    ring->outline = s * 0.08f;
    Put(p, "CoinShine", {s * 0.22f, s * 0.22f}, at + Vec2{-s * 0.2f, s * 0.2f}, Color(1, 1, 1, 0.8f), ui::ShapeKind::Circle);
}

void Video(engine::Transform* p, Vec2 at, float s) {
    ui::Image* box = Put(p, "Screen", {s, s * 0.72f}, at, Color::White(), ui::ShapeKind::RoundedRect);
    box->cornerRadius = s * 0.18f;
    // An unturned triangle points up, as the roof in House does; -90 makes it point right.
    ui::Image* play = Put(p, "Play", {s * 0.42f, s * 0.42f}, at + Vec2{s * 0.04f, 0}, Color::Rgb(0xFF5A64), ui::ShapeKind::Polygon, -90);
    play->sides = 3;
}

void Ghost(engine::Transform* p, Vec2 at, float s) {
    const Color body(1, 1, 1, 0.9f);
    Put(p, "Head", {s * 0.8f, s * 0.8f}, at + Vec2{0, s * 0.08f}, body, ui::ShapeKind::Circle);
    Put(p, "Body", {s * 0.8f, s * 0.5f}, at + Vec2{0, -s * 0.14f}, body, ui::ShapeKind::Rect);
    // Three circles 0.27 s wide and 0.27 s apart sit side by side across 0.81 s, about the body's
    // width. Their centres are just above the body's lower edge at -0.39 s, so only the lower
    // halves stick out as a wavy hem.
    for (float x : {-0.27f, 0.0f, 0.27f})
        Put(p, "Hem", {s * 0.27f, s * 0.27f}, at + Vec2{x * s, -s * 0.38f}, body, ui::ShapeKind::Circle);
    for (float x : {-0.15f, 0.15f})
        Put(p, "Eye", {s * 0.14f, s * 0.18f}, at + Vec2{x * s, s * 0.1f}, Color::Rgb(0x252A44), ui::ShapeKind::Circle);
}

void Grow(engine::Transform* p, Vec2 at, float s) {
    for (float y : {-0.12f, 0.18f}) {
        ui::Image* a = Put(p, "Arrow", {s * 0.62f, s * 0.5f}, at + Vec2{0, y * s}, Color::Rgb(0x8CF07A), ui::ShapeKind::Polygon);
        a->sides = 3;
    }
}

void Gift(engine::Transform* p, Vec2 at, float s) {
    ui::Image* box = Put(p, "Box", {s * 0.8f, s * 0.6f}, at + Vec2{0, -s * 0.1f}, Color::Rgb(0xFF5A64), ui::ShapeKind::RoundedRect);
    box->cornerRadius = s * 0.08f;
    Put(p, "Lid", {s * 0.9f, s * 0.2f}, at + Vec2{0, s * 0.22f}, Color::Rgb(0xFF7A84), ui::ShapeKind::Rect);
    Put(p, "Ribbon", {s * 0.14f, s * 0.8f}, at + Vec2{0, -s * 0.02f}, theme::kCoin, ui::ShapeKind::Rect);
    // Each loop is 0.26 s wide and centred 0.13 s to its side, so the two touch in the middle, at
    // the ribbon's top end.
    for (float sgn : {-1.0f, 1.0f})
        Put(p, "Bow", {s * 0.26f, s * 0.2f}, at + Vec2{sgn * s * 0.13f, s * 0.38f}, theme::kCoin, ui::ShapeKind::Circle);
}

void House(engine::Transform* p, Vec2 at, float s) {
    ui::Image* roof = Put(p, "Roof", {s * 0.9f, s * 0.55f}, at + Vec2{0, s * 0.18f}, Color::White(), ui::ShapeKind::Polygon);
    roof->sides = 3;
    Put(p, "Walls", {s * 0.6f, s * 0.42f}, at + Vec2{0, -s * 0.18f}, Color::White(), ui::ShapeKind::Rect);
    Put(p, "Door", {s * 0.18f, s * 0.26f}, at + Vec2{0, -s * 0.26f}, Color::Rgb(0x2E3656), ui::ShapeKind::Rect);
}

void Lock(engine::Transform* p, Vec2 at, float s) {
    ui::Image* shackle = Put(p, "Shackle", {s * 0.56f, s * 0.6f}, at + Vec2{0, s * 0.16f}, Color::White(), ui::ShapeKind::Ring);
    shackle->outline = s * 0.1f;
    // Made after the shackle so that it covers the ring's lower part and leaves just the arch
    // showing.
    ui::Image* body = Put(p, "Body", {s * 0.76f, s * 0.56f}, at + Vec2{0, -s * 0.14f}, Color::White(), ui::ShapeKind::RoundedRect);
    body->cornerRadius = s * 0.1f;
    Put(p, "Hole", {s * 0.14f, s * 0.14f}, at + Vec2{0, -s * 0.12f}, Color::Rgb(0x2E3656), ui::ShapeKind::Circle);
}

void Crown(engine::Transform* p, Vec2 at, float s) {
    Put(p, "Band", {s * 0.8f, s * 0.28f}, at + Vec2{0, -s * 0.2f}, theme::kCoin, ui::ShapeKind::Rect);
    for (float x : {-0.3f, 0.0f, 0.3f}) {
        // The points' boxes reach down over the band, and the shared colour makes the overlap read
        // as one shape.
        ui::Image* t = Put(p, "Point", {s * 0.34f, s * 0.5f}, at + Vec2{x * s, s * 0.08f}, theme::kCoin, ui::ShapeKind::Polygon);
        t->sides = 3;
    }
}

void Plus(engine::Transform* p, Vec2 at, float s) {
    Put(p, "Bar", {s, s * 0.26f}, at, Color::White(), ui::ShapeKind::Capsule);
    Put(p, "Bar", {s * 0.26f, s}, at, Color::White(), ui::ShapeKind::Capsule);
}

void Boost(engine::Transform* p, Vec2 at, float s) {
    for (float x : {-0.18f, 0.16f}) {
        ui::Image* a = Put(p, "Arrow", {s * 0.5f, s * 0.5f}, at + Vec2{x * s, 0}, theme::kCoin, ui::ShapeKind::Polygon, -90);
        a->sides = 3;
    }
}

void Check(engine::Transform* p, Vec2 at, float s) {
    // The short stroke falls to the right and the long one rises to the right; their lower ends
    // overlap to form the elbow.
    Put(p, "Short", {s * 0.42f, s * 0.16f}, at + Vec2{-s * 0.18f, -s * 0.04f}, Color::White(), ui::ShapeKind::Capsule, -45);
    Put(p, "Long", {s * 0.74f, s * 0.16f}, at + Vec2{s * 0.1f, s * 0.06f}, Color::White(), ui::ShapeKind::Capsule, 50);
}

void Share(engine::Transform* p, Vec2 at, float s) {
    const Vec2 left = at + Vec2{-s * 0.26f, 0}, top = at + Vec2{s * 0.24f, s * 0.26f}, bottom = at + Vec2{s * 0.24f, -s * 0.26f};
    // The links first, under the dots: each runs from the left dot to one on the right.
    for (Vec2 end : {top, bottom}) {
        // With s = 100 the upper link has d = (50, 26), so it is about 56.4 long and turned about
        // 27.5 degrees; the lower one mirrors it at -27.5. A shape is placed by its centre, hence
        // the midpoint below.
        const Vec2 d = end - left;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        const float angle = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
        Put(p, "Link", {length, s * 0.1f}, (left + end) * 0.5f, Color::White(), ui::ShapeKind::Capsule, angle);
    }
    for (Vec2 dot : {left, top, bottom}) Put(p, "Dot", {s * 0.32f, s * 0.32f}, dot, Color::White(), ui::ShapeKind::Circle);
}

void Power(engine::Transform* p, Vec2 at, float s) {
    // A ring filled four fifths of the way round from the top, turned so its gap faces up.
    ui::Image* ring = Put(p, "Ring", {s * 0.78f, s * 0.78f}, at, Color::White(), ui::ShapeKind::Ring, -36);
    ring->outline = s * 0.12f;
    ring->type = ui::ImageType::Filled;
    ring->fillMethod = ui::FillMethod::Radial360;
    ring->fillOrigin = 2;
    // 0.8 of the circle is 288 degrees, which leaves a gap of 72; the turn of -36 is half of that
    // and centres the gap on the top. Change one and the other must follow.
    ring->setFillAmount(0.8f);
    Put(p, "Bar", {s * 0.13f, s * 0.46f}, at + Vec2{0, s * 0.2f}, Color::White(), ui::ShapeKind::Capsule);
}

ui::Image* Star(engine::Transform* p, Vec2 at, float s) {
    ui::Image* star = Put(p, "Star", {s, s}, at, theme::kCoin, ui::ShapeKind::Star);
    star->sides = 5;
    star->shadow = true;
    return star;
}

}  // namespace Brevan::Kesmiro::icons
