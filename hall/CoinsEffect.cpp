// STAND-IN: runs the landing action at once until the flight lands.
#include "hall/CoinsEffect.h"

void CoinsEffect::Play(engine::GameObject*, engine::GameObject*, std::function<void()> callBack) {
    if (callBack) callBack();
}
