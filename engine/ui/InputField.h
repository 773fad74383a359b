#pragma once
// A one-line text entry. A press focuses it; typed text is appended (filtered by the content
// type, cut at the character limit), Backspace removes the last character, Return or Escape
// ends the edit.
#include <string>

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class InputField : public Selectable {
public:
    InputField() { pressMotion = false; }
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

    Handle<Text> textComponent;
    Handle<Graphic> placeholder;  // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;       // 0: none
    bool readOnly = false;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void Update() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnDisable() override;

private:
    std::string Filter(const std::string& in) const;
    void Show();
    std::string text_;
    bool focused_ = false;
};

// Number of code points in a UTF-8 text.
size_t Utf8Length(const std::string& s);

}  // namespace engine::ui
