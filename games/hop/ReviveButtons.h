#pragma once
// The hall's revive buttons on the hop game's lost-game panel (hall/playagain/ReviveButtons.h): what
// they do comes from the game's catalogue entry "hop".
#include <cstdint>

#include "core/data/ReliveData.h"
#include "hall/playagain/ReviveButtons.h"

class JumpNew_ButtonRelive : public MiniGamesHall::ReliveButton {
public:
    JumpNew_ButtonRelive() { game = "hop"; }
};

class JumpNew_ButtonFreeRevive : public MiniGamesHall::FreeReviveButton {
public:
    JumpNew_ButtonFreeRevive() { game = "hop"; }

    int32_t clickAdsTimes = 0;  // calls of the ad-click revive; never reset while the button lives

    // The ad-click revive: the fifth call revives as the video would; every other call does nothing.
    void ClickAdsToRevive() {
        if (clickAdsTimes < INT32_MAX) ++clickAdsTimes;
        if (clickAdsTimes != 5) return;
        ReliveData::isRelive = true;
        Relive();
    }
};
