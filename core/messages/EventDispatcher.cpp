#include "core/messages/EventDispatcher.h"

EventController& EventDispatcher::Controller() {
    static EventController controller;
    return controller;
}
