#pragma once
// The hall's revive buttons on the hop game's lost-game panel (hall/playagain/ReviveButtons.h): what
// they do comes from the game's catalogue entry "hop".
#include "hall/playagain/ReviveButtons.h"

class JumpNew_ButtonRelive : public MiniGamesHall::ReliveButton {
public:
    JumpNew_ButtonRelive() { game = "hop"; }
};

class JumpNew_ButtonFreeRevive : public MiniGamesHall::FreeReviveButton {
public:
    JumpNew_ButtonFreeRevive() { game = "hop"; }
};
