#pragma once
// A screen that fades in and out through the canvas group on its object: each frame its alpha
// moves a tenth of the way to the alpha it aims at. Showing it also asks for an interstitial
// advert; a shown screen takes the pointer at once, a hidden one lets it through.
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class CanvasGroup;
}

namespace LudraGame {

class UIScreenDisplay : public engine::Component {
public:
    float targetAlpha = 0;
    engine::Handle<engine::ui::CanvasGroup> cGroup;

    void Show();
    void Hide();
    // The group takes the pointer and is interactable / neither.
    void Activate();
    void Disable();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool aimed_ = false;  // shown or hidden before its first frame: the aim stays
};

}  // namespace LudraGame
