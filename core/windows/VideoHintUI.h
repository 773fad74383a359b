#pragma once
// A hint panel offering a video; its return button closes it.
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Text;
class Button;
}  // namespace engine::ui

class VideoHintUI : public engine::Component {
public:
    engine::Handle<engine::ui::Text> centText;
    engine::Handle<engine::ui::Text> playText;
    engine::Handle<engine::ui::Text> ReturnText;
    engine::Handle<engine::ui::Button> btnReturn;

    void Awake() override;
};
