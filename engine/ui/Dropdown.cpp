/*
 * Keeps a chosen index into the options and builds its popup afresh on each opening. Show makes
 * two objects: a full-screen blocker under the root canvas and, one sorting order above it, a list
 * under the dropdown with a button per option. Picking an option or pressing the blocker ends in
 * Hide, which destroys both; the list's handle doubles as the open state. Value changes go through
 * Set, which updates the caption before it tells listeners.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

void Dropdown::Set(int v, bool notify) {
    if (options.empty()) return;
    v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    // Compared after clamping: with three options and value 2, setting 9 becomes 2 again and
    // raises nothing.
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Goes back to the first option without raising onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // `options` is public and can shrink behind the value's back, so the index is checked again;
    // out of range, the caption is blanked and its image switched off.
    const OptionData* o = (value_ >= 0 && value_ < static_cast<int>(options.size())) ? &options[static_cast<size_t>(value_)] : nullptr;
    if (Text* t = captionText.get()) t->setText(o ? o->text : std::string());
    if (Image* i = captionImage.get()) {
        i->sprite = o ? o->image : Sprite{};
        i->setEnabled(o && o->image);
    }
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The blocker hangs under the root canvas, not under this object, so it would stay and go on
    // catching presses if it were not removed here.
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    auto* self = ComponentCast<RectTransform>(transform());
    if (!self) return;
    Canvas* root = nullptr;
    // No early exit: the last match, the one highest up, wins.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) root = c;
    if (!root || !root->rectTransform()) return;
    int base = root->sortingOrder + 30000;

    // A full-screen catcher under the list: a press anywhere else closes it.
    auto* blk = GameObject::CreateWith<RectTransform>("Blocker", root->rectTransform());
    blk->StretchToParent();
    auto* bc = blk->gameObject()->AddComponent<Canvas>();
    bc->overrideSorting = true;
    bc->sortingOrder = base - 1;
    auto* bi = blk->gameObject()->AddComponent<Image>();
    // The catcher should not be noticed, so it is clear and does not react visibly to a press.
    bi->setColor(Color::Clear());
    auto* bb = blk->gameObject()->AddComponent<Button>();
    bb->transition = Transition::None;
    bb->pressMotion = false;
    // The listeners hold a handle, not `this`, so a click that comes after the dropdown is gone
    // does nothing.
    Handle<Dropdown> me(this);
    bb->onClick.AddListener([me] { if (Dropdown* d = me.get()) d->Hide(); });
    blocker_ = blk->gameObject();

    const float pad = 8;
    float h = itemHeight * static_cast<float>(options.size()) + pad * 2;
    auto* list = GameObject::CreateWith<RectTransform>("Dropdown List", self);
    auto* lc = list->gameObject()->AddComponent<Canvas>();
    lc->overrideSorting = true;
    lc->sortingOrder = base;
    // Below the dropdown, or above it when the screen ends first.
    bool below = self->WorldRect().y - h * root->scaleFactor() >= 0;
    // The list hangs from the dropdown's bottom edge by its own top, or stands on the top edge by
    // its bottom. Three items of 72 make h = 232; at scale 1.5 that is 348 on screen, so a
    // dropdown whose bottom is at 300 opens upwards.
    list->setAnchors({0, below ? 0.0f : 1.0f}, {1, below ? 0.0f : 1.0f});
    list->setPivot({0.5f, below ? 1.0f : 0.0f});
    list->setSizeDelta({0, h});
    list->setAnchoredPosition({0, below ? -6.0f : 6.0f});
    auto* li = list->gameObject()->AddComponent<Image>();
    li->setColor(theme::kSurfaceRaised);
    li->shape = ShapeKind::RoundedRect;
    li->cornerRadius = theme::kSmallCornerRadius;
    li->shadow = true;
    list_ = list->gameObject();

    for (size_t i = 0; i < options.size(); ++i) {
        auto* item = GameObject::CreateWith<RectTransform>("Item " + std::to_string(i) + ": " + options[i].text, list);
        item->setAnchors({0, 1}, {1, 1});
        item->setPivot({0.5f, 1});
        item->setSizeDelta({-pad * 2, itemHeight});
        // Offsets run down from the list's top: -8, -80, -152 for items of 72, which leaves the
        // same 8 under the third.
        item->setAnchoredPosition({0, -pad - itemHeight * static_cast<float>(i)});
        auto* ii = item->gameObject()->AddComponent<Image>();
        ii->shape = ShapeKind::RoundedRect;
        ii->cornerRadius = theme::kSmallCornerRadius;
        ii->setColor(static_cast<int>(i) == value_ ? theme::kPrimary : Color::Clear());
        auto* ib = item->gameObject()->AddComponent<Button>();
        ib->pressMotion = false;
        int index = static_cast<int>(i);
        ib->onClick.AddListener([me, index] {
            if (Dropdown* d = me.get()) {
                // Closed first, so listeners to the new value find the dropdown no longer
                // expanded. Picking the current option just closes the list.
                d->Hide();
                d->setValue(index);
            }
        });
        auto* label = GameObject::CreateWith<RectTransform>("Item Label", item);
        label->StretchToParent();
        label->setOffsetMin({24, 0});
        auto* lt = label->gameObject()->AddComponent<Text>();
        lt->setText(options[i].text);
        lt->fontSize = theme::kFontBody;
        lt->alignment = TextAnchor::MiddleLeft;
        lt->setColor(theme::kText);
    }
}

void Dropdown::Hide() {
    // Does nothing when the list is not open, so OnDisable can call it at any time. Resetting the
    // handles lets Show open a new list.
    for (Handle<GameObject>* h : {&list_, &blocker_})
        if (GameObject* go = h->get()) {
            go->SetActive(false);
            engine::Destroy(go);
            h->reset();
        }
}

}  // namespace engine::ui
