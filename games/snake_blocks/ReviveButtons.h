#pragma once
// The hall's revive buttons on the snake-against-blocks game's lost-game panel (hall/playagain/ReviveButtons.h): what
// they do comes from the game's catalogue entry "snake".
#include "hall/playagain/ReviveButtons.h"

class Snake_ButtonRelive : public MiniGamesHall::ReliveButton {
public:
    Snake_ButtonRelive() { game = "snake"; }
};

class Snake_ButtonFreeRevive : public MiniGamesHall::FreeReviveButton {
public:
    Snake_ButtonFreeRevive() { game = "snake"; }
    // The click's name on this game's button.
    void ButtonRevive_OnClick() { ButtonFreeRevive_OnClick(); }
};
