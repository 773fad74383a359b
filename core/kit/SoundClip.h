#pragma once
// The box's generated sounds by their short name, for the games' scene builders.
//
//   source->setClip(Kit::SoundClip("perfect"));      // assets' Sounds/perfect.wav
//   ball->hitBrick = Kit::SoundClip("ball_hit");
//
// A sound that cannot be read gives null (logged by the audio layer); a source given null stays
// silent.
#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace Kit {

std::shared_ptr<engine::AudioClip> SoundClip(std::string_view name);

}  // namespace Kit
