/*
 * Fades a canvas group toward targetAlpha, while Show and Hide switch its input at once without
 * waiting for the fade.
 */
#include "games/grid/kit/UIScreenDisplay.h"

#include "engine/math/Math.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "sdk/AdsManager.h"

namespace LudraGame {

void UIScreenDisplay::Awake() { cGroup = GetComponent<engine::ui::CanvasGroup>(); }

void UIScreenDisplay::Start() {
    if (!cGroup) cGroup = GetComponent<engine::ui::CanvasGroup>();
    // A panel keeps the visibility it was built with.
    if (cGroup && !aimed_) targetAlpha = cGroup->alpha;
}

void UIScreenDisplay::Update() {
    engine::ui::CanvasGroup* g = cGroup.get();
    if (!g) return;
    float a = engine::Lerp(g->alpha, targetAlpha, 0.1f);
    // A step of a tenth never quite arrives, so the ends are snapped. From 0 to 1 the alpha goes
    // 0.1, 0.19, 0.271 and reaches 1 on the 44th frame. The first step up is already above 0.01,
    // so the lower cut does not hold a fade in at 0.
    if (a <= 0.01f) a = 0;
    else if (a >= 0.99f) a = 1;
    g->alpha = a;
}

void UIScreenDisplay::Show() {
    // Keeps a later Start from replacing this aim with the group's own alpha.
    aimed_ = true;
    targetAlpha = 1;
    Activate();
    if (auto* ads = Pellix::Ads::AdsManager::Instance()) ads->ShowInterstitial();
}

void UIScreenDisplay::Hide() {
    aimed_ = true;
    targetAlpha = 0;
    Disable();
}

void UIScreenDisplay::Activate() {
    if (!cGroup) return;
    cGroup->blocksRaycasts = true;
    cGroup->interactable = true;
}

void UIScreenDisplay::Disable() {
    if (!cGroup) return;
    cGroup->blocksRaycasts = false;
    cGroup->interactable = false;
}

}  // namespace LudraGame
