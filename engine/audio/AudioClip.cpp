#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/data/Files.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
// Without an output the mixer decodes nothing; a WAV header still gives the length.
bool WavLength(std::string_view bytes, float* seconds) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) return false;
    int frameBytes = spec.channels * static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8);
    *seconds = frameBytes > 0 && spec.freq > 0 ? static_cast<float>(len / frameBytes) / static_cast<float>(spec.freq) : 0;
    SDL_FreeWAV(buf);
    return true;
}

// The mixer converts a sound to the output's format in a buffer sized for the conversion's widest
// step (a mono 16-bit sound passes through 32-bit floats in stereo: four times the file's samples)
// and keeps that buffer whole, though the sound fills half of it; a clip would hold twice what it
// plays for as long as it is loaded. The buffer is cut to the sound (the same bytes, so the same
// sound).
void KeepOnlyTheSound(Mix_Chunk* chunk) {
    if (!chunk->allocated || !chunk->abuf || chunk->alen == 0) return;
    if (auto* fitted = static_cast<Uint8*>(SDL_realloc(chunk->abuf, chunk->alen))) chunk->abuf = fitted;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetPath) {
    auto bytes = files::ReadAsset(assetPath);
    if (!bytes) {
        LogError("sound not found: " + assetPath);
        return nullptr;
    }
    return FromBytes(*bytes, assetPath);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path) {
    auto bytes = files::ReadFile(path);
    if (!bytes) {
        LogError("sound not found: " + path.string());
        return nullptr;
    }
    return FromBytes(*bytes, path.filename().string());
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string_view bytes, const std::string& name) {
    audio::EnsureStarted();
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = name;
    int freq = 0, frameBytes = 0;
    if (audio::mixer::Format(&freq, &frameBytes)) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        clip->chunk_ = rw ? audio::Mixer()->LoadWAV_RW(rw, 1) : nullptr;
        if (!clip->chunk_) {
            LogError("cannot decode sound " + name + ": " + SDL_GetError());
            return nullptr;
        }
        KeepOnlyTheSound(clip->chunk_);
        clip->length_ = static_cast<float>(clip->chunk_->alen / static_cast<Uint32>(frameBytes)) / static_cast<float>(freq);
        return clip;
    }
    if (WavLength(bytes, &clip->length_)) return clip;
    if (bytes.substr(0, 4) == "OggS") {
        LogWarning("sound " + name + ": length unknown without an audio output");
        return clip;
    }
    LogError("cannot decode sound " + name + ": " + SDL_GetError());
    return nullptr;
}

AudioClip::~AudioClip() {
    if (chunk_) audio::Mixer()->FreeChunk(chunk_);  // a chunk comes from an open mixer
}

}  // namespace engine
