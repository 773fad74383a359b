#pragma once
// A bar that shows an amount: the fill of its child picture "FillImage" and the text of its child
// label "FillText", each frame.
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace LudraGame {

class UIFillBarControl : public engine::Component {
public:
    bool showLabel = true;  // not read
    std::string label;
    float fillAmount = 0;
    engine::Handle<engine::ui::Image> fillImage;
    engine::Handle<engine::ui::Text> fillText;  // the last "FillText" among the children

    void Awake() override;
    void Update() override;
};

}  // namespace LudraGame
