#pragma once
// Where the grid games (2048 and minesweeper) meets the app: its entry in the hall's game catalogue (its items and scenes,
// its hall card, its hooks). app/Games.cpp calls Register once at start-up.
namespace MiniGamesHall {
class GameCatalogue;
}

namespace Grid {

void Register(MiniGamesHall::GameCatalogue& catalogue);

}  // namespace Grid
