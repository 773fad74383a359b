/*
 * Keeps a brick's number, its text and its colour in step as balls wear it down. A hit lowers the
 * number, recolours and squeezes the picture, and at zero tells the listeners before the object
 * goes. Awake finds the children first; a missing one is skipped.
 */
#include "games/template_ball/zephin/Cell.h"

#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "games/template_ball/utils/CellLook.h"

namespace Brevan::Zephin {

void Cell::Awake() {
    if (engine::Transform* s = transform()->Find("Sprite")) spriteRenderer = s->gameObject()->GetComponent<engine::render::Renderer>();
    if (engine::Transform* t = transform()->Find("Text")) number = t->gameObject()->GetComponent<engine::render::TextRenderer>();
    if (spriteRenderer) startScale = spriteRenderer->transform()->localScale();
}

void Cell::SetCount(int32_t value) {
    if (number) number->text = std::to_string(value);
}

void Cell::setCount(int32_t value) {
    _count = value;
    SetCount(value);
}

void Cell::SetColors(const std::vector<engine::Color>& c, int32_t step) {
    colors = c;
    colorStep = step;
    Recolour();
}

// Works from the stored number, so a new number has to be stored before this runs.
void Cell::Recolour() {
    if (spriteRenderer) spriteRenderer->setColor(::Brevan::Utils::ColorFromCount(colors, colorStep, _count));
}

engine::Color Cell::Color() const { return spriteRenderer ? spriteRenderer->color() : engine::Color::White(); }

void Cell::BallHit(Ball*) {
    if (destroyed_) return;
    setCount(_count - 1);
    Recolour();
    // Each squeeze gets the resting size from Awake, so a hit during an earlier squeeze does not
    // take a shrunken picture as its base.
    if (spriteRenderer)
        StartCoroutine(::Brevan::Utils::Pulse(spriteRenderer->transform(), startScale, kPulseAmplitude, kPulseDuration));
    // From 2 a hit leaves 1 and the brick stays; from 1 it leaves 0 and the brick goes.
    if (_count >= 1) return;
    destroyed_ = true;
    for (auto* c : gameObject()->GetComponents<engine::Collider2D>()) c->setEnabled(false);
    OnDestroyedByBall.Invoke(this);
    engine::Destroy(gameObject());
}

int Cell::AddOnDestroyedByBall(OnDestroyedEventHandler handler) { return OnDestroyedByBall.AddListener(std::move(handler)); }

void Cell::RemoveOnDestroyedByBall(int id) { OnDestroyedByBall.RemoveListener(id); }

}  // namespace Brevan::Zephin
