#pragma once
// The main camera's background glides toward one colour of a list; NextColor moves to the next.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::render {
class Camera;
}

namespace LudraGame {

class BackgroundColors : public engine::Component {
public:
    std::vector<engine::Color> backgroundColors;
    int32_t currentColor = 0;
    float timeForChange = 1;
    float percent = 0, currentTime = 0;
    engine::Handle<engine::render::Camera> _camera;

    void NextColor();

    void Start() override;
    void Update() override;
};

}  // namespace LudraGame
