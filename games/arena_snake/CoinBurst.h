#pragma once
// A burst of coins on the canvas: small gold discs fly out from the object's centre, spin down
// and fade (the coin effects of the level-up and the free-coin pop-ups).
#include "engine/runtime/Component.h"

namespace Brevan::Kesmiro {

class CoinBurst : public engine::Component {
public:
    int coins = 14;
    float reach = 170;     // canvas units
    float duration = 0.8f;
    int plays = 0;         // bursts played so far
    void Play();
};

}  // namespace Brevan::Kesmiro
