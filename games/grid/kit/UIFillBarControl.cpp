/*
 * Finds the bar's picture and label by child name on Awake, then copies fillAmount and label into
 * them every frame, so callers only set the fields.
 */
#include "games/grid/kit/UIFillBarControl.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudraGame {

void UIFillBarControl::Awake() {
    for (auto* image : gameObject()->GetComponentsInChildren<engine::ui::Image>(true))
        if (image->gameObject()->name == "FillImage") {
            fillImage = image;
            // The first match wins here, while the label loop runs on and keeps its last match.
            break;
        }
    for (auto* text : gameObject()->GetComponentsInChildren<engine::ui::Text>(true))
        if (text->gameObject()->name == "FillText") fillText = text;
}

void UIFillBarControl::Update() {
    if (fillImage) fillImage->setFillAmount(fillAmount);
    if (fillText) fillText->setText(label);
}

}  // namespace LudraGame
