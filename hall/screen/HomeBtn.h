#pragma once
// The home button of the game scenes: back to the hall through the fader.
#include "engine/runtime/Component.h"

namespace engine {
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

class HomeBtn : public engine::Component {
public:
    // Does nothing when the scene was started on its own (no scene switch).
    void OnBtnHomeClick();
    void Awake() override;

    // A round home button in the hall's look, named "HomeBtn", under `parent` (a canvas object).
    static engine::ui::Button* Create(engine::Transform* parent, float size = 96);
};
