/*
 * Builds ready-made UI controls out of rect transforms, images and texts. A control starts with
 * CreateRect for its root, adds its behaviour component there, hangs the parts below with Shape,
 * Stretched and CreateText, then hands the behaviour pointers to the parts it drives. Parts are
 * created back to front, since the UI's walk takes an object's graphics before its children's and
 * siblings in order. Decorations laid over a control give up raycastTarget, so that the graphic
 * behind them takes the hit.
 */
#include "engine/ui/Widgets.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Mask.h"

namespace engine::ui {

// The size goes in as a sizeDelta, so it is the true size only while the anchors of an axis
// coincide; after StretchToParent it no longer holds.
RectTransform* CreateRect(const std::string& name, Transform* parent, Vec2 size) {
    auto* rt = GameObject::CreateWith<RectTransform>(name, parent);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition({0, 0});
    return rt;
}

namespace {
// A radius of 0 or less gives a plain rectangle. Callers that want a circle or polygon pass 0 and
// set the shape on the returned image.
Image* Shape(RectTransform* rt, Color color, float radius, bool shadow) {
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->setColor(color);
    img->shape = radius > 0 ? ShapeKind::RoundedRect : ShapeKind::Rect;
    img->cornerRadius = radius;
    img->shadow = shadow;
    return img;
}

// The inset is taken from both sides of each axis: {25, 0} in a 300 by 50 parent leaves 250 by 50.
// The offsets count from the anchors, so the stretching comes first.
RectTransform* Stretched(const std::string& name, Transform* parent, Vec2 inset = {0, 0}) {
    auto* rt = GameObject::CreateWith<RectTransform>(name, parent);
    rt->StretchToParent();
    rt->setOffsetMin(inset);
    rt->setOffsetMax(-inset);
    return rt;
}
}  // namespace

Image* CreatePanel(const std::string& name, Transform* parent, Vec2 size, Color color) {
    return Shape(CreateRect(name, parent, size), color, theme::kCornerRadius, true);
}

Text* CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize, TextAnchor alignment, Vec2 size) {
    auto* t = CreateRect(name, parent, size)->gameObject()->AddComponent<Text>();
    t->setText(text);
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->setColor(theme::kText);
    t->shadow = true;
    return t;
}

Button* CreateButton(const std::string& name, Transform* parent, const std::string& label, Vec2 size, Color color) {
    auto* rt = CreateRect(name, parent, size);
    // The radius stops at half the height, where the ends become half circles: a button 40 high
    // gets at most 20.
    Shape(rt, color, size.y * 0.5f < theme::kCornerRadius ? size.y * 0.5f : theme::kCornerRadius, true);
    auto* b = rt->gameObject()->AddComponent<Button>();
    Text* t = CreateText("Text", rt, label, theme::kFontBody);
    t->rectTransform()->StretchToParent();
    t->raycastTarget = false;
    return b;
}

Toggle* CreateToggle(const std::string& name, Transform* parent, const std::string& label, Vec2 size) {
    auto* rt = CreateRect(name, parent, size);
    auto* tg = rt->gameObject()->AddComponent<Toggle>();
    tg->pressMotion = false;
    auto* box = GameObject::CreateWith<RectTransform>("Background", rt);
    // Anchors and pivot share the left edge's middle, so the box stays flush left and centred at
    // whatever height.
    box->setAnchors({0, 0.5f}, {0, 0.5f});
    box->setPivot({0, 0.5f});
    box->setSizeDelta({size.y * 0.8f, size.y * 0.8f});
    box->setAnchoredPosition({0, 0});
    Image* bg = Shape(box, theme::kSurfaceRaised, theme::kSmallCornerRadius, true);
    tg->targetGraphic = bg;
    auto* check = GameObject::CreateWith<RectTransform>("Checkmark", box);
    check->StretchToParent();
    check->setOffsetMin({8, 8});
    check->setOffsetMax({-8, -8});
    Image* mark = Shape(check, theme::kSuccess, theme::kSmallCornerRadius - 4, false);
    mark->raycastTarget = false;
    tg->graphic = mark;
    // The mark starts hidden, the look of a toggle that is off.
    mark->setEnabled(false);
    Text* t = CreateText("Label", rt, label, theme::kFontBody, TextAnchor::MiddleLeft);
    t->rectTransform()->StretchToParent();
    // The label starts past the box: at height 50 the box is 40 wide, so the text begins at 40
    // plus the spacing.
    t->rectTransform()->setOffsetMin({size.y * 0.8f + theme::kSpacing, 0});
    return tg;
}

Slider* CreateSlider(const std::string& name, Transform* parent, Vec2 size) {
    auto* rt = CreateRect(name, parent, size);
    auto* s = rt->gameObject()->AddComponent<Slider>();
    float track = size.y * 0.4f;
    // Centres the track in the height: at 50 the track is 20, with 15 left above and below.
    auto* bg = Stretched("Background", rt, {0, (size.y - track) * 0.5f});
    Shape(bg, theme::kSurfaceRaised, track * 0.5f, false);
    auto* area = Stretched("Fill Area", rt, {0, (size.y - track) * 0.5f});
    auto* fill = Stretched("Fill", area);
    Shape(fill, theme::kPrimary, track * 0.5f, false)->raycastTarget = false;
    // Half a handle is kept free at each end, so the knob, as wide as the slider is high, stays
    // inside when centred on either end of this area. At 300 by 50 its centre runs from 25 to 275.
    auto* handleArea = Stretched("Handle Slide Area", rt, {size.y * 0.5f, 0});
    auto* handle = GameObject::CreateWith<RectTransform>("Handle", handleArea);
    handle->setSizeDelta({size.y, 0});
    Image* knob = Shape(handle, theme::kText, 0, true);
    knob->shape = ShapeKind::Circle;
    s->fillRect = fill;
    s->handleRect = handle;
    s->targetGraphic = knob;
    s->setValue(0);
    return s;
}

Dropdown* CreateDropdown(const std::string& name, Transform* parent, const std::vector<std::string>& options, Vec2 size) {
    auto* rt = CreateRect(name, parent, size);
    Shape(rt, theme::kSurfaceRaised, theme::kSmallCornerRadius, true);
    auto* dd = rt->gameObject()->AddComponent<Dropdown>();
    dd->itemHeight = size.y * 0.9f;
    Text* caption = CreateText("Label", rt, "", theme::kFontBody, TextAnchor::MiddleLeft);
    caption->rectTransform()->StretchToParent();
    caption->rectTransform()->setOffsetMin({24, 0});
    // Keeps a square at the right end free for the arrow, which is anchored half a height in from
    // that edge.
    caption->rectTransform()->setOffsetMax({-size.y, 0});
    caption->raycastTarget = false;
    auto* arrow = GameObject::CreateWith<RectTransform>("Arrow", rt);
    arrow->setAnchors({1, 0.5f}, {1, 0.5f});
    arrow->setSizeDelta({size.y * 0.3f, size.y * 0.3f});
    arrow->setAnchoredPosition({-size.y * 0.5f, 0});
    arrow->setLocalEulerAngles({0, 0, 180});  // a triangle pointing down
    Image* tri = Shape(arrow, theme::kTextMuted, 0, false);
    tri->shape = ShapeKind::Polygon;
    tri->sides = 3;
    tri->raycastTarget = false;
    // The caption is handed over before the options, so the dropdown already has it when they
    // arrive.
    dd->captionText = caption;
    dd->AddOptions(options);
    return dd;
}

InputField* CreateInputField(const std::string& name, Transform* parent, const std::string& placeholder, Vec2 size) {
    auto* rt = CreateRect(name, parent, size);
    Shape(rt, theme::kSurfaceRaised, theme::kSmallCornerRadius, false);
    auto* f = rt->gameObject()->AddComponent<InputField>();
    Text* ph = CreateText("Placeholder", rt, placeholder, theme::kFontBody, TextAnchor::MiddleLeft);
    ph->rectTransform()->StretchToParent();
    ph->rectTransform()->setOffsetMin({24, 0});
    ph->setColor(theme::kTextMuted);
    ph->shadow = false;
    ph->raycastTarget = false;
    Text* t = CreateText("Text", rt, "", theme::kFontBody, TextAnchor::MiddleLeft);
    t->rectTransform()->StretchToParent();
    t->rectTransform()->setOffsetMin({24, 0});
    // Typed text stays on one line instead of wrapping at the field's width.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    t->raycastTarget = false;
    f->textComponent = t;
    f->placeholder = ph;
    return f;
}

ScrollRect* CreateScrollView(const std::string& name, Transform* parent, Vec2 size, Vec2 contentSize) {
    auto* rt = CreateRect(name, parent, size);
    Shape(rt, theme::kSurface, theme::kCornerRadius, true);
    auto* sr = rt->gameObject()->AddComponent<ScrollRect>();
    auto* viewport = Stretched("Viewport", rt, {8, 8});
    // The viewport's image is gathered as not visible but can still be hit, so the gaps between
    // the content's items also take the pointer.
    viewport->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    viewport->gameObject()->AddComponent<Image>();
    auto* content = GameObject::CreateWith<RectTransform>("Content", viewport);
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    // The content's anchors span the viewport's width, so x holds only the difference from it, 16
    // being the two insets of 8. A view 400 wide has a viewport of 384; content of 600 gives 216,
    // and 384 + 216 = 600. The height is taken as it is, and the pivot at the top makes the
    // content grow downwards.
    content->setSizeDelta({contentSize.x - (size.x - 16), contentSize.y});
    content->setAnchoredPosition({0, 0});
    sr->viewport = viewport;
    sr->content = content;
    return sr;
}

}  // namespace engine::ui
