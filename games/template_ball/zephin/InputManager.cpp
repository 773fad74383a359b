#include "games/template_ball/zephin/InputManager.h"

#include "engine/input/Input.h"
#include "games/template_ball/utils/CameraTools.h"

namespace Brevan::Zephin {

void InputManager::ResetStatics() {
    OnSwipeStarted.RemoveAllListeners();
    OnSwipe.RemoveAllListeners();
    OnSwipeEnded.RemoveAllListeners();
}

void InputManager::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        startPosition = ::Brevan::Utils::CameraTools::PointerWorld();
        OnSwipeStarted.Invoke(startPosition);
    } else if (engine::Input::GetMouseButton(0)) {
        OnSwipe.Invoke(startPosition - ::Brevan::Utils::CameraTools::PointerWorld());
    } else if (engine::Input::GetMouseButtonUp(0)) {
        OnSwipeEnded.Invoke(startPosition - ::Brevan::Utils::CameraTools::PointerWorld());
    }
}

}  // namespace Brevan::Zephin
