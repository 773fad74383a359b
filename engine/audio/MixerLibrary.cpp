/*
 * Opens SDL2_mixer at run time and fills one table of its function pointers, so the program needs
 * no sound library to start; callers get the table, or null.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/platform/Library.h"

namespace engine::audio {

const MixerLibrary* Mixer() {
    // The lambda runs once, on the first call, so a failed open is remembered and not tried again.
    static const MixerLibrary* lib = []() -> const MixerLibrary* {
        static MixerLibrary m;
        void* so = platform::OpenLibrary("libSDL2_mixer-2.0.so.0");
        if (!so) return nullptr;
        using platform::Bind;
        // One missing function fails the whole table, so callers need not test single pointers.
        bool ok = Bind(so, m.OpenAudio, "Mix_OpenAudio") && Bind(so, m.CloseAudio, "Mix_CloseAudio") &&
                  Bind(so, m.Init, "Mix_Init") && Bind(so, m.AllocateChannels, "Mix_AllocateChannels") &&
                  Bind(so, m.PlayChannel, "Mix_PlayChannel") && Bind(so, m.HaltChannel, "Mix_HaltChannel") &&
                  Bind(so, m.Volume, "Mix_Volume") && Bind(so, m.Pause, "Mix_Pause") && Bind(so, m.Resume, "Mix_Resume") &&
                  Bind(so, m.Playing, "Mix_Playing") && Bind(so, m.QuerySpec, "Mix_QuerySpec") &&
                  Bind(so, m.MasterVolume, "Mix_MasterVolume") && Bind(so, m.LoadWAV_RW, "Mix_LoadWAV_RW") &&
                  Bind(so, m.FreeChunk, "Mix_FreeChunk");
        return ok ? &m : nullptr;
    }();
    return lib;
}

}  // namespace engine::audio
