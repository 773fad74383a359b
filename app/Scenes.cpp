#include "app/Scenes.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace app {

void RegisterScenes() {
    engine::Registry r;
    // Until the framework lands, the start scene is an empty stand-in.
    r.Scene("_Start", [] { engine::GameObject::Create("Main Camera"); });
}

std::string StartScene() { return "_Start"; }

}  // namespace app
