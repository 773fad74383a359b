#pragma once
// Inside the audio service: the mixer's channels, each owned by at most one voice. A channel the
// mixer freed on its own may go to a new voice before the old voice's clock runs out, so every
// call names the voice and acts only while that voice still owns the channel.
#include <cstdint>

struct Mix_Chunk;

namespace engine {
class AudioSource;
}

namespace engine::audio::mixer {

// The frame service that runs the sources' clocks: what a source needs before any output opens.
void EnsureService();
bool Open();  // the mixer is running
uint64_t NewVoiceId();
// Starts the chunk on a free channel; -1 when there is no output or no channel.
int Play(Mix_Chunk* chunk, bool loop, uint64_t voice);
void Halt(int channel, uint64_t voice);
void SetVolume(int channel, uint64_t voice, float volume);
void SetPaused(int channel, uint64_t voice, bool paused);
// Device rate of decoded chunks (frames per second, bytes per frame); false without an output.
bool Format(int* frequency, int* bytesPerFrame);

void AddSource(AudioSource* s);
void RemoveSource(AudioSource* s);

}  // namespace engine::audio::mixer
