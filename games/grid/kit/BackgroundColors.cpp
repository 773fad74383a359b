/*
 * Blends the main camera's background toward the chosen list colour each frame, by a share that
 * grows with the time since the last change.
 */
#include "games/grid/kit/BackgroundColors.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"

namespace LudraGame {

void BackgroundColors::Start() {
    currentTime = 0;
    _camera = engine::render::Camera::main();
}

void BackgroundColors::Update() {
    currentTime += engine::Time::deltaTime();
    percent = timeForChange > 0 ? std::min(1.0f, currentTime / timeForChange) : 1.0f;
    engine::render::Camera* cam = _camera.get();
    if (!cam || backgroundColors.empty()) return;
    // currentColor is a public field, so it is held inside the list: 7 with three colours reads
    // index 2.
    const size_t i = static_cast<size_t>(std::clamp<int32_t>(currentColor, 0, static_cast<int32_t>(backgroundColors.size()) - 1));
    // The blend starts from the camera's present colour, not a stored one, so it closes in faster
    // than linearly and lands exactly once percent is 1.
    cam->backgroundColor = engine::Lerp(cam->backgroundColor, backgroundColors[i], percent);
}

void BackgroundColors::NextColor() {
    currentTime = 0;
    if (backgroundColors.empty()) return;
    currentColor = (currentColor + 1) % static_cast<int32_t>(backgroundColors.size());
}

}  // namespace LudraGame
