/*
 * Shows queued messages one after another. ShowMessage appends to queue_, and ShowOldestToast
 * takes the front entry unless isShowing_ says that one is on screen; Show fades it in and invokes
 * Hide after the entry's time, Hide fades it out and invokes CompleteHiding, and that frees the
 * flag and asks for the next entry. Between messages the children are switched off, while the
 * toast's own object is left as it is.
 */
#include "core/kit/Kit.h"
#include "core/windows/Toast.h"

#include "core/timers/Timer.h"
#include "engine/runtime/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

namespace ui = engine::ui;
namespace theme = engine::ui::theme;

engine::GameObject* Toast::Build(engine::Transform* parent) {
    auto* root = engine::GameObject::CreateWith<ui::RectTransform>("Toast", parent);
    root->StretchToParent();
    root->gameObject()->AddComponent<ui::CanvasGroup>()->blocksRaycasts = false;
    auto* bg = engine::GameObject::CreateWith<ui::RectTransform>("Background", root);
    bg->setAnchors({0.5f, 0.22f}, {0.5f, 0.22f});
    // A starting width; SetMessage fits it to each text.
    bg->setSizeDelta({300, 72});
    auto* pill = bg->gameObject()->AddComponent<ui::Image>();
    pill->shape = ui::ShapeKind::Capsule;
    pill->shadow = true;
    pill->setColor(engine::Color(0.09f, 0.10f, 0.17f, 0.92f));
    pill->raycastTarget = false;
    auto* msg = engine::GameObject::CreateWith<ui::RectTransform>("Message", bg);
    msg->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    msg->setSizeDelta({640, 72});
    auto* text = msg->gameObject()->AddComponent<ui::Text>();
    text->fontSize = theme::kFontBody;
    text->alignment = ui::TextAnchor::MiddleCenter;
    // A line wider than the label's 640 runs on past its edges instead of wrapping, so the pill
    // can be sized for a single line.
    text->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
    text->shadow = true;
    text->raycastTarget = false;
    auto* toast = root->gameObject()->AddComponent<Toast>();
    // Set after AddComponent, by when Awake may have run. Awake therefore does not use them and
    // goes through the children, which exist by then.
    toast->backgroundTransform = bg;
    toast->messageTransform = msg;
    return root->gameObject();
}

void Toast::Awake() {
    instance_ = this;
    // Invoke finds its methods by name, so these strings must match the ones in Show and Hide.
    RegisterMethod("Hide", [this] { Hide(); });
    RegisterMethod("CompleteHiding", [this] { CompleteHiding(); });
    SetEnabled(false);
}

void Toast::OnDestroy() {
    // Another toast may have taken over the instance since; only the toast still named there
    // clears it.
    if (instance_.get() == this) instance_ = {};
}

void Toast::ShowMessage(const std::string& msg, float time) {
    queue_.push_back({msg, time});
    ShowOldestToast();
}

void Toast::ShowOldestToast() {
    if (queue_.empty() || isShowing_) return;
    // Copied out before the pop, which destroys the queue's own entry.
    AToast next = queue_.front();
    queue_.pop_front();
    Show(next);
}

void Toast::Show(const AToast& toast) {
    SetMessage(toast.msg);
    SetEnabled(true);
    SetShow(true);
    Invoke("Hide", toast.time);
    isShowing_ = true;
}

void Toast::SetMessage(const std::string& msg) {
    ui::Text* text = messageTransform ? messageTransform->gameObject()->GetComponent<ui::Text>() : nullptr;
    if (text) text->setText(msg);
    // The label measures itself in the next frame; the pill then fits around it.
    engine::Handle<Toast> self(this);
    Timer::Schedule(this, 0, [self] {
        if (!self || !self->backgroundTransform || !self->messageTransform) return;
        ui::Text* t = self->messageTransform->gameObject()->GetComponent<ui::Text>();
        if (!t) return;
        // Axis 0 is the width. The extra 30 leaves 15 at either end: a text 200 wide gets a pill
        // of 230.
        self->backgroundTransform->SetSizeWithCurrentAnchors(0, t->preferredWidth() + 30);
    });
}

void Toast::SetShow(bool show) {
    show_ = show;
    // The "show" flag's two clips: a quick rise into view and a slower fade that the one-second
    // hide covers.
    auto* group = GetComponent<ui::CanvasGroup>();
    if (!group) return;
    engine::tween::FadeTo(group, show ? 1.0f : 0.0f, show ? 0.2f : 0.6f, this);
    if (show && backgroundTransform) Kit::PopIn(backgroundTransform.get(), 0.9f, 0.2f, this);
}

void Toast::Hide() {
    SetShow(false);
    // isShowing_ stays set during this second, so a message sent meanwhile waits in the queue.
    Invoke("CompleteHiding", 1);
}

void Toast::CompleteHiding() {
    SetEnabled(false);
    // Cleared before the next call, which would otherwise return without showing anything.
    isShowing_ = false;
    ShowOldestToast();
}

void Toast::SetEnabled(bool enabled) {
    for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(enabled);
}
