#pragma once
// Places a scene's own advert objects: a banner copy, and an interstitial copy either always or by
// a one-in-n chance.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/runtime/Component.h"

namespace LudraGame {

class AdsSpawner : public engine::Component {
public:
    bool spawnOnStartBanner = false, spawnOnStartIntersticial = false;
    int32_t intersticialPossibility = 2;
    std::string bannerObject, intersticialObject;  // object templates
    // A whole number in [min, max); the engine's generator unless replaced.
    std::function<int(int, int)> randomRange;

    void Start() override;
    void SpawnBanner();
    // A copy only when a draw in [0, intersticialPossibility) gives 1: never for 1 or less.
    void SpawnIntersticial();
    void SpawnIntersticialNoRandom();
};

}  // namespace LudraGame
