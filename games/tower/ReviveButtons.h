#pragma once
// The hall's revive buttons on the tower-stacking game's lost-game panel (hall/playagain/ReviveButtons.h): what
// they do comes from the game's catalogue entry "tower".
#include "hall/playagain/ReviveButtons.h"

class Tower_ButtonRelive : public MiniGamesHall::ReliveButton {
public:
    Tower_ButtonRelive() { game = "tower"; }
};

class Tower_ButtonFreeRevive : public MiniGamesHall::FreeReviveButton {
public:
    Tower_ButtonFreeRevive() { game = "tower"; }
};
