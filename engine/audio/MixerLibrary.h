#pragma once
// The sound library's functions, the library opened when sound is first needed (the app opens
// the output after its first frame is shown).
#include <SDL_mixer.h>

namespace engine::audio {

struct MixerLibrary {
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_Pause) Pause;
    decltype(&::Mix_Resume) Resume;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_QuerySpec) QuerySpec;
    decltype(&::Mix_MasterVolume) MasterVolume;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_FreeChunk) FreeChunk;
};

// Null when the library cannot be opened or lacks a function (logged once): no sound then.
const MixerLibrary* Mixer();

}  // namespace engine::audio
