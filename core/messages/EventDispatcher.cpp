#include "core/messages/EventDispatcher.h"

EventController& EventDispatcher::Controller() {
    // Never torn down: listeners held by objects that outlive static destruction may still leave.
    static EventController* controller = new EventController();
    return *controller;
}
