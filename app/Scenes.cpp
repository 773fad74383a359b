#include "app/Scenes.h"

#include "core/boot/StartScene.h"
#include "engine/runtime/World.h"
#include "hall/screen/HallScene.h"

namespace app {

void RegisterScenes() {
    engine::Registry r;
    StartScene::Register(r);
    MiniGamesHall::RegisterHall(r);
}

std::string StartScene() { return "_Start"; }

}  // namespace app
