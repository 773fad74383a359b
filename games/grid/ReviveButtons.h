#pragma once
// The hall's revive buttons on 2048's lost-game panel (hall/playagain/ReviveButtons.h): what
// they do comes from the game's catalogue entry "2048".
#include "hall/playagain/ReviveButtons.h"

class Game2048_ButtonRelive : public MiniGamesHall::ReliveButton {
public:
    Game2048_ButtonRelive() { game = "2048"; }
};

class Game2048_ButtonFreeRevive : public MiniGamesHall::FreeReviveButton {
public:
    Game2048_ButtonFreeRevive() { game = "2048"; }
};
