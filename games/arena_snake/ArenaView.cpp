/*
 * Turns the state of the running match into quads each time Collect is called, keeping no drawing
 * state between calls. Quads are queued from back to front: field, food, snakes, then eat effects.
 * Snakes come from the players' body parts, whose Transform leads to the pool object holding their
 * alpha; food comes straight from the pool. A local Pen carries the queue and the view rectangle,
 * and its shape helpers all end in Quad.
 */
#include "games/arena_snake/ArenaView.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "games/arena_snake/ArenaLook.h"
#include "games/arena_snake/ArenaMath.h"
#include "games/arena_snake/GameManager.h"

namespace Brevan::Kesmiro {

namespace {
using engine::Color;
using engine::render::QuadInstance;
using engine::render::ShapeKind;
using engine::render::ShapeStyle;

// Lives for one Collect call, as it holds references to the queue and renderer. Circles and rings
// outside the view are dropped before a quad is built; boxes are not tested.
struct Pen {
    engine::render::RenderQueue& q;
    const engine::render::Renderer& r;
    engine::Vec3 at;
    float x0, y0, x1, y1;  // the view, grown a little
    // Tests the square around the circle, so one just off a corner may pass, but one that touches
    // the view is not dropped.
    bool Visible(float x, float y, float rad) const { return x + rad >= x0 && x - rad <= x1 && y + rad >= y0 && y - rad <= y1; }
    void Quad(float cx, float cy, float w, float h, Color c, const ShapeStyle& s) {
        QuadInstance inst;
        engine::render::SetQuadStyle(inst, c, s, w, h);
        engine::Mat4 m(1);
        // The matrix only moves the quad to its centre, so the corner offset of minus half the
        // size is what centres it there.
        m[3] = engine::Vec4(cx, cy, 0, 1);
        engine::render::SetQuadCorners(inst, m, -w / 2, -h / 2, w, h);
        q.AddQuad(r, inst, nullptr, at);
    }
    void Circle(float cx, float cy, float rad, Color c, float softness = 0) {
        if (!Visible(cx, cy, rad)) return;
        ShapeStyle s;
        s.kind = ShapeKind::Circle;
        s.softness = softness;
        Quad(cx, cy, rad * 2, rad * 2, c, s);
    }
    void Ring(float cx, float cy, float rad, float width, Color c) {
        if (!Visible(cx, cy, rad)) return;
        ShapeStyle s;
        s.kind = ShapeKind::Ring;
        s.thickness = width;
        Quad(cx, cy, rad * 2, rad * 2, c, s);
    }
    void Box(float cx, float cy, float w, float h, Color c, float corner, float thickness = 0, float softness = 0) {
        ShapeStyle s;
        s.kind = ShapeKind::RoundedRect;
        s.cornerRadius = corner;
        s.thickness = thickness;
        s.softness = softness;
        Quad(cx, cy, w, h, c, s);
    }
};

Color Skinned(uint32_t rgb, float alpha) { return Color::Rgb(rgb, alpha); }
// Alpha is left alone, so a dark rim fades together with the part it surrounds.
Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A body part's colour by the skin's pattern: every other part, every third, or a blend toward
// the tail.
Color PartColour(SkinPattern pattern, Color govde, Color belt, Color tail, size_t k, size_t n) {
    switch (pattern) {
        case SkinPattern::Belt: return k % 2 ? govde : belt;
        case SkinPattern::Bands: return k % 3 == 0 ? belt : govde;
        case SkinPattern::Fade: {
            const float t = n > 1 ? static_cast<float>(k) / static_cast<float>(n - 1) : 0;
            return {govde.r + (tail.r - govde.r) * t, govde.g + (tail.g - govde.g) * t, govde.b + (tail.b - govde.b) * t, 1};
        }
    }
    return govde;
}

}  // namespace

void ArenaView::Collect(engine::render::RenderQueue& q, const engine::render::Camera& cam) {
    GameManager* gm = GameManager::instance;
    if (!gm || (cover && cover->activeInHierarchy())) return;
    const engine::Vec3 c = cam.transform()->position();
    // orthographicSize is half the view's height. Size 5 with aspect 2 gives halfH 6.5 and halfW
    // 11.5, including the margin.
    const float halfH = cam.orthographicSize + 1.5f, halfW = cam.orthographicSize * cam.aspect() + 1.5f;
    Pen p{q, *this, {c.x, c.y, 0}, c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH};
    const float f = gm->fieldSize();

    // The field: a lighter floor with a dot grid, a soft rim, the darker world beyond.
    p.Box(f / 2, f / 2 - 0.35f, f + 1.2f, f + 1.2f, look::kFieldShadow, 1.6f, 0, 1.2f);
    // Each box covers the middle of the one before, so the order matters. The rim shows half a
    // unit around the floor; the shadow, shifted down, reaches 0.45 below the rim and ends 0.25
    // short of its top.
    p.Box(f / 2, f / 2, f + 1, f + 1, look::kRim, 1.4f);
    p.Box(f / 2, f / 2, f, f, look::kFloor, 1);
    const int gx0 = std::max(1, static_cast<int>(std::floor(p.x0 / 2)) * 2), gx1 = std::min(static_cast<int>(f) - 1, static_cast<int>(p.x1));
    const int gy0 = std::max(1, static_cast<int>(std::floor(p.y0 / 2)) * 2), gy1 = std::min(static_cast<int>(f) - 1, static_cast<int>(p.y1));
    for (int x = gx0; x <= gx1; x += 2)
        for (int y = gy0; y <= gy1; y += 2) p.Circle(static_cast<float>(x), static_cast<float>(y), 0.07f, look::kGridDot);

    // Food: eggs and the parts of dead and cut snakes.
    for (const SceneObj& o : gm->pool.objects()) {
        // Parts of living snakes sit in the same pool and are drawn further down, so the food flag
        // keeps them out here.
        if (!o.active || !o.food) continue;
        const float x = o.position.x, y = o.position.y;
        if (!p.Visible(x, y, 1)) continue;
        if (o.sprite == Sprite::Egg1 || o.sprite == Sprite::Egg4) {
            // Egg1 is gold; Egg4 takes its colour from its slot, so it does not flicker between
            // frames.
            const Color e = o.sprite == Sprite::Egg1 ? look::kEggGold : look::kEggs[static_cast<size_t>(o.slot) % look::kEggCount];
            p.Circle(x, y, 0.42f, e.WithAlpha(0.22f), 0.25f);
            p.Circle(x, y, 0.2f, e);
            p.Circle(x - 0.06f, y + 0.06f, 0.07f, Color(1, 1, 1, 0.75f));
        } else {
            // Only the body colour is used, so a skin's pattern does not show on food. At scale 1
            // the radius is 0.36, against 0.5 for a part still on a snake.
            const Color e = Skinned(skins::Look(o.skin).Govde, 0.85f);
            const float rad = o.scale * 0.36f;
            p.Circle(x, y, rad * 1.6f, e.WithAlpha(0.2f), rad * 0.6f);
            p.Circle(x, y, rad, e);
        }
    }

    // Snakes, bots first and the human on top; each from its tail to its head.
    auto drawSnake = [&](const Player& s) {
        const Skin& skin = skins::Look(s.skin.id);
        const size_t n = s.bodyParts.size();
        // The head is read with front() below, which needs at least one part.
        if (n == 0) return;
        const Color govde = Color::Rgb(skin.Govde), belt = Color::Rgb(skin.belt), tail = Color::Rgb(skin.Kuyruk);
        // The test comes before the decrement, so k runs from n - 1 to 0 without the unsigned
        // value wrapping inside the loop.
        for (size_t k = n; k-- > 0;) {
            const GameObj& part = s.bodyParts[k];
            const SceneObj& o = gm->pool.obj(part.Transform);
            const float x = part.Position().x, y = part.Position().y, rad = part.Scale() * 0.5f;
            // The extra 0.2 leaves room for the shadow, which is shifted and slightly larger than
            // the part.
            if (!p.Visible(x, y, rad + 0.2f)) continue;
            p.Circle(x + 0.06f, y - 0.12f, rad * 1.05f, look::kShadow.WithAlpha(look::kShadow.a * o.alpha), 0.12f);
            // The last part takes the tail colour whatever the pattern.
            Color body = k + 1 == n ? tail : PartColour(skin.pattern, govde, belt, tail, k, n);
            body.a = o.alpha;
            // The smaller disc drawn over this one leaves a dark rim 14% of the radius wide.
            p.Circle(x, y, rad, Darker(body, 0.72f));
            p.Circle(x, y, rad * 0.86f, body);
        }
        // The head: eyes toward the heading, two horns behind that flash when they play.
        const GameObj& h = s.bodyParts.front();
        const float a = h.ForwardAngle() * engine::kDeg2Rad;
        // Angle 0 faces up and positive angles turn left: at 90 degrees fwd is (-1, 0) and side,
        // the snake's right, is (0, 1).
        const engine::Vec2 fwd{-std::sin(a), std::cos(a)}, side{fwd.y, -fwd.x};
        const float x = h.Position().x, y = h.Position().y, rad = h.Scale() * 0.5f;
        const float alpha = gm->pool.obj(h.Transform).alpha;
        const float flash = s.boynuzTime > 0 ? 1.35f : 1.0f;
        for (float sgn : {-1.0f, 1.0f}) {
            // Horn centres lie about 1.01 radii from the head's centre and the head reaches 1.04,
            // so drawing the horns first leaves just their outer part showing.
            const engine::Vec2 horn = engine::Vec2{x, y} - fwd * (rad * 0.35f) + side * (sgn * rad * 0.95f);
            p.Circle(horn.x, horn.y, rad * 0.26f * flash, Skinned(skin.Boynuz, alpha));
        }
        p.Circle(x, y, rad * 1.04f, Darker(Skinned(skin.Kafa, alpha), 0.72f));
        p.Circle(x, y, rad * 0.92f, Skinned(skin.Kafa, alpha));
        for (float sgn : {-1.0f, 1.0f}) {
            const engine::Vec2 eye = engine::Vec2{x, y} + fwd * (rad * 0.35f) + side * (sgn * rad * 0.42f);
            p.Circle(eye.x, eye.y, rad * 0.3f, Color(1, 1, 1, alpha));
            // Shifted by 0.1 with a radius of 0.16, the pupil reaches 0.26 and stays within the
            // white's 0.3.
            const engine::Vec2 pupil = eye + fwd * (rad * 0.1f);
            p.Circle(pupil.x, pupil.y, rad * 0.16f, look::kInk.WithAlpha(alpha));
        }
    };
    for (const auto& s : gm->allPlayers)
        if (s.get() != gm->myPlayer) drawSnake(*s);
    // A match without a human player, or with a dead one, draws just the others.
    if (gm->myPlayer && !gm->myPlayer->isDead) drawSnake(*gm->myPlayer);

    // Eat effects: a quick ring that widens and fades.
    for (const auto& e : gm->particles.effects) {
        if (!e.playing || e.age > 0.45f) continue;
        // At age 0.225 t is 0.5, giving radius 0.65 and alpha 0.4. Alpha reaches 0 at the cutoff,
        // so the ring does not vanish abruptly.
        const float t = e.age / 0.45f;
        p.Ring(e.position.x, e.position.y, 0.3f + t * 0.7f, 0.12f, Color(1, 1, 1, 0.8f * (1 - t)));
    }
}

}  // namespace Brevan::Kesmiro
