/*
 * Turns pointer, selection and interactable flags into one state, and that state into a tint or
 * sprite on the target graphic. The event handlers mostly just set flags; Update reads them each
 * frame, so a change of flag needs no redraw call. Update also runs the press spring, which owns
 * the object's local scale from its first step until it settles and then hands back the scale it
 * found.
 */
#include "engine/ui/Selectable.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return interactable_ && groups_.Of(gameObject()).interactable; }

// The order decides which look wins: disabled hides the rest, and the pointer being over it
// outranks selection. A press dragged outside stops looking pressed but does so again on return,
// as pointerDown_ stays set.
SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    if (selected_) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyLook(true);
}

void Selectable::OnDisable() {
    pointerDown_ = pointerInside_ = false;
    // A spring cut short must restore the scale, or the next press would take the squashed scale
    // as its base.
    if (springing_) {
        transform()->setLocalScale(baseScale_);
        springing_ = false;
    }
    pressScale_ = 1;
    pressVelocity_ = 0;
    ApplyLook(true);
}

void Selectable::ApplyLook(bool instant) {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    SelectionState s = currentState();
    if (transition == Transition::ColorTint) {
        Color want = colors.normalColor;
        switch (s) {
            case SelectionState::Highlighted: want = colors.highlightedColor; break;
            case SelectionState::Pressed: want = colors.pressedColor; break;
            case SelectionState::Selected: want = colors.selectedColor; break;
            case SelectionState::Disabled: want = colors.disabledColor; break;
            default: break;
        }
        want = Color(want.r * colors.colorMultiplier, want.g * colors.colorMultiplier, want.b * colors.colorMultiplier, want.a);
        float dt = Time::unscaledDeltaTime();
        // Each frame covers a share of the remaining gap, so the fade slows towards its end: 0.02
        // s of a 0.1 s fade closes a fifth of it. The first look is set at once, having no earlier
        // one to fade from.
        if (instant || colors.fadeDuration <= 0 || !lookApplied_) g->tint = want;
        else g->tint = Lerp(g->tint, want, Clamp01(dt / colors.fadeDuration));
    } else if (transition == Transition::SpriteSwap) {
        g->tint = Color::White();
        if (auto* img = ComponentCast<Image>(g)) {
            // Stays default-constructed in the normal state, which replaces the sprite of the
            // state before.
            Sprite sp;
            switch (s) {
                case SelectionState::Highlighted: sp = spriteState.highlightedSprite; break;
                case SelectionState::Pressed: sp = spriteState.pressedSprite; break;
                case SelectionState::Selected: sp = spriteState.selectedSprite; break;
                case SelectionState::Disabled: sp = spriteState.disabledSprite; break;
                default: break;
            }
            img->overrideSprite = sp;
        }
    } else {
        g->tint = Color::White();
    }
    lookApplied_ = true;
}

void Selectable::Update() {
    ApplyLook(false);
    // A spring already running is finished even if pressMotion is turned off midway.
    if (!pressMotion && !springing_) return;
    // A damped spring towards the press scale while held, back to 1 after: a quick dip and a
    // small overshoot on release.
    float target = (pointerDown_ && pointerInside_ && IsInteractable() && pressMotion) ? theme::kPressScale : 1.0f;
    if (!springing_ && target == 1.0f) return;
    if (!springing_) {
        baseScale_ = transform()->localScale();
        springing_ = true;
    }
    // Long frames are capped and split into four steps of at most 1/120 s, since a spring this
    // stiff would diverge with large steps. Damping of 26 is below the critical 60 (twice the root
    // of 900), hence the overshoot.
    float dt = std::min(Time::unscaledDeltaTime(), 1.0f / 30.0f);
    constexpr float k = 900.0f, damping = 26.0f;
    for (int i = 0; i < 4; ++i) {
        float h = dt / 4;
        pressVelocity_ += (k * (target - pressScale_) - damping * pressVelocity_) * h;
        pressScale_ += pressVelocity_ * h;
    }
    // Both tests are needed: while overshooting, the scale passes through 1 at speed.
    if (target == 1.0f && std::abs(pressScale_ - 1) < 0.001f && std::abs(pressVelocity_) < 0.01f) {
        pressScale_ = 1;
        pressVelocity_ = 0;
        transform()->setLocalScale(baseScale_);
        springing_ = false;
        return;
    }
    transform()->setLocalScale(baseScale_ * Vec3(pressScale_, pressScale_, 1));
}

// The press is recorded even when not interactable, so a widget enabled while held shows as
// pressed.
void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    if (IsInteractable()) EventSystem::current().SetSelectedGameObject(gameObject());
}
void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

}  // namespace engine::ui
