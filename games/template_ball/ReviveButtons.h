#pragma once
// The hall's revive buttons on the ball-and-bricks game's lost-game panel (hall/playagain/ReviveButtons.h): what
// they do comes from the game's catalogue entry "moru".
#include "hall/playagain/ReviveButtons.h"

class BallMoru_ButtonRelive : public MiniGamesHall::ReliveButton {
public:
    BallMoru_ButtonRelive() { game = "moru"; }
};

class BallMoru_ButtonFreeRevive : public MiniGamesHall::FreeReviveButton {
public:
    BallMoru_ButtonFreeRevive() { game = "moru"; }
};
