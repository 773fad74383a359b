/*
 * Builds small interface pieces for the knife game from shapes and the shared knife art: a sized
 * picture, the apple counter, and the home and shop buttons. Picture does the sprite sizing for
 * the others; each function attaches its result to the given parent.
 */
#include "games/knife/KnifeUi.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/RectTransform.h"
#include "games/knife/KnifeArt.h"

namespace Knife::ui_parts {

namespace theme = engine::ui::theme;

ui::Image* Picture(engine::Transform* parent, const std::string& name, const engine::render::Sprite& sprite, float height,
                   Vec2 pos) {
    // Width follows the sprite's proportions: a 40 by 200 sprite at height 250 becomes 50 wide. A
    // sprite without height gives a square, which avoids dividing by zero.
    const float w = sprite.h > 0 ? height * sprite.w / sprite.h : height;
    ui::Image* img = Kit::Shape(parent, name, {w, height}, Color::White(), ui::ShapeKind::Rect);
    img->sprite = sprite;
    img->preserveAspect = true;
    Kit::Place(img->rectTransform(), pos);
    return img;
}

void AppleCorner(engine::Transform* parent) {
    auto* corner = Kit::At(parent, "TopRightCorner", {1, 1}, {180, 70}, {-110, -60}, {0.5f, 0.5f});
    // The radius 35 is half the height of 70, which makes the ends fully round.
    ui::Image* pill = Kit::Shape(corner->gameObject(), Color(0, 0, 0, 0.3f), ui::ShapeKind::RoundedRect, 35);
    (void)pill;
    Picture(corner, "Apple", KnifeArt::Get().apple, 56, {-56, 2});
    ui::Text* t = Kit::Label(corner, "Text", "0", theme::kFontTitle, {110, 64}, ui::TextAnchor::MiddleLeft, theme::kText);
    Kit::Place(t->rectTransform(), {26, 0});
    t->shadow = true;
}

ui::Button* HomeButton(engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos) {
    ui::Button* b = Kit::RoundControl<ui::Button>(parent, name, anchor, pos);
    ui::Image* roof = Kit::ShapeAt(b->transform(), "Bit", {48, 30}, {0, 10}, theme::kText, ui::ShapeKind::Polygon);
    roof->sides = 3;
    Kit::ShapeAt(b->transform(), "Bit", {34, 24}, {0, -12}, theme::kText, ui::ShapeKind::Rect);
    // The door spans -10 to -24 and the wall 0 to -24, so their lower edges meet.
    Kit::ShapeAt(b->transform(), "Bit", {10, 14}, {0, -17}, theme::kInk, ui::ShapeKind::Rect);
    return b;
}

ui::Button* ShopButton(engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos) {
    ui::Button* b = Kit::RoundControl<ui::Button>(parent, name, anchor, pos);
    // A knife with a price tag: the way to the knife shop.
    ui::Image* knife = Picture(b->transform(), "Knife", KnifeArt::Get().knives[0], 64, {-4, 4});
    knife->transform()->setLocalEulerAngles({0, 0, -40});
    ui::Image* tag = Kit::ShapeAt(b->transform(), "Bit", {24, 24}, {16, -16}, theme::kCoin, ui::ShapeKind::Circle);
    (void)tag;
    return b;
}

}  // namespace Knife::ui_parts
