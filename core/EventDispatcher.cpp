/*
 * Holds the one process-wide EventController, built on the first call.
 */
#include "core/EventDispatcher.h"

EventController& EventDispatcher::Controller() {
    static EventController controller;
    return controller;
}
