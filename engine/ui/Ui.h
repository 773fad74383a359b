#pragma once
// The UI service: each frame, after input, canvases are fitted to the screen, layouts rebuilt
// and pointers routed (EventSystem); at draw time the canvases are painted into the
// screen-space draw list. Also installs the `click` locator and the label reader of the scene
// dump. Idempotent.
namespace engine::ui {
void Init();
// Fits every root canvas to the screen and rebuilds layouts now (the service does it each frame).
void Refresh();
}
