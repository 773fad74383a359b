/*
 * Builds interface pieces in code and animates how they appear. The small builders create a rect,
 * shape or label under a parent and return it, and the larger ones, such as the badge, buttons and
 * speaker toggle, are composed from them. Decorations and captions are made deaf to the pointer,
 * so a press reaches the control beneath. The pop functions scale a card, optionally fading its
 * layer; PopOnShow runs them whenever its layer is enabled, and can carry the card's siblings
 * along in a single tween.
 */
#include "core/kit/Kit.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Widgets.h"

namespace Kit {

ui::RectTransform* Rect(engine::Transform* parent, const std::string& name, Vec2 size) {
    return ui::CreateRect(name, parent, size);
}

ui::RectTransform* At(engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos, Vec2 pivot) {
    auto* rt = engine::GameObject::CreateWith<ui::RectTransform>(name, parent);
    rt->setAnchors(anchor, anchor);
    // A negative pivot.x means "use the anchor as the pivot": anchor {1, 0} then puts the rect's
    // own bottom right corner at pos, counted from the parent's bottom right corner.
    rt->setPivot(pivot.x < 0 ? anchor : pivot);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return rt;
}

ui::RectTransform* Fill(engine::Transform* parent, const std::string& name, Vec2 min, Vec2 max) {
    auto* rt = engine::GameObject::CreateWith<ui::RectTransform>(name, parent);
    rt->StretchToParent();
    rt->setOffsetMin(min);
    // Both arguments are insets, so the upper one is negated: max {30, 40} leaves 30 free on the
    // right and 40 at the top.
    rt->setOffsetMax({-max.x, -max.y});
    return rt;
}

// Hands rt back so that creating and placing can be written as one expression.
ui::RectTransform* Place(ui::RectTransform* rt, Vec2 at) {
    rt->setAnchoredPosition(at);
    return rt;
}

// Leaves raycastTarget as the new image has it, which lets the button builders use this shape as
// their pressable face; the overload below switches it off for decoration.
ui::Image* Shape(engine::GameObject* go, Color colour, ui::ShapeKind kind, float radius, bool shadow) {
    auto* img = go->AddComponent<ui::Image>();
    img->setColor(colour);
    img->shape = kind;
    img->cornerRadius = radius;
    img->shadow = shadow;
    return img;
}

ui::Image* Shape(engine::Transform* parent, const std::string& name, Vec2 size, Color colour, ui::ShapeKind kind,
                 float radius) {
    ui::Image* img = Shape(ui::CreateRect(name, parent, size)->gameObject(), colour, kind, radius);
    img->raycastTarget = false;
    return img;
}

ui::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int size, Vec2 box,
                ui::TextAnchor align, Color colour) {
    ui::Text* t = ui::CreateText(name, parent, text, size, align, box);
    t->setColor(colour);
    // Keeps the text from catching presses meant for the button it lies on.
    t->raycastTarget = false;
    return t;
}

ui::Text* LabelAt(engine::Transform* parent, const std::string& name, const std::string& text, int size, Vec2 anchor,
                  Vec2 pos, Vec2 box, Color colour, ui::TextAnchor align) {
    ui::Text* t = Label(parent, name, text, size, box, align, colour);
    // Anchors go in before the position, which is counted from them.
    t->rectTransform()->setAnchors(anchor, anchor);
    Place(t->rectTransform(), pos);
    return t;
}

ui::Image* ShapeAt(engine::Transform* parent, const std::string& name, Vec2 size, Vec2 pos, Color colour,
                   ui::ShapeKind kind) {
    ui::Image* img = Shape(parent, name, size, colour, kind);
    Place(img->rectTransform(), pos);
    return img;
}

ui::Text* CountBadge(engine::Transform* parent, const std::string& name, const std::string& countName, Vec2 centre,
                     float diameter, Color colour, int fontSize) {
    // The pivot sits on the right edge, so that edge stays fixed and the badge grows to the left.
    // With centre.x 100 and diameter 40 the edge is at 120, and the round badge spans 80 to 120.
    ui::RectTransform* rt = At(parent, name, {0.5f, 0.5f}, {diameter, diameter}, {centre.x + diameter / 2, centre.y}, {1, 0.5f});
    Shape(rt->gameObject(), colour, ui::ShapeKind::Capsule, 0, true)->raycastTarget = false;
    // The starting "0" is also the sample digit measured for the side padding, so it has to be set
    // before that step. A digit 20 wide in a badge of 40 gives 10 on each side, and two such
    // digits make the badge 60 wide.
    ui::Text* count = Label(rt, countName, "0", fontSize, {diameter, diameter});
    // One digit leaves the badge round; each more widens it by the digit's width.
    const float side = std::max(2.0f, (diameter - count->preferredWidth()) / 2);
    auto* row = rt->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
    row->padding = {side, side, 0, 0};
    // Lets the row size the label to its text; otherwise the label would keep the full diameter as
    // its width.
    row->childControlWidth = true;
    row->childAlignment = ui::TextAnchor::MiddleCenter;
    // Only the width follows the content; the height stays at the diameter.
    rt->gameObject()->AddComponent<ui::ContentSizeFitter>()->horizontalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    return count;
}

ui::Image* Panel(engine::Transform* parent, const std::string& name, Vec2 size, Color colour) {
    return ui::CreatePanel(name, parent, size, colour);
}

ui::Button* PillButton(engine::Transform* parent, const std::string& name, const std::string& caption, Vec2 size,
                       Color colour, int fontSize) {
    auto* rt = ui::CreateRect(name, parent, size);
    // A corner radius of half the height turns the short ends into half circles.
    Shape(rt->gameObject(), colour, ui::ShapeKind::RoundedRect, size.y * 0.5f, true);
    auto* button = rt->gameObject()->AddComponent<ui::Button>();
    // Caption finds the label by this child name, so the two must change together.
    ui::Text* text = Label(rt, "Text", caption, fontSize, size);
    text->rectTransform()->StretchToParent();
    return button;
}

ui::Button* PillAt(engine::Transform* parent, const std::string& name, const std::string& caption, Vec2 size, Vec2 pos,
                   Color colour, int fontSize) {
    return Place(PillButton(parent, name, caption, size, colour, fontSize), pos);
}

// Null when the button has no direct "Text" child or that child carries no text; the button itself
// must not be null.
ui::Text* Caption(ui::Button* button) {
    engine::Transform* t = button->transform()->Find("Text");
    return t ? t->gameObject()->GetComponent<ui::Text>() : nullptr;
}

ui::Button* CloseButton(engine::Transform* parent, const std::string& name, Vec2 at, float size, Color cross) {
    auto* rt = Place(ui::CreateRect(name, parent, {size, size}), at);
    Shape(rt->gameObject(), theme::kSurfaceRaised, ui::ShapeKind::Circle, 0, true);
    auto* button = rt->gameObject()->AddComponent<ui::Button>();
    // Two bars turned opposite ways form the cross; for size 80 each is 40 long and 6 thick.
    for (float angle : {45.0f, -45.0f}) {
        ui::Image* bar = Shape(rt, "Cross", {size * 0.5f, 6}, cross, ui::ShapeKind::Capsule);
        bar->transform()->setLocalEulerAngles({0, 0, angle});
    }
    return button;
}

ui::Toggle* SpeakerToggle(engine::Transform* parent, Vec2 anchor, Vec2 pos, Color disc, const Speaker& look) {
    auto* toggle = RoundControl<ui::Toggle>(parent, "ToggleSound", anchor, pos, 88, disc);
    engine::Transform* rt = toggle->transform();
    ShapeAt(rt, "Body", {14, 20}, {look.bodyX, 0}, theme::kText, ui::ShapeKind::Rect);
    ui::Image* cone = ShapeAt(rt, "Cone", {34, 34}, {look.coneX, 0}, theme::kText, ui::ShapeKind::Polygon);
    cone->sides = 3;
    cone->transform()->setLocalEulerAngles({0, 0, 90});
    for (float r : look.waves) {
        // Each entry of look.waves is a ring's diameter, not its radius, and all rings share one
        // centre, so they come out concentric.
        ui::Image* wave = ShapeAt(rt, "Wave", {r, r}, {look.waveX, 0}, theme::kText, ui::ShapeKind::Ring);
        wave->outline = 4;
        wave->type = ui::ImageType::Filled;
        wave->fillMethod = ui::FillMethod::Radial360;
        wave->fillOrigin = 1;
        wave->setFillAmount(0.25f);
        wave->fillClockwise = false;
        // A quarter fill covers 90 degrees counterclockwise from the fill origin; turning it back
        // by 45 centres the arc on that origin's direction.
        wave->transform()->setLocalEulerAngles({0, 0, -45});
    }
    ui::Image* bar = ShapeAt(rt, "Muted", {64, 8}, {0, 0}, theme::kDanger, ui::ShapeKind::Capsule);
    bar->transform()->setLocalEulerAngles({0, 0, 45});
    // The slash is hidden at first, so a new control shows a plain speaker until the toggle drives
    // it as its graphic.
    bar->setEnabled(false);
    toggle->graphic = bar;
    return toggle;
}

engine::tween::Tween PopIn(engine::Transform* t, float from, float duration, const engine::Component* link) {
    // The small scale is set at once, so no frame shows the full size before the tween's first
    // step. The end scale is 1 whatever t had before, and OutBack overshoots it briefly before
    // settling. Without a link the tween is tied to no component.
    t->setLocalScale({from, from, 1});
    auto tw = engine::tween::ScaleTo(t, 1.0f, duration).SetEase(engine::tween::Ease::OutBack);
    if (link) tw.SetLink(link);
    return tw;
}

// Shrinks from the current scale and leaves t active at scale 0, so a caller that shows it again
// must bring the scale back, as PopIn does.
engine::tween::Tween PopOut(engine::Transform* t, float duration, const engine::Component* link) {
    auto tw = engine::tween::ScaleTo(t, 0.0f, duration).SetEase(engine::tween::Ease::InQuad);
    if (link) tw.SetLink(link);
    return tw;
}

PopOnShow* PopOnShow::Add(engine::Transform* layer, engine::Component* card, bool carriesSiblings) {
    auto* p = layer->gameObject()->AddComponent<PopOnShow>();
    // A null card is accepted; OnEnable then has at most the layer's fade to play.
    p->card = card ? card->gameObject() : nullptr;
    p->carriesSiblings = carriesSiblings;
    return p;
}

// Either half may be missing: a null card skips the scaling, and a layer without a CanvasGroup
// skips the fade. Both tweens are linked to the layer, which must not be null.
void PopLayerIn(engine::Component* layer, engine::Transform* card, float from, float duration, float fade) {
    if (card) PopIn(card, from, duration, layer);
    if (auto* group = layer->GetComponent<ui::CanvasGroup>()) {
        group->alpha = 0;
        engine::tween::FadeTo(group, 1, fade, layer);
    }
}

void PopOnShow::OnEnable() {
    engine::GameObject* c = card.get();
    if (carriesSiblings && c) {
        // The card is withheld here because PopWithSiblings scales it; passing it would set two
        // tweens on the same scale.
        if (fadesLayer) PopLayerIn(this, nullptr, from, duration, fade);
        PopWithSiblings(c->transform());
    } else if (fadesLayer) {
        PopLayerIn(this, c ? c->transform() : nullptr, from, duration, fade);
    } else if (c) {
        PopIn(c->transform(), from, duration, this);
    }
}

// One tween moves the card and its siblings, so that they keep together in every frame.
void PopOnShow::PopWithSiblings(engine::Transform* cardTransform) {
    carry_.Kill();  // a pop still running puts everything back first
    struct Rider {
        // A handle, because an object may be destroyed while the tween runs; it is then skipped.
        engine::Handle<engine::GameObject> object;
        engine::Vec3 at, scale;
    };
    // Shared ownership, since the tween's callbacks use the list after this function has returned.
    auto riders = std::make_shared<std::vector<Rider>>();
    // Rest states are read only after the kill above, or a half-grown layout would be recorded as
    // final. The card's rest scale is taken as 1, not read, because an earlier PopOut can have
    // left it at 0; siblings keep their own.
    for (engine::Transform* t : transform()->children())
        riders->push_back({t->gameObject(), t->localPosition(), t == cardTransform ? engine::Vec3(1) : t->localScale()});
    const engine::Vec3 centre = cardTransform->localPosition();
    // At scale s each one stands where scaling the whole layer about the card's centre puts it.
    auto place = [riders, centre](float s) {
        for (const Rider& r : *riders)
            if (engine::GameObject* go = r.object.get()) {
                go->transform()->setLocalScale({r.scale.x * s, r.scale.y * s, r.scale.z});
                // With the card at y 100 and a sibling at 300, s = 0.5 puts the sibling at 200.
                // The card's own offset from the centre is 0, so it stays in place and only grows.
                go->transform()->setLocalPosition(
                    {centre.x + (r.at.x - centre.x) * s, centre.y + (r.at.y - centre.y) * s, r.at.z});
            }
    };
    // Lives on the heap because the tween reads and writes it through both callbacks long after
    // this call ends.
    auto value = std::make_shared<float>(from);
    // Applied at once, so the layer is not seen at full size before the first step.
    place(from);
    carry_ = engine::tween::To([value] { return *value; },
                               [value, place](float s) {
                                   *value = s;
                                   place(s);
                               },
                               1.0f, duration)
                 .SetEase(engine::tween::Ease::OutBack)
                 .SetLink(this)
                 .OnKill([riders] {
                     // Writes back the recorded states rather than the last step's result, so a
                     // pop cut short leaves nothing half scaled or displaced, and the next one
                     // reads true rest positions.
                     for (const Rider& r : *riders)
                         if (engine::GameObject* go = r.object.get()) {
                             go->transform()->setLocalScale(r.scale);
                             go->transform()->setLocalPosition(r.at);
                         }
                 });
}

}  // namespace Kit
