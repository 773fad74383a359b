#pragma once
// Where the star-popping game meets the app: its entry in the hall's game catalogue (its items and scenes,
// its hall card, its hooks). app/Games.cpp calls Register once at start-up.
namespace MiniGamesHall {
class GameCatalogue;
}

namespace MiniGamesStar {

void Register(MiniGamesHall::GameCatalogue& catalogue);

}  // namespace MiniGamesStar
