#pragma once
// Where the ball-and-shapes game meets the app: its entry in the hall's game catalogue (its items and scenes,
// its hall card, its hooks). app/Games.cpp calls Register once at start-up.
namespace MiniGamesHall {
class GameCatalogue;
}

namespace MiniGamesBall {

void Register(MiniGamesHall::GameCatalogue& catalogue);

}  // namespace MiniGamesBall
