/*
 * Supplies the builders for the start scene and for the objects created by template name, and
 * Register hands them to the engine's registry. Building "_Start" sets up the camera and the mark,
 * creates the "GameMgr" object through its template unless an instance exists, and adds GotoHall
 * last, whose script moves on to the hall. Register therefore has to run before the scene is
 * built, since BuildStart looks up "GameMgr" by that name.
 */
#include "core/StartScene.h"

#include "core/GameMgr.h"
#include "core/GotoHall.h"
#include "core/ScreenFader.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "sdk/SDKManager.h"

namespace {

constexpr engine::Color kBackground = engine::Color::Rgb(0x161A2B);

engine::GameObject* BuildRoot() {
    auto* root = engine::GameObject::Create("GameMgr");
    root->AddComponent<GameMgr>();
    engine::GameObject::Create("ScreenFader", root->transform())->AddComponent<ScreenFader>();
    return root;
}

engine::GameObject* BuildEventHub() { return engine::GameObject::Create("EventMgr"); }

// The children are in place before the QuitGamePanel component is added, so it starts on a
// complete panel.
engine::GameObject* BuildQuitPanel() {
    auto* panel = engine::GameObject::Create("QuitGamePanel");
    auto* bg = engine::GameObject::Create("BG", panel->transform());
    engine::GameObject::Create("Back", bg->transform());
    engine::GameObject::Create("Quit", bg->transform());
    engine::GameObject::Create("Text", bg->transform());
    panel->AddComponent<QuitGamePanel>();
    return panel;
}

// The box's mark: four rounded tiles in the games' accent colours on the dark background.
void BuildMark() {
    auto* mark = engine::GameObject::Create("Mark");
    const engine::Color colours[4] = {engine::Color::Rgb(0x3D7BFF), engine::Color::Rgb(0xFFD34D),
                                      engine::Color::Rgb(0x2FC27A), engine::Color::Rgb(0xFF5A64)};
    const float s = 0.9f, gap = 0.18f;
    for (int i = 0; i < 4; ++i) {
        auto* tile = engine::GameObject::Create("Tile" + std::to_string(i), mark->transform());
        // Tile centres are 0.9 + 0.18 = 1.08 apart, so each sits 0.54 from the middle, and the
        // whole mark is raised by 0.6. Tile 0 lands at (-0.54, 1.14), top left, and tile 3 at
        // (0.54, 0.06), bottom right.
        float x = (i % 2 == 0 ? -1.0f : 1.0f) * (s + gap) * 0.5f;
        float y = (i < 2 ? 1.0f : -1.0f) * (s + gap) * 0.5f + 0.6f;
        tile->transform()->setLocalPosition({x, y, 0});
        auto* shadow = engine::GameObject::Create("Shadow", tile->transform());
        // The shadow peeks out 0.06 below its tile. The small z offset puts it farther from the
        // camera at z = -10, in agreement with its lower sorting order.
        shadow->transform()->setLocalPosition({0, -0.06f, 0.01f});
        auto* sr = shadow->AddComponent<engine::render::ShapeRenderer>();
        sr->style.kind = engine::render::ShapeKind::RoundedRect;
        sr->style.cornerRadius = 0.2f;
        sr->style.softness = 0.08f;
        sr->size = {s, s};
        sr->setColor(engine::Color(0, 0, 0, 0.35f));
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
    // An instance left from an earlier visit to this scene is kept, so no second manager is made.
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
