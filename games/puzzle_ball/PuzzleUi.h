#pragma once
// Screen pieces the pipe puzzle's scenes share, on top of the kit: pictures of the game's art,
// the round corner buttons, the video mark of rewarded buttons, a dialog's dimmed layer and card.
#include <string>

#include "core/kit/Kit.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

namespace MiniGames::PuzzleBall::ui_parts {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

// The rectangle of a widget made by the kit or engine/ui (their transforms are rectangles).
inline ui::RectTransform* RT(const engine::Component* c) { return static_cast<ui::RectTransform*>(c->transform()); }

// A picture of a sprite, `size` canvas units square, centred at `pos`.
ui::Image* Picture(engine::Transform* parent, const std::string& name, const engine::render::Sprite& sprite, float size,
                   Vec2 pos);
// A drawn house on a round button (to the hall).
ui::Button* HomeButton(engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos);
// Four small squares on a round button (to the level list).
ui::Button* ListButton(engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos);
// A play mark in a small screen: what a rewarded video button shows beside its caption.
void VideoMark(engine::Transform* parent, Vec2 pos, float size = 44);
// A pill button whose caption sits right of a video mark.
ui::Button* VideoButton(engine::Transform* parent, const std::string& name, const std::string& caption, Vec2 size, Vec2 pos,
                        Color colour);
// A full-screen dim that takes the pointer, and a card on it; the dim is returned through `dim`.
ui::Image* DialogCard(engine::Transform* layer, Vec2 size, ui::Image** dim = nullptr);
// A label with the soft shadow.
ui::Text* Title(engine::Transform* parent, const std::string& name, const std::string& text, int size, Vec2 pos, Vec2 box,
                Vec2 anchor = {0.5f, 0.5f});
// The game's sound switch in the top right corner.
void SoundSwitch(engine::Transform* parent);

}  // namespace MiniGames::PuzzleBall::ui_parts
