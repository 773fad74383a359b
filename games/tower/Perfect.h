#pragma once
// The "perfect" popup over a snapped block: shows the streak, sounds once, and is gone after
// its lifetime.
#include <cstdint>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::render {
class TextRenderer;
}

namespace MiniGames::Tower {

class Perfect : public engine::Component {
public:
    float delay = 1;  // seconds
    engine::Handle<engine::render::TextRenderer> _labelText;

    void Awake() override;
    void Start() override;
    void Update() override;
    // The streak of perfect placements.
    void SetText(int32_t index);
};

}  // namespace MiniGames::Tower
