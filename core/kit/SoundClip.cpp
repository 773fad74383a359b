/*
 * Turns a short name into an asset path, "ball_hit" into Sounds/ball_hit.wav, and loads it.
 */
#include "core/kit/SoundClip.h"

#include <string>

#include "engine/audio/AudioClip.h"

namespace Kit {

std::shared_ptr<engine::AudioClip> SoundClip(std::string_view name) {
    return engine::AudioClip::Load("Sounds/" + std::string(name) + ".wav");
}

}  // namespace Kit
