#include "app/Scenes.h"

#include "core/StartScene.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace app {

void RegisterScenes() {
    engine::Registry r;
    StartScene::Register(r);
    // STAND-IN until the hall lands: an empty "Hall" so the start-up hand-over has somewhere to go.
    if (!engine::World::Get().HasScene("Hall")) {
        r.Scene("Hall", [] {
            auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::render::Camera>();
            cam->backgroundColor = engine::Color::Rgb(0x161A2B);
        });
    }
}

std::string StartScene() { return "_Start"; }

}  // namespace app
