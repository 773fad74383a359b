/*
 * Registers the scenes of the start module, the hall and the games in one registry, and prepares
 * runs that bypass the start scene.
 */
#include "app/Scenes.h"

#include "app/Games.h"
#include "framework/GameMgr.h"
#include "framework/StartScene.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/World.h"
#include "hall/catalogue/GameCatalogue.h"
#include "hall/screen/HallScene.h"
#include "hall/screen/UIHall.h"

namespace app {

void RegisterScenes() {
    engine::Registry r;
    StartScene::Register(r);
    MiniGamesHall::RegisterHall(r);
    auto& catalogue = MiniGamesHall::GameCatalogue::Get();
    // Must come before the catalogue's RegisterScenes, which can only pass on games already added.
    RegisterGames(catalogue);
    catalogue.RegisterScenes(r);
}

// Run also compares --scene with this, so naming "_Start" there skips PrepareDirectStart.
std::string StartScene() { return "_Start"; }

void PrepareDirectStart() {
    if (!GameMgr::Instance()) engine::World::Get().Instantiate("GameMgr");
    // Comes before CurrentLanguage is read below, so GameMgr gets the stored choice.
    MiniGamesHall::UIHall::ApplyStoredLanguage();
    // The string tables and the toolkit's texts follow, as the hall's language choice does.
    if (GameMgr* g = GameMgr::Instance()) g->ChangeLanguage(engine::l10n::CurrentLanguage());
}

}  // namespace app
