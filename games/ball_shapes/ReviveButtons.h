#pragma once
// The hall's revive buttons on the ball-and-shapes game's lost-game panel (hall/playagain/ReviveButtons.h): what
// they do comes from the game's catalogue entry "quib".
#include "hall/playagain/ReviveButtons.h"

class BallQuib_ButtonRelive : public MiniGamesHall::ReliveButton {
public:
    BallQuib_ButtonRelive() { game = "quib"; }
};

class BallQuib_ButtonFreeRevive : public MiniGamesHall::FreeReviveButton {
public:
    BallQuib_ButtonFreeRevive() { game = "quib"; }
};
