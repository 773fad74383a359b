#pragma once
// Base of the widgets a player presses: interactable flag, the normal / highlighted / pressed /
// disabled look (colour tint of the target graphic or a sprite swap) and the press-down,
// spring-back motion.
#include "engine/runtime/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

enum class Transition { None, ColorTint, SpriteSwap };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1);
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
    Color selectedColor = Color(0.96f, 0.96f, 0.96f, 1);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    float colorMultiplier = 1;
    float fadeDuration = theme::kTintFade;
};

struct SpriteState {
    Sprite highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    // Its own flag and every canvas group above it.
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    // The graphic the look applies to; the graphic on the same object when not set.
    Handle<Graphic> targetGraphic;
    // Press down and spring back on press and release.
    bool pressMotion = true;

    SelectionState currentState() const;
    bool isPointerDown() const { return pointerDown_; }
    bool isPointerInside() const { return pointerInside_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnSelect() override { selected_ = true; }
    void OnDeselect() override { selected_ = false; }

    // The scale factor of the press motion now (1 at rest).
    float pressScale() const { return pressScale_; }

protected:
    // Applies the look at once (no fade), e.g. after building.
    void ApplyLook(bool instant);

private:
    bool interactable_ = true;
    bool pointerDown_ = false, pointerInside_ = false, selected_ = false;
    float pressScale_ = 1, pressVelocity_ = 0;
    bool springing_ = false;
    Vec3 baseScale_{1, 1, 1};
    bool lookApplied_ = false;
    mutable GroupStateMemo groups_;  // the canvas groups above it
};

}  // namespace engine::ui
