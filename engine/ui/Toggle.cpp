/*
 * Keeps an on/off state, its graphic and its group in step. Clicks and setters funnel into Set,
 * which asks the group before switching off and has it switch the others off after switching on.
 * The group writes its members' state directly, so its own changes bypass Set's refusal.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"

namespace engine::ui {

void Toggle::setGroup(ToggleGroup* g) {
    if (group_.get() == g) return;
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = g;
    if (g) {
        g->Register(this);
        // A toggle that joins while on wins: members already on go off and their listeners hear
        // false.
        if (isOn_) g->NotifyOn(this, true);
    }
}

void Toggle::Set(bool v, bool notify) {
    if (v == isOn_) return;
    ToggleGroup* g = group_.get();
    // The last toggle on in a group that does not allow all off stays on.
    if (!v && g && !g->allowSwitchOff && g->isActiveAndEnabled()) {
        // This toggle still counts as on here, so only a different active one permits switching
        // off.
        bool other = false;
        for (Toggle* t : g->ActiveToggles()) other = other || t != this;
        if (!other) return;
    }
    isOn_ = v;
    ShowGraphic();
    // With A on, switching B on sends A's false before B's true; B's state is already set when
    // either listener runs.
    if (v && g) g->NotifyOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* gr = graphic.get()) gr->setEnabled(isOn_);
}

void Toggle::Update() {
    Selectable::Update();
    if (Graphic* gr = graphic.get(); gr && gr->enabled() != isOn_) gr->setEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Handles whose toggle is gone are dropped in the same pass.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [t](const Handle<Toggle>& h) { return !h || h.get() == t; }),
                   toggles_.end());
}

void ToggleGroup::NotifyOn(Toggle* on, bool notify) {
    // Iterates a copy because a listener may change the membership; each handle is resolved only
    // when reached.
    for (auto& h : std::vector<Handle<Toggle>>(toggles_)) {
        Toggle* t = h.get();
        if (!t || t == on || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (Toggle* t = h.get(); t && t->isOn_) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (auto& h : std::vector<Handle<Toggle>>(toggles_)) {
        Toggle* t = h.get();
        if (!t || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::Start() {
    // A group that must have one on keeps the first that is on, or switches the first on.
    if (allowSwitchOff) return;
    auto on = ActiveToggles();
    // Registration order decides: with B and C on, in that order, B stays and C goes off.
    if (on.size() > 1) NotifyOn(on.front(), true);
}

}  // namespace engine::ui
