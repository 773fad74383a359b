/*
 * Plays the arena's music and two effects, and switches them all from one toggle. Other classes
 * ask for an effect by raising a static flag, which Update turns into one play and lowers again.
 * OnSound changes the music, both permission flags and the image index together.
 */
#include "games/arena_snake/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Toggle.h"
#include "games/arena_snake/Player.h"
#include "games/arena_snake/SkinGridItem.h"

namespace Brevan::Kesmiro {

void SoundManager::Awake() {
    instance_ = this;
    isCanPlayButSound = isCanPlayEatSound = true;
    ShowImage(0);
}

// The music starts with the scene (its source plays once it is enabled).
void SoundManager::Start() {
    if (bgSound && image_ == 0) bgSound->Play();
}

void SoundManager::ShowImage(int i) {
    image_ = i;
    // Set without notifying, so that this update does not come back as another toggle event.
    if (soungBut) soungBut->SetIsOnWithoutNotify(i == 1);
}

void SoundManager::Update() {
    // Requests raised between two updates merge into one play.
    if (isCanPlayEatSound && Player::isCanPlayEatSou) {
        if (eatSound) eatSound->Play();
        Player::isCanPlayEatSou = false;
    }
    if (isCanPlayButSound && SkinGridItem::isCanPlayButSou) {
        if (butSound) butSound->Play();
        SkinGridItem::isCanPlayButSou = false;
    }
}

void SoundManager::OnSound() {
    if (image_ == 0) {
        if (bgSound) bgSound->Stop();
        isCanPlayButSound = isCanPlayEatSound = false;
        ShowImage(1);
    } else {
        if (bgSound) bgSound->Play();
        isCanPlayButSound = isCanPlayEatSound = true;
        ShowImage(0);
    }
}

void SoundManager::PlayButSound() {
    if (isCanPlayButSound && butSound) butSound->Play();
}

}  // namespace Brevan::Kesmiro
