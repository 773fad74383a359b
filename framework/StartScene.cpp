/*
 * Builds the start scene and three object templates in code, as functions handed to the registry
 * under string names. Loading "_Start" sets up the camera and the tile mark, then instantiates the
 * root only when no GameMgr instance exists, and last adds the GotoHall object. The scene reaches
 * BuildRoot through the name "GameMgr" rather than by a direct call, so the template and the scene
 * have to be registered together. The event hub and the quit panel take no part in building the
 * scene.
 */
#include "framework/StartScene.h"

#include "framework/GameMgr.h"
#include "framework/GotoHall.h"
#include "core/scenes/ScreenFader.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "sdk/SDKManager.h"

namespace {

constexpr engine::Color kBackground = engine::Color::Rgb(0x161A2B);

// GameMgr is attached before the fader child is created, so code that runs on attachment cannot
// count on finding the fader. As a child, the fader lives and dies with the root.
engine::GameObject* BuildRoot() {
    auto* root = engine::GameObject::Create("GameMgr");
    root->AddComponent<GameMgr>();
    engine::GameObject::Create("ScreenFader", root->transform())->AddComponent<ScreenFader>();
    return root;
}

// The object is named "EventMgr" although its template path ends in "EventHub", so a search by
// object name needs the former.
engine::GameObject* BuildEventHub() { return engine::GameObject::Create("EventMgr"); }

// The quit confirmation: a dimmed full-screen button (a tap outside closes it) over a card
// with the question, a back and a quit button.
engine::GameObject* BuildQuitPanel() {
    namespace ui = engine::ui;
    namespace theme = engine::ui::theme;
    auto* root = engine::GameObject::CreateWith<ui::RectTransform>("QuitGamePanel");
    root->StretchToParent();
    auto* canvas = root->gameObject()->AddComponent<ui::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 900;
    root->gameObject()->AddComponent<ui::Image>()->setColor(theme::kDim);
    root->gameObject()->AddComponent<ui::Button>()->pressMotion = false;
    auto* bg = engine::GameObject::CreateWith<ui::RectTransform>("BG", root);
    bg->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    bg->setSizeDelta({560, 340});
    auto* card = bg->gameObject()->AddComponent<ui::Image>();
    card->shape = ui::ShapeKind::RoundedRect;
    card->cornerRadius = theme::kCornerRadius;
    card->shadow = true;
    card->setColor(theme::kSurface);
    auto* text = engine::GameObject::CreateWith<ui::RectTransform>("Text", bg);
    text->StretchToParent();
    // The bottom inset leaves room for the buttons: they start 36 above the card's edge and are
    // kButtonHeight tall, so an inset of kButtonHeight + 56 keeps 20 units clear above them.
    text->setOffsetMin({32, theme::kButtonHeight + 56});
    text->setOffsetMax({-32, -32});
    auto* label = text->gameObject()->AddComponent<ui::Text>();
    label->setText("确定要退出游戏吗？");
    label->fontSize = theme::kFontBody;
    label->alignment = ui::TextAnchor::MiddleCenter;
    label->shadow = true;
    label->raycastTarget = false;
    // Anchor and pivot both sit at the bottom centre, so x is the button's middle and 36 the
    // height of its lower edge. With width 230, centres at -125 and 125 span -240 to -10 and 10 to
    // 240: a gap of 20, and 40 left at each side of the 560-wide card.
    auto button = [&](const char* name, const char* caption, engine::Color colour, float x) {
        auto* rt = engine::GameObject::CreateWith<ui::RectTransform>(name, bg);
        rt->setAnchors({0.5f, 0}, {0.5f, 0});
        rt->setPivot({0.5f, 0});
        rt->setSizeDelta({230, theme::kButtonHeight});
        rt->setAnchoredPosition({x, 36});
        auto* img = rt->gameObject()->AddComponent<ui::Image>();
        img->shape = ui::ShapeKind::RoundedRect;
        img->cornerRadius = theme::kButtonHeight * 0.5f;
        img->shadow = true;
        img->setColor(colour);
        rt->gameObject()->AddComponent<ui::Button>();
        auto* cap = engine::GameObject::CreateWith<ui::RectTransform>("Text", rt);
        cap->StretchToParent();
        auto* t = cap->gameObject()->AddComponent<ui::Text>();
        t->setText(caption);
        t->fontSize = theme::kFontBody;
        t->alignment = ui::TextAnchor::MiddleCenter;
        // The caption covers the whole button, so it must not be a raycast target itself.
        t->raycastTarget = false;
    };
    button("Back", "返回", theme::kSurfaceRaised, -125);
    button("Quit", "退出", theme::kDanger, 125);
    root->gameObject()->AddComponent<QuitGamePanel>();
    return root->gameObject();
}

// The box's mark: four rounded tiles in the games' accent colours on the dark background.
void BuildMark() {
    auto* mark = engine::GameObject::Create("Mark");
    const engine::Color colours[4] = {engine::Color::Rgb(0x3D7BFF), engine::Color::Rgb(0xFFD34D),
                                      engine::Color::Rgb(0x2FC27A), engine::Color::Rgb(0xFF5A64)};
    const float s = 0.9f, gap = 0.18f;
    for (int i = 0; i < 4; ++i) {
        auto* tile = engine::GameObject::Create("Tile" + std::to_string(i), mark->transform());
        // Neighbouring centres are s + gap = 1.08 apart, so x is -0.54 or 0.54. Tiles 0 and 1 form
        // the upper row at y = 1.14, tiles 2 and 3 the lower at 0.06, which centres the mark on y
        // = 0.6.
        float x = (i % 2 == 0 ? -1.0f : 1.0f) * (s + gap) * 0.5f;
        float y = (i < 2 ? 1.0f : -1.0f) * (s + gap) * 0.5f + 0.6f;
        tile->transform()->setLocalPosition({x, y, 0});
        auto* shadow = engine::GameObject::Create("Shadow", tile->transform());
        shadow->transform()->setLocalPosition({0, -0.06f, 0.01f});
        auto* sr = shadow->AddComponent<engine::render::ShapeRenderer>();
        sr->style.kind = engine::render::ShapeKind::RoundedRect;
        sr->style.cornerRadius = 0.2f;
        sr->style.softness = 0.08f;
        sr->size = {s, s};
        sr->setColor(engine::Color(0, 0, 0, 0.35f));
        // The shadow is a child of its tile, so it needs the lower sorting order to stay behind
        // it.
        sr->sortingOrder = 0;
        auto* r = tile->AddComponent<engine::render::ShapeRenderer>();
        r->style.kind = engine::render::ShapeKind::RoundedRect;
        r->style.cornerRadius = 0.2f;
        r->size = {s, s};
        r->setColor(colours[i]);
        r->sortingOrder = 1;
    }
}

void BuildStart() {
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::render::Camera>();
    cam->transform()->setLocalPosition({0, 0, -10});
    cam->backgroundColor = kBackground;
    cam->orthographicSize = 6.4f;
    BuildMark();
    // A root that is still alive is kept when the scene loads again; a second one would duplicate
    // the manager and its fader.
    if (!GameMgr::Instance()) engine::World::Get().Instantiate("GameMgr");
    engine::GameObject::Create("GotoHall")->AddComponent<GotoHall>();
}

}  // namespace

void StartScene::Register(engine::Registry& r) {
    r.Template("GameMgr", BuildRoot);
    r.Template("GameMgr/EventHub", BuildEventHub);
    r.Template("SDK/QuitGamePanel", BuildQuitPanel);
    r.Scene("_Start", BuildStart);
}
