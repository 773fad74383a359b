#pragma once
// A small panel of four game buttons and a "more" button that hides the panel, uncovering the
// whole hall.
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Button;
}

class MainUI : public engine::Component {
public:
    engine::Handle<engine::ui::Button> buttonJump, buttonSnake, buttonGame2048, buttonTower, buttonMore;
    void Awake() override;
};
