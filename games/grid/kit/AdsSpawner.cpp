/*
 * Copies a scene's advert templates, on start for those whose flag is set or whenever another
 * caller asks.
 */
#include "games/grid/kit/AdsSpawner.h"

#include "engine/runtime/Random.h"
#include "engine/runtime/World.h"

namespace LudraGame {

void AdsSpawner::Start() {
    if (spawnOnStartBanner) SpawnBanner();
    if (spawnOnStartIntersticial) SpawnIntersticial();
}

void AdsSpawner::SpawnBanner() { engine::Instantiate(bannerObject); }

void AdsSpawner::SpawnIntersticial() {
    // With the default possibility of 2 the draw is 0 or 1, so an even generator gives a copy half
    // the time.
    const int draw = randomRange ? randomRange(0, intersticialPossibility) : engine::Random::Range(0, intersticialPossibility);
    if (draw == 1) SpawnIntersticialNoRandom();
}

void AdsSpawner::SpawnIntersticialNoRandom() { engine::Instantiate(intersticialObject); }

}  // namespace LudraGame
