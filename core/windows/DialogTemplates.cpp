/*
 * Builds the object trees of two dialogs in code. Frame makes what they share, a dimmed root with
 * its own canvas and a card, and returns the pieces the templates still need; each template then
 * adds its dialog component, hands it the texts, and attaches the pop animator and the buttons.
 * Captions and the first title are read from the language table while the tree is built.
 */
#include "core/windows/DialogTemplates.h"

#include "core/language/LanguageDefine.h"
#include "core/windows/YesNoDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Widgets.h"

namespace ui = engine::ui;
namespace theme = engine::ui::theme;

namespace {

// Positions on the card are measured from its centre, so its top edge lies at y = 220 and its foot
// at -220.
constexpr float kCardWidth = 600, kCardHeight = 440;

// Pointers into the tree that Frame has built: the parent for the buttons and the two texts the
// dialog is given.
struct Parts {
    ui::RectTransform* panel;
    ui::Text* title;
    ui::Text* message;
};

// The object must have been created with a RectTransform, as the cast below does not check it.
Parts Frame(engine::GameObject* go) {
    auto* root = static_cast<ui::RectTransform*>(go->transform());
    root->StretchToParent();
    auto* canvas = go->AddComponent<ui::Canvas>();
    canvas->overrideSorting = true;
    // Below the 500 of TipUI's canvas, so the message box shows over a dialog when both are open.
    canvas->sortingOrder = 400;
    auto* dim = go->AddComponent<ui::Image>();  // also keeps clicks from the screen below
    dim->setColor(theme::kDim);

    ui::Image* card = ui::CreatePanel("Panel", root, {kCardWidth, kCardHeight});
    card->shape = ui::ShapeKind::RoundedRect;
    card->cornerRadius = theme::kCornerRadius;
    card->shadow = true;
    auto* panel = card->rectTransform();

    ui::Image* accent = ui::CreatePanel("Accent", panel, {64, 6}, theme::kPrimary);
    accent->shape = ui::ShapeKind::Capsule;
    accent->shadow = false;
    accent->raycastTarget = false;
    // 220 - 104 = 116, just under the title, which is 80 high around y = 160 and so ends at 120.
    accent->rectTransform()->setAnchoredPosition({0, kCardHeight / 2 - 104});

    ui::Text* title = ui::CreateText("Title", panel, LanguageDefine::Get(LanguageKey::Tips), theme::kFontTitle,
                                     ui::TextAnchor::MiddleCenter, {kCardWidth - 48, 80});
    title->rectTransform()->setAnchoredPosition({0, kCardHeight / 2 - 60});
    ui::Text* message = ui::CreateText("Message", panel, "", theme::kFontBody, ui::TextAnchor::MiddleCenter,
                                       {kCardWidth - 80, 150});
    message->rectTransform()->setAnchoredPosition({0, 20});
    message->setColor(theme::kTextMuted);
    message->shadow = false;
    return {panel, title, message};
}

ui::Button* ButtonAt(ui::RectTransform* panel, const char* name, LanguageKey caption, engine::Color colour, float x,
                     float width) {
    ui::Button* b = ui::CreateButton(name, panel, LanguageDefine::Get(caption), {width, theme::kButtonHeight}, colour);
    // Half the button's height is added, so its lower edge stays 40 above the card's foot whatever
    // the theme's height.
    b->transform()->setLocalPosition({x, -kCardHeight / 2 + 40 + theme::kButtonHeight / 2, 0});
    return b;
}

}  // namespace

engine::GameObject* DialogTemplates::YesNo() {
    engine::GameObject* go = engine::GameObject::CreateWith<ui::RectTransform>("YesNoDialog")->gameObject();
    Parts p = Frame(go);
    auto* d = go->AddComponent<YesNoDialog>();
    d->title = p.title;
    d->message = p.message;
    Dialog::AddPopAnimator(d, p.panel);
    // The click listeners hold a handle, so a click that arrives after the dialog is gone does
    // nothing.
    engine::Handle<YesNoDialog> self(d);
    // The centres come to -131 and 131: each button reaches from 6 to 256 on its side, which
    // leaves the gap of 12 in the middle and 44 to the card's edge.
    const float half = 250, gap = 12;
    ButtonAt(p.panel, "ButtonNo", LanguageKey::Cancel, theme::kSurfaceRaised, -(half + gap) / 2, half)
        ->onClick.AddListener([self] {
            if (self) self->OnNoClick();
        });
    ButtonAt(p.panel, "ButtonYes", LanguageKey::Confirm, theme::kPrimary, (half + gap) / 2, half)
        ->onClick.AddListener([self] {
            if (self) self->OnYesClick();
        });
    return go;
}

engine::GameObject* DialogTemplates::Message() {
    engine::GameObject* go = engine::GameObject::CreateWith<ui::RectTransform>("MessageDialog")->gameObject();
    Parts p = Frame(go);
    auto* d = go->AddComponent<Dialog>();
    d->title = p.title;
    d->message = p.message;
    Dialog::AddPopAnimator(d, p.panel);
    engine::Handle<Dialog> self(d);
    ButtonAt(p.panel, "ButtonOk", LanguageKey::Confirm, theme::kPrimary, 0, 440)->onClick.AddListener([self] {
        if (!self) return;
        self->PlayButton();
        self->Close();
    });
    return go;
}
