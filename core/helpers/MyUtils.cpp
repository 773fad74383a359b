#include "core/helpers/MyUtils.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

bool MyUtils::IsClickOnUI() {
    const engine::ui::EventSystem& events = engine::ui::EventSystem::current();
    // The mouse (the desktop's pointer) and the first touch on a phone.
    if (events.IsPointerOverGameObject(-1)) return true;
    return engine::Input::touchCount() > 0 && events.IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}
