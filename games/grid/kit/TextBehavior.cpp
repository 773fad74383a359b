/*
 * Writes the points into the object's text renderer, punches its scale once and then moves it up
 * every frame until EndText destroys the object.
 */
#include "games/grid/kit/TextBehavior.h"

#include <algorithm>
#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"

namespace LudraGame {

void TextBehavior::Start() {
    if (auto* t = GetComponent<engine::render::TextRenderer>()) t->text = std::to_string(points);
    // Whole-number division with a floor of 2: anything below 240 points punches by 2, and 400
    // punches by 5.
    const float a = static_cast<float>(std::max(2, points / 80));
    engine::tween::PunchScale(transform(), {a, a, a}, 2.0f).SetLink(this);
}

void TextBehavior::Update() {
    if (upVelocity != 0) transform()->Translate({0, upVelocity, 0});
}

void TextBehavior::EndText() { engine::Destroy(gameObject()); }

}  // namespace LudraGame
