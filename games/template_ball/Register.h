#pragma once
// Where the template ball games (the ball-and-bricks game; the turret ball game has no hall item) meets the app: its entry in the hall's game catalogue (its items and scenes,
// its hall card, its hooks). app/Games.cpp calls Register once at start-up.
namespace MiniGamesHall {
class GameCatalogue;
}

namespace Brevan::Zephin {

void Register(MiniGamesHall::GameCatalogue& catalogue);

}  // namespace Brevan::Zephin
