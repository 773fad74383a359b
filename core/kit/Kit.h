#pragma once
// The screen-building kit on top of engine/ui, for the hall, the framework's windows and every
// game, so that all screens share one look (engine/ui/Theme.h holds the palette and sizes; no
// screen declares a colour of the palette again) and one motion (the tween library's easing).
//
//   namespace theme = engine::ui::theme;
//   auto* card = Kit::Panel(root, "Card", {640, 620});                 // rounded card, shadow
//   Kit::Label(card->transform(), "TextTitle", "设置", theme::kFontTitle, {400, 70});
//   Kit::Place(Kit::CloseButton(card->transform(), "ButtonClose"), {284, 280});
//   auto* play = Kit::PillButton(card->transform(), "ButtonPlay", "Play", {420, 100});
//   Kit::LabelAt(hud, "TextScore", "0", theme::kFontTitle, {0.5f, 1}, {0, -48}, {360, 64});   // top centre
//   Kit::PopOnShow::Add(root, card);   // the card pops in, the layer fades in, on every show
//   Kit::PopIn(button->transform(), 0.86f, 0.35f).SetDelay(0.03f * i);
//
// Everything made here is a plain engine/ui object: change it further as any widget.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"

namespace Kit {

using engine::Color;
using engine::Vec2;
namespace ui = engine::ui;
namespace theme = engine::ui::theme;

// ---- layout
// An empty rectangle of that size, centred in its parent.
ui::RectTransform* Rect(engine::Transform* parent, const std::string& name, Vec2 size = {100, 100});
// A rectangle anchored at one point of its parent, its pivot there too unless given.
ui::RectTransform* At(engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos,
                      Vec2 pivot = {-1, -1});
// A rectangle filling its parent less the insets: (left, bottom) and (right, top).
ui::RectTransform* Fill(engine::Transform* parent, const std::string& name, Vec2 min = {0, 0}, Vec2 max = {0, 0});
// Moves a widget to an anchored position; returns it.
ui::RectTransform* Place(ui::RectTransform* rt, Vec2 at);
template <class W>
W* Place(W* widget, Vec2 at) {
    Place(static_cast<ui::RectTransform*>(widget->transform()), at);
    return widget;
}

// ---- shapes and texts
// A crisp shape on an object that has none yet; takes no taps unless made a button.
ui::Image* Shape(engine::GameObject* go, Color colour, ui::ShapeKind kind, float radius = 0, bool shadow = false);
// A new child of that size carrying a shape.
ui::Image* Shape(engine::Transform* parent, const std::string& name, Vec2 size, Color colour, ui::ShapeKind kind,
                 float radius = 0);
// A label that takes no taps.
ui::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int size, Vec2 box,
                ui::TextAnchor align = ui::TextAnchor::MiddleCenter, Color colour = theme::kText);
// A label anchored at one point of its parent and moved `pos` from there; its pivot stays at its
// centre, so `pos` places the label's middle.
ui::Text* LabelAt(engine::Transform* parent, const std::string& name, const std::string& text, int size, Vec2 anchor,
                  Vec2 pos, Vec2 box, Color colour = theme::kText,
                  ui::TextAnchor align = ui::TextAnchor::MiddleCenter);
// A new child of that size carrying a shape, centred at `pos`.
ui::Image* ShapeAt(engine::Transform* parent, const std::string& name, Vec2 size, Vec2 pos, Color colour,
                   ui::ShapeKind kind);
// A count on a round badge of `diameter` centred at `centre`: the badge grows to the left, its
// right end in place, as far as the count's digits need (a count is never cut); the count's label
// is the child `countName`.
ui::Text* CountBadge(engine::Transform* parent, const std::string& name, const std::string& countName, Vec2 centre,
                     float diameter, Color colour, int fontSize);
// A rounded card with the soft drop shadow, in the surface colour unless given.
ui::Image* Panel(engine::Transform* parent, const std::string& name, Vec2 size, Color colour = theme::kSurface);

// ---- buttons
// A fully rounded button with its caption in the child "Text".
ui::Button* PillButton(engine::Transform* parent, const std::string& name, const std::string& caption, Vec2 size,
                       Color colour = theme::kPrimary, int fontSize = theme::kFontBody);
// A pill button placed at `pos`.
ui::Button* PillAt(engine::Transform* parent, const std::string& name, const std::string& caption, Vec2 size, Vec2 pos,
                   Color colour = theme::kPrimary, int fontSize = theme::kFontBody);
// The caption of a button made here (its child "Text"), or null.
ui::Text* Caption(ui::Button* button);
// A round button with a drawn cross (children "Cross"), raised surface colour, centred at `at`.
ui::Button* CloseButton(engine::Transform* parent, const std::string& name, Vec2 at = {0, 0}, float size = 72,
                        Color cross = theme::kText);

// A round control (ui::Button or ui::Toggle) of that diameter centred `pos` from one point of its
// parent, on a disc that takes the taps; its symbol is drawn by the caller as children.
template <class W>
W* RoundControl(engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos, float size = 88,
                Color disc = Color(0, 0, 0, 0.3f)) {
    auto* rt = At(parent, name, anchor, {size, size}, pos, {0.5f, 0.5f});
    ui::Image* bg = Shape(rt->gameObject(), disc, ui::ShapeKind::Circle);
    bg->raycastTarget = true;
    auto* w = rt->gameObject()->template AddComponent<W>();
    w->targetGraphic = bg;
    return w;
}

// Where the speaker's parts sit on the switch: the body's and the cone's centres, and the sound
// waves' diameters and centre (x, from the switch's centre).
struct Speaker {
    float bodyX = -16, coneX = -6, waveX = 4;
    std::vector<float> waves{22, 38};
};
// The round sound switch "ToggleSound" with a drawn speaker and its sound waves; while on (muted)
// the red bar "Muted" crosses it.
ui::Toggle* SpeakerToggle(engine::Transform* parent, Vec2 anchor, Vec2 pos, Color disc = Color(0, 0, 0, 0.3f),
                          const Speaker& look = {});

// ---- motion
// Scales `t` from `from` up to 1 with a small overshoot (back ease). Tied to `link` when given.
engine::tween::Tween PopIn(engine::Transform* t, float from = 0.86f, float duration = 0.22f,
                           const engine::Component* link = nullptr);
// Scales `t` down to 0, accelerating (quadratic ease-in).
engine::tween::Tween PopOut(engine::Transform* t, float duration = 0.15f, const engine::Component* link = nullptr);

// A pop-up layer appears: its card pops in while the layer's canvas group (when it has one)
// fades in from clear. Tied to the layer.
void PopLayerIn(engine::Component* layer, engine::Transform* card, float from = 0.86f, float duration = 0.22f,
                float fade = 0.15f);

// On every show of its object: the card pops in and the object's canvas group (when it has one)
// fades in. What a pop-up layer with a dim background and a card wants. With `carriesSiblings`
// the layer's other children sit on the card without being its children (panels whose
// controllers find them by a path from the layer): they grow and move with the card, about its
// centre, and are back where they were when it ends; the card ends at its full size.
class PopOnShow : public engine::Component {
public:
    engine::Handle<engine::GameObject> card;
    float from = 0.86f, duration = 0.22f, fade = 0.15f;
    bool carriesSiblings = false;
    // Off: the card pops in, and the layer's canvas group is left to whatever fades it (a fading
    // screen of its own).
    bool fadesLayer = true;
    static PopOnShow* Add(engine::Transform* layer, engine::Component* card, bool carriesSiblings = false);
    void OnEnable() override;

private:
    void PopWithSiblings(engine::Transform* card);
    engine::tween::Tween carry_;
};

}  // namespace Kit
