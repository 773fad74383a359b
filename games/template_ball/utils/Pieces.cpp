#include "games/template_ball/utils/Pieces.h"

#include "core/kit/Kit.h"
#include "core/kit/ScenePieces.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Theme.h"

namespace Brevan::Utils::pieces {

namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::render::ShapeKind;
using engine::render::ShapeRenderer;

ShapeRenderer* SoftShadow(Transform* parent, ShapeKind kind, Vec2 size, int order, float corner) {
    ShapeRenderer* s = Kit::WorldShape(parent, "Shadow", kind, size + Vec2(0.06f, 0.06f), theme::kShadow, order,
                             {0.03f, -0.06f, 0});
    s->style.softness = 0.07f;
    s->style.cornerRadius = corner;
    return s;
}

void SensingBody(GameObject* go, float radius) {
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->setGravityScale(0);
    rb->setConstraints(engine::kFreezeAll);
    auto* col = go->AddComponent<engine::CircleCollider2D>();
    col->setRadius(radius);
    col->setIsTrigger(true);
}

GameObject* Solid(const std::string& name, Vec2 centre, Vec2 size, const std::string& tag) {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    go->transform()->setPosition({centre.x, centre.y, 0});
    go->AddComponent<engine::BoxCollider2D>()->setSize(size);
    return go;
}

ui::Button* HomeButton(Transform* parent, Vec2 anchor, Vec2 pos) {
    auto* b = Kit::RoundControl<ui::Button>(parent, "ButtonHome", anchor, pos, 84);
    Transform* rt = b->transform();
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
    const float iconX = -width / 2 + 28;
    if (icon == Icon::Crown) {
        ui::Image* crown = Kit::ShapeAt(rt, "Icon", {28, 26}, {iconX, 1}, theme::kCoin, ui::ShapeKind::Star);
        crown->sides = 5;
    } else {
        ui::Image* coin = Kit::ShapeAt(rt, "Icon", {30, 30}, {iconX, 0}, theme::kCoin, ui::ShapeKind::Circle);
        coin->shadow = true;
        ui::Image* rim = Kit::ShapeAt(coin->transform(), "Rim", {20, 20}, {0, 0}, Color::Rgb(0xE09A1F), ui::ShapeKind::Ring);
        rim->outline = 3;
    }
    return Kit::LabelAt(rt, "Text", "0", theme::kFontBody, {0.5f, 0.5f}, {18, 0}, {width - 64, 44});
}

}  // namespace Brevan::Utils::pieces
