#pragma once
// The retained-mode window toolkit: objects in a tree under one root, components made from named
// packages, windows with show/hide and pop animations, controllers with pages, named
// transitions, picture loaders, graph holders, text fields and buttons; one header per family.
//
// Coordinates are logical pixels with the origin at the TOP-LEFT of the parent, y down (the
// toolkit's own convention; the root maps them onto the screen). Main thread only.
#include "engine/ui/toolkit/Controller.h"
#include "engine/ui/toolkit/Display.h"
#include "engine/ui/toolkit/Node.h"
#include "engine/ui/toolkit/Package.h"
#include "engine/ui/toolkit/Pane.h"
#include "engine/ui/toolkit/Root.h"
#include "engine/ui/toolkit/Window.h"
