/*
 * Puts the run's shared static values back to their starting values, which must stay equal to the
 * initializers in the class declaration.
 */
#include "core/data/ReliveData.h"

void ReliveData::ResetForRun() {
    isGame2048Relive = false;
    game2048Score = 0;
    isGameSnakeRelive = false;
    gameSnakeScore = 0;
    isBallMoruRelive = false;
    isShare = false;
    isRelive = false;
    reliveTime = 1;
    lanuageValue = 0;
    playerName.clear();
    loadAdLimitTime = 10;
    languageStr.clear();
    isLoginDaily = 0;
    isLogin = false;
    lookAdCount = 0;
    shareCount = 0;
    reliveCoin = 20;
}
