#pragma once
// A choice among options: the caption shows the chosen option; a click opens the list of
// options above everything else (a press outside closes it); picking one sets the value.
// Every change of the value raises onValueChanged, whether a player or code made it.
#include <string>
#include <vector>

#include "engine/ui/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        Sprite image;
    };

    std::vector<OptionData> options;
    Handle<Text> captionText;
    Handle<Image> captionImage;
    Event<int> onValueChanged;
    float itemHeight = 72;

    int value() const { return value_; }
    // Clamped to the options; ignored while there are none.
    void setValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }

    void Start() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData&) override;

private:
    void Set(int v, bool notify);
    int value_ = 0;
    Handle<GameObject> list_, blocker_;
};

}  // namespace engine::ui
