#pragma once
// The hall's revive buttons on the ball-and-bricks game's lost-game panel (hall/playagain/ReviveButtons.h): what
// they do comes from the game's catalogue entry "moru". The video button also has the two entries
// an advert's hand-off calls when a video has loaded or failed to.
#include "hall/playagain/ReviveButtons.h"

class BallMoru_ButtonRelive : public MiniGamesHall::ReliveButton {
public:
    BallMoru_ButtonRelive() { game = "moru"; }
};

class BallMoru_ButtonFreeRevive : public MiniGamesHall::FreeReviveButton {
public:
    BallMoru_ButtonFreeRevive() { game = "moru"; }

    // Posts the revive to the next frame through the advert hand-off: the button hides itself,
    // the run-wide revive flag is set and the game starts again keeping its turn.
    void OnLoadAdFinished();
    // Shows the game's message-box object and hides the button.
    void OnLoadAdFailed();
};
