#include "app/Scenes.h"

#include "app/Games.h"
#include "core/boot/StartScene.h"
#include "engine/runtime/World.h"
#include "hall/catalogue/GameCatalogue.h"
#include "hall/screen/HallScene.h"

namespace app {

void RegisterScenes() {
    engine::Registry r;
    StartScene::Register(r);
    MiniGamesHall::RegisterHall(r);
    auto& catalogue = MiniGamesHall::GameCatalogue::Get();
    RegisterGames(catalogue);
    catalogue.RegisterScenes(r);
}

std::string StartScene() { return "_Start"; }

}  // namespace app
