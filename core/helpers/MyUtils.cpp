#include "core/helpers/MyUtils.h"

#include "engine/host/Host.h"
#include "engine/ui/EventSystem.h"

bool MyUtils::IsClickOnUI() {
    if (!engine::host::Current().available()) return false;
    return engine::ui::EventSystem::current().IsPointerOverGameObject(0);
}
