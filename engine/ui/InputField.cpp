/*
 * Keeps the entered text in text_ and mirrors it into the text component and the placeholder. Text
 * set by code and typed text both pass through Filter, which applies the content type and the
 * limit. Selecting the field starts an edit; deselecting or disabling it, losing interactability,
 * or Return and Escape end it through DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
namespace {

// Splits UTF-8 text into code point strings, dropping control characters.
std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xE2 starts a 3-byte code point. One cut off at the end
        // of the text is dropped.
        size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (i + n > s.size()) break;
        if (n > 1 || c >= 0x20) out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string InputField::Filter(const std::string& in) const {
    std::string out;
    // Counting starts from the text already there: with a limit of 5 and "abc" entered, "xyz"
    // yields "xy".
    size_t count = Utf8Length(text_);
    bool hasDot = text_.find('.') != std::string::npos;
    for (const std::string& cp : CodePoints(in)) {
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        // A multi-byte code point becomes 0, which the digit and letter tests refuse.
        char c = cp.size() == 1 ? cp[0] : 0;
        bool first = text_.empty() && out.empty();
        switch (contentType) {
            case ContentType::IntegerNumber:
                if (!(std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && first))) continue;
                break;
            case ContentType::DecimalNumber:
                if (c == '.' && !hasDot) { hasDot = true; break; }
                if (!(std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && first))) continue;
                break;
            case ContentType::Alphanumeric:
                if (!std::isalnum(static_cast<unsigned char>(c))) continue;
                break;
            default:
                break;
        }
        out += cp;
        ++count;
    }
    return out;
}

void InputField::SetTextWithoutNotify(const std::string& t) {
    // Emptied first, because Filter measures the limit, the dot and the leading minus against
    // text_.
    text_.clear();
    text_ = Filter(t);
    Show();
}

void InputField::setText(const std::string& t) {
    std::string before = text_;
    SetTextWithoutNotify(t);
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (Text* tc = textComponent.get()) {
        if (contentType == ContentType::Password) tc->setText(std::string(Utf8Length(text_), '*'));
        else tc->setText(text_);
    }
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || readOnly) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a second call for the same edit raises nothing.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (Graphic* p = placeholder.get(); p && p->enabled() != text_.empty()) p->setEnabled(text_.empty());
    if (!focused_) return;
    if (!IsInteractable()) { DeactivateInputField(); return; }
    std::string before = text_;
    if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
        // Steps back over continuation bytes to the lead byte, so a two-byte letter goes as a
        // whole.
        size_t i = text_.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
        text_.erase(i);
    }
    const std::string& typed = Input::inputString();
    if (!typed.empty()) text_ += Filter(typed);
    if (text_ != before) {
        Show();
        onValueChanged.Invoke(text_);
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) {
        // Clearing the selection can already end the edit through OnDeselect. The call below then
        // does nothing, but it still ends an edit that was started without selecting the field.
        if (EventSystem::current().currentSelectedGameObject() == gameObject())
            EventSystem::current().SetSelectedGameObject(nullptr);
        DeactivateInputField();
    }
}

}  // namespace engine::ui
