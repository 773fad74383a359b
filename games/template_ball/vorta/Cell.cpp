/*
 * Takes a numbered brick from hit to removal. BallHit lowers the count, repaints, starts the pulse
 * and at zero calls the virtual Destroy, where LevelUpCell sends its own event ahead of the common
 * one. The destroyed_ flag makes later hits and repeated calls do nothing.
 */
#include "games/template_ball/vorta/Cell.h"

#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "games/template_ball/utils/CellLook.h"

namespace Brevan::Vorta {

void Cell::Awake() {
    if (engine::Transform* g = transform()->Find("gfx")) {
        gfx = g;
        startScale = g->localScale();
        if (engine::Transform* s = g->Find("Sprite")) spriteRenderer = s->gameObject()->GetComponent<engine::render::Renderer>();
    }
    if (engine::Transform* t = transform()->Find("Text")) number = t->gameObject()->GetComponent<engine::render::TextRenderer>();
}

void Cell::SetCount(int32_t value) {
    if (number) number->text = std::to_string(value);
}

void Cell::setCount(int32_t value) {
    _count = value;
    SetCount(value);
}

// The colour is worked out from _count as it is now, so set the count first; setCount alone does
// not repaint.
void Cell::SetColors(const std::vector<engine::Color>& c, int32_t step) {
    colors = c;
    colorStep = step;
    if (spriteRenderer) spriteRenderer->setColor(::Brevan::Utils::ColorFromCount(colors, colorStep, _count));
}

engine::Color Cell::Color() const { return spriteRenderer ? spriteRenderer->color() : engine::Color::White(); }

int Cell::AddOnDestroyedByBall(std::function<void(Cell*)> handler) { return OnDestroyedByBall.AddListener(std::move(handler)); }

void Cell::RemoveOnDestroyedByBall(int id) { OnDestroyedByBall.RemoveListener(id); }

void Cell::BallHit(Ball*) {
    if (destroyed_) return;
    setCount(_count - 1);
    if (spriteRenderer) spriteRenderer->setColor(::Brevan::Utils::ColorFromCount(colors, colorStep, _count));
    // The pulse works from the scale read in Awake, so quick hits do not take a half-squeezed size
    // as the base.
    if (gfx) StartCoroutine(::Brevan::Utils::Pulse(gfx, startScale, 0.1f, 0.1f));
    if (_count <= 0) Destroy();
}

void Cell::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // The object lasts until the frame ends; with its colliders on, balls could still meet a brick
    // that has already been scored.
    for (auto* c : gameObject()->GetComponents<engine::Collider2D>()) c->setEnabled(false);
    OnDestroyedByBall.Invoke(this);
    engine::Destroy(gameObject());
}

void LevelUpCell::Destroy() {
    if (destroyed_) return;
    LevelUp.Invoke(this);
    Cell::Destroy();
}

}  // namespace Brevan::Vorta
