#pragma once
// Where the snake arena game meets the app: its entry in the hall's game catalogue (its items and scenes,
// its hall card, its hooks). app/Games.cpp calls Register once at start-up.
namespace MiniGamesHall {
class GameCatalogue;
}

namespace Brevan::Kesmiro {

void Register(MiniGamesHall::GameCatalogue& catalogue);

}  // namespace Brevan::Kesmiro
