#pragma once
// Where the knife-throwing game meets the app: its entry in the hall's game catalogue (its items and scenes,
// its hall card, its hooks). app/Games.cpp calls Register once at start-up.
namespace MiniGamesHall {
class GameCatalogue;
}

namespace Knife {

void Register(MiniGamesHall::GameCatalogue& catalogue);

}  // namespace Knife
