/*
 * Keeps a dropdown, the label beside it and two static values of ReliveData in step. Awake finds
 * the widgets and subscribes, Start pushes the stored index into the dropdown, and a reported
 * change runs Dropdown_OnValueChanged. Awake has to run first, since Start and OnDestroy both
 * depend on the dropdown_ it sets.
 */
#include "core/language/LanuageController.h"

#include "core/helpers/DebugUtil.h"
#include "core/messages/EventDispatcher.h"
#include "core/helpers/MethodExtension.h"
#include "core/data/ReliveData.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

namespace {
// The stored "Language" texts: what the dropdown shows. Vietnamese is stored too, or the choice
// would be lost at the next start.
const char* LanguageName(int value) {
    switch (value) {
        case 0: return "中文";
        case 1: return "English";
        case 2: return "Tiếng Việt";
        default: return nullptr;
    }
}
}  // namespace

void LanuageController::Awake() {
    dropdown_ = GetComponent<engine::ui::Dropdown>();
    textLanguage_ = MethodExtension::GetComponentByPath<engine::ui::Text>(this, "TextLanguage");
    if (!dropdown_) {
        DebugUtil::Error("LanuageController: no dropdown on " + name());
        return;
    }
    // The callback holds a handle instead of the bare pointer, so a change reported after the
    // controller is gone does nothing.
    engine::Handle<LanuageController> self(this);
    listener_ = dropdown_->onValueChanged.AddListener([self](int v) {
        if (self) self->Dropdown_OnValueChanged(v);
    });
}

void LanuageController::OnDestroy() {
    if (dropdown_) dropdown_->onValueChanged.RemoveListener(listener_);
}

void LanuageController::Start() {
    if (!dropdown_) return;
    dropdown_->setValue(ReliveData::lanuageValue);  // a different value reports a change
    // Setting an equal value reports no change, so the label is filled here as well.
    if (const char* label = LanguageName(dropdown_->value()); label && textLanguage_) textLanguage_->setText(label);
}

void LanuageController::Dropdown_OnValueChanged(int value) {
    ReliveData::lanuageValue = value;
    // An index without a name leaves label and languageStr at their last text, which is then
    // stored.
    if (const char* label = LanguageName(value)) {
        if (textLanguage_) textLanguage_->setText(label);
        ReliveData::languageStr = label;
    }
    engine::Prefs::SetString("Language", ReliveData::languageStr);
    EventDispatcher::TriggerEvent(GameCore::EMessageType::UpdateSettingUI);
}
