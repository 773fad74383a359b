/*
 * Turns the primary pointer into three static events that other components subscribe to; whether a
 * press is a swipe is settled on its first frame and held in swiping_ until release.
 */
#include "games/template_ball/zephin/InputManager.h"

#include "core/helpers/MyUtils.h"
#include "engine/input/Input.h"
#include "games/template_ball/utils/CameraTools.h"

namespace Brevan::Zephin {

void InputManager::ResetStatics() {
    OnSwipeStarted.RemoveAllListeners();
    OnSwipe.RemoveAllListeners();
    OnSwipeEnded.RemoveAllListeners();
}

void InputManager::Update() {
    // A canceled press also reads as let go in its frame: it must not fire along its last pull.
    if (engine::Input::GetPointerCanceled(0)) {
        // Listeners still get their end event, and the zero pull has no length to fire along.
        if (swiping_) OnSwipeEnded.Invoke({0, 0, 0});
        swiping_ = false;
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        swiping_ = !MyUtils::IsClickOnUI();
        if (!swiping_) return;
        startPosition = ::Brevan::Utils::CameraTools::PointerWorld();
        OnSwipeStarted.Invoke(startPosition);
    } else if (engine::Input::GetMouseButton(0)) {
        // Start minus pointer: dragging from (0, 0) to (0, -2) gives (0, 2), straight up.
        if (swiping_) OnSwipe.Invoke(startPosition - ::Brevan::Utils::CameraTools::PointerWorld());
    } else if (engine::Input::GetMouseButtonUp(0)) {
        if (swiping_) OnSwipeEnded.Invoke(startPosition - ::Brevan::Utils::CameraTools::PointerWorld());
        swiping_ = false;
    }
}

}  // namespace Brevan::Zephin
