/*
 * Builds small interface pieces by placing the kit's plain shapes under a parent and adjusting the
 * returned image, label or button. Icons are drawn from rectangles and polygons with offsets from
 * the centre of their button, so they need no sprites. The video button reuses the video mark and
 * scales it from its own height. Nothing is kept here between calls: the parent given by the
 * caller holds each piece.
 */
#include "games/puzzle_ball/PuzzleUi.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "games/puzzle_ball/ButtonMusicToggle.h"

namespace MiniGames::PuzzleBall::ui_parts {

namespace theme = engine::ui::theme;

// White leaves the sprite's own colours unchanged.
ui::Image* Picture(engine::Transform* parent, const std::string& name, const engine::render::Sprite& sprite, float size,
                   Vec2 pos) {
    ui::Image* img = Kit::ShapeAt(parent, name, {size, size}, pos, Color::White(), ui::ShapeKind::Rect);
    img->sprite = sprite;
    return img;
}

ui::Button* HomeButton(engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos) {
    ui::Button* b = Kit::RoundControl<ui::Button>(parent, name, anchor, pos);
    // Three sides make the roof, which overlaps the wall by 5 units; the door's lower edge meets
    // the wall's at -24.
    ui::Image* roof = Kit::ShapeAt(b->transform(), "Bit", {48, 30}, {0, 10}, theme::kText, ui::ShapeKind::Polygon);
    roof->sides = 3;
    Kit::ShapeAt(b->transform(), "Bit", {34, 24}, {0, -12}, theme::kText, ui::ShapeKind::Rect);
    Kit::ShapeAt(b->transform(), "Bit", {10, 14}, {0, -17}, theme::kInk, ui::ShapeKind::Rect);
    return b;
}

ui::Button* ListButton(engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos) {
    ui::Button* b = Kit::RoundControl<ui::Button>(parent, name, anchor, pos);
    // Squares of 16 centred 20 apart leave gaps of 4.
    for (Vec2 at : {Vec2(-10, 10), Vec2(10, 10), Vec2(-10, -10), Vec2(10, -10)}) {
        ui::Image* sq = Kit::ShapeAt(b->transform(), "Bit", {16, 16}, at, theme::kText, ui::ShapeKind::RoundedRect);
        sq->cornerRadius = 4;
    }
    return b;
}

void VideoMark(engine::Transform* parent, Vec2 pos, float size) {
    ui::Image* screen = Kit::ShapeAt(parent, "VideoMark", {size, size * 0.72f}, pos, Color(1, 1, 1, 0.9f), ui::ShapeKind::RoundedRect);
    screen->cornerRadius = size * 0.16f;
    ui::Image* play = Kit::ShapeAt(screen->transform(), "Play", {size * 0.42f, size * 0.42f}, {size * 0.03f, 0}, Color::Rgb(0x2E3656),
                                   ui::ShapeKind::Polygon);
    play->sides = 3;
    // The triangle points up by default, as in the roof, so a quarter turn clockwise aims it
    // right.
    play->transform()->setLocalEulerAngles({0, 0, -90});
}

ui::Button* VideoButton(engine::Transform* parent, const std::string& name, const std::string& caption, Vec2 size, Vec2 pos,
                        Color colour) {
    ui::Button* b = Kit::PillAt(parent, name, caption, size, pos, colour, theme::kFontBody);
    // Moves the caption's left edge past the mark. At 400 by 110 the mark ends about 104 units
    // left of centre and the caption starts at 101. Long translations may shrink to size 20.
    if (ui::Text* t = Kit::Caption(b)) {
        t->rectTransform()->setOffsetMin({size.y * 0.9f, 0});
        t->minFontSize = 20;
    }
    VideoMark(b->transform(), {-size.x / 2 + size.y * 0.62f, 0}, size.y * 0.5f);
    return b;
}

ui::Image* DialogCard(engine::Transform* layer, Vec2 size, ui::Image** dim) {
    // The shade is made before the card so that it lies beneath, and it stops touches from
    // reaching the screen behind.
    ui::Image* shade = Kit::Shape(Kit::Fill(layer, "Dim")->gameObject(), theme::kDim, ui::ShapeKind::Rect);
    shade->raycastTarget = true;
    if (dim) *dim = shade;
    return Kit::Panel(layer, "Card", size);
}

ui::Text* Title(engine::Transform* parent, const std::string& name, const std::string& text, int size, Vec2 pos, Vec2 box,
                Vec2 anchor) {
    ui::Text* t = Kit::LabelAt(parent, name, text, size, anchor, pos, box);
    t->shadow = true;
    // Lets long text shrink to two thirds; multiplying first keeps precision, so 50 gives 33, not
    // 32.
    t->minFontSize = size * 2 / 3;
    return t;
}

void SoundSwitch(engine::Transform* parent) {
    Kit::Speaker look;
    look.bodyX = -14, look.coneX = -4, look.waveX = 6, look.waves = {40};
    ui::Toggle* t = Kit::SpeakerToggle(parent, {1, 1}, {-70, -70}, Color(0, 0, 0, 0.3f), look);
    t->gameObject()->AddComponent<ButtonMusicToggle>();
}

}  // namespace MiniGames::PuzzleBall::ui_parts
