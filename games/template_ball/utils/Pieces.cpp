/*
 * Assembles the world objects, colliders and HUD parts of a brick game from engine components and
 * Kit shapes. RegisterScene hands over the builders, SceneStart prepares layers and camera, and
 * the other functions are what such builders call. Most return the new object or part so that the
 * caller can finish it. The tags and layers given here decide how BrickBall treats an object in
 * flight.
 */
#include "games/template_ball/utils/Pieces.h"

#include "core/kit/Kit.h"
#include "core/kit/ScenePieces.h"
#include "core/kit/SoundClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/StepInterpolation.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/Theme.h"
#include "games/template_ball/utils/BrickBall.h"

namespace Brevan::Utils::pieces {

using namespace ::Brevan::Utils::scene_names;

void RegisterScene(engine::Registry& r, const std::string& scene, engine::SceneBuilder build,
                   std::initializer_list<std::pair<const char*, engine::TemplateBuilder>> templates) {
    r.Scene(scene, std::move(build));
    for (const auto& [path, builder] : templates) r.Template(path, builder);
}

void SceneStart(std::initializer_list<std::pair<int, const char*>> layers,
                std::initializer_list<std::pair<int, int>> apart, Color background) {
    for (const auto& [layer, name] : layers) engine::LayerMask::SetLayerName(layer, name);
    // This goes through static physics settings, not an object of the scene, and it turns pairs
    // off without turning any back on.
    for (const auto& [a, b] : apart) engine::Physics2D::IgnoreLayerCollision(a, b, true);
    Kit::MainCamera(kViewHalfHeight, background);
}

// The order matters: ColorFromCount reads the bands by index, from low numbers to high.
std::vector<Color> Bands(std::initializer_list<uint32_t> rgb) {
    std::vector<Color> out;
    for (uint32_t c : rgb) out.push_back(Color::Rgb(c));
    return out;
}

ShapeRenderer* SoftShadow(Transform* parent, ShapeKind kind, Vec2 size, int order, float corner) {
    // The shadow is 0.06 larger than its piece, so a 1 x 1 brick gets 1.06 x 1.06 and the soft
    // edge shows around it. Give it an order below the piece's own, which is 10 for a brick's
    // face.
    ShapeRenderer* s = Kit::WorldShape(parent, "Shadow", kind, size + Vec2(0.06f, 0.06f), theme::kShadow, order,
                             {0.03f, -0.06f, 0});
    s->style.softness = 0.07f;
    s->style.cornerRadius = corner;
    return s;
}

void SensingBody(GameObject* go, float radius) {
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->setGravityScale(0);
    // With gravity off and everything frozen, physics has no say in where the object is; its place
    // is what code sets. As a trigger the circle reports overlaps without pushing anything.
    rb->setConstraints(engine::kFreezeAll);
    auto* col = go->AddComponent<engine::CircleCollider2D>();
    col->setRadius(radius);
    col->setIsTrigger(true);
}

// No rigid body is added, so the box stays fixed. The tag decides what it means to a ball: "Floor"
// ends the flight, while the default makes it a wall to bounce off.
GameObject* Solid(const std::string& name, Vec2 centre, Vec2 size, const std::string& tag) {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    go->transform()->setPosition({centre.x, centre.y, 0});
    go->AddComponent<engine::BoxCollider2D>()->setSize(size);
    return go;
}

// BrickBall's ray mask leaves out layer 11. A ball on another layer could have its own circle met
// by its rays.
GameObject* BallObject(const char* tag, int layer, float radius) {
    GameObject* go = GameObject::Create("Ball");
    go->tag = tag;
    go->layer = layer;
    SensingBody(go, radius);
    return go;
}

// Call this once per object, with a ball that is not null: each call adds another audio source and
// another interpolation.
void Sounded(GameObject* go, BrickBall* ball) {
    ball->source = go->AddComponent<engine::AudioSource>();
    ball->hitBrick = Kit::SoundClip("ball_hit");
    ball->hitPickable = Kit::SoundClip("coin");
    go->AddComponent<engine::StepInterpolation>();
}

GameObject* Dot(int layer, float size, Color colour) {
    GameObject* go = GameObject::Create("Dot");
    go->layer = layer;
    // Order 18 puts the dots above the brick faces at 10 and their gloss at 11. No collider is
    // added, since a dot is only a picture.
    Kit::WorldShape(go->transform(), "Sprite", ShapeKind::Circle, {size, size}, colour, 18);
    return go;
}

GameObject* BrickObject(const char* name, const char* tag, bool round, float side) {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    // The side counts for square bricks only; a round one is 0.94 across whatever side is passed.
    if (round) go->AddComponent<engine::CircleCollider2D>()->setRadius(0.47f);
    else go->AddComponent<engine::BoxCollider2D>()->setSize({side, side});
    return go;
}

ShapeRenderer* BrickFace(Transform* parent, ShapeKind kind, Vec2 size, float glossShare) {
    // The shadow is not made here; it takes its own call to SoftShadow.
    ShapeRenderer* sprite = Kit::WorldShape(parent, "Sprite", kind, size, Color::White(), 10);
    sprite->style.cornerRadius = 0.16f;
    // The gloss is a child of the sprite, so it scales with it when Pulse squeezes the picture. A
    // 0.9 x 0.9 face with a share of 0.6 gets a gloss 0.54 wide, 0.27 above the centre.
    Kit::WorldShape(sprite->transform(), "Gloss", ShapeKind::Capsule, {size.x * glossShare, 0.1f}, Color(1, 1, 1, 0.22f),
                    11, {0, size.y * 0.3f, 0});
    return sprite;
}

ui::Button* HomeButton(Transform* parent, Vec2 anchor, Vec2 pos) {
    auto* b = Kit::RoundControl<ui::Button>(parent, "ButtonHome", anchor, pos, 84);
    Transform* rt = b->transform();
    // The roof's box spans -6 to 24 and the walls -21 to 1, so they overlap by 7. The door, from
    // -20.5 to -7.5, stays within the walls.
    ui::Image* roof = Kit::ShapeAt(rt, "Roof", {44, 30}, {0, 9}, theme::kText, ui::ShapeKind::Polygon);
    roof->sides = 3;
    Kit::ShapeAt(rt, "Walls", {30, 22}, {0, -10}, theme::kText, ui::ShapeKind::Rect);
    Kit::ShapeAt(rt, "Door", {9, 13}, {0, -14}, Color(0, 0, 0, 0.45f), ui::ShapeKind::Rect);
    return b;
}

ui::Text* CounterPill(Transform* parent, const std::string& name, Icon icon, Vec2 anchor, Vec2 pos, float width) {
    auto* rt = Kit::At(parent, name, anchor, {width, 48}, pos, {0.5f, 0.5f});
    // Only shows: a press on it is the game's (the ball game aims from anywhere).
    Kit::Shape(rt->gameObject(), Color(0, 0, 0, 0.3f), ui::ShapeKind::Capsule)->raycastTarget = false;
    // The icon's centre is 28 in from the left end: a width of 170 puts it at -57.
    const float iconX = -width / 2 + 28;
    // Anything but Crown is drawn as a coin, so a new Icon value needs a branch of its own.
    if (icon == Icon::Crown) {
        ui::Image* crown = Kit::ShapeAt(rt, "Icon", {28, 26}, {iconX, 1}, theme::kCoin, ui::ShapeKind::Star);
        crown->sides = 5;
    } else {
        ui::Image* coin = Kit::ShapeAt(rt, "Icon", {30, 30}, {iconX, 0}, theme::kCoin, ui::ShapeKind::Circle);
        coin->shadow = true;
        ui::Image* rim = Kit::ShapeAt(coin->transform(), "Rim", {20, 20}, {0, 0}, Color::Rgb(0xE09A1F), ui::ShapeKind::Ring);
        rim->outline = 3;
    }
    // The label is 64 narrower than the pill and shifted right to clear the icon: 106 wide in a
    // pill of 170. It shows 0 until the game sets a figure.
    return Kit::LabelAt(rt, "Text", "0", theme::kFontBody, {0.5f, 0.5f}, {18, 0}, {width - 64, 44});
}

HudTop BuildHudTop(Transform* hud, const std::string& caption, const std::string& score) {
    HudTop top;
    Kit::LabelAt(hud, "Caption", caption, theme::kFontSmall, {0.5f, 1}, {0, -34}, {300, 36}, theme::kTextMuted);
    top.score = Kit::LabelAt(hud, "TextScore", score, theme::kFontHuge, {0.5f, 1}, {0, -96}, {300, 110});
    // Two pills of the default width 170, centred 100 to either side of the middle, leave a gap of
    // 30. A wider pill needs these offsets moved too.
    top.best = CounterPill(hud, "Best", Icon::Crown, {0.5f, 1}, {-100, -176});
    top.coins = CounterPill(hud, "Coins", Icon::Coin, {0.5f, 1}, {100, -176});
    top.home = HomeButton(hud, {0, 1}, {66, -66});
    top.sound = Kit::SpeakerToggle(hud, {1, 1}, {-66, -66});
    return top;
}

}  // namespace Brevan::Utils::pieces
