#pragma once
namespace MiniGamesHall {
class GameCatalogue;
}

namespace app {

// Adds every game's entry to the catalogue, one line per game (app/Games.cpp).
void RegisterGames(MiniGamesHall::GameCatalogue& catalogue);

}  // namespace app
