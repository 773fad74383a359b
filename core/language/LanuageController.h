#pragma once
// The language dropdown of the settings panel: option 0 Chinese, option 1 English. A change sets
// the message table's language, stores the choice under "Language" and asks the settings panel
// to refresh.
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Dropdown;
class Text;
}  // namespace engine::ui

class LanuageController : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Dropdown_OnValueChanged(int value);

private:
    engine::Handle<engine::ui::Dropdown> dropdown_;
    engine::Handle<engine::ui::Text> textLanguage_;
    int listener_ = 0;
};
