#pragma once
// Screen pieces both grid games draw with the kit: round buttons with a drawn symbol (home, play
// again, back to the menu) and a dimmed layer that fades in and out as a LudraGame screen.
#include <string>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace LudraGame {
class UIScreenDisplay;
}

namespace GridUi {

enum class Symbol { None, Home, Again, Menu };

// A round button of that diameter centred `pos` from one point of its parent, with a drawn symbol.
engine::ui::Button* RoundButton(engine::Transform* parent, const std::string& name, Symbol symbol, engine::Vec2 anchor,
                                engine::Vec2 pos, engine::Color disc, engine::Color ink, float size = 88);

// The button opens a scene: `levelName` through UILoadLevel (clearing the 2048 carried score),
// `sceneToLoad` through ButtonLoadScene. The component goes on the button's object.
void BindLoadLevel(engine::ui::Button* button, const std::string& levelName);
void BindLoadScene(engine::ui::Button* button, const std::string& sceneToLoad);

// A full-screen layer with a canvas group, invisible and letting the pointer through until shown:
// a fading screen. `dim` is its backdrop (clear for none).
engine::GameObject* FadingLayer(engine::Transform* canvas, const std::string& name, engine::Color dim);

}  // namespace GridUi
