/*
 * Opens the sound output through SDL and the mixer library and lends mixer channels to voices.
 * Start closes what was open, tries the requested output, falls back from the device to the dummy
 * driver, then registers Tick, which advances the sources. All of it shares one State. A source
 * takes an id from NewVoiceId, gives it to Play and repeats it with the channel in later calls,
 * which do nothing once another voice has that channel.
 */
#include "engine/audio/Audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine::audio {
namespace {
constexpr int kRate = 44100;
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;

struct State {
    // True after the first Start even if nothing opened, so EnsureStarted does not retry a failed
    // output with each clip.
    bool started = false;
    bool open = false;
    Output output = Output::None;
    Output preferred = Output::Device;
    std::vector<uint64_t> owner;  // voice id per mixer channel, 0 when free
    // Not owned: a source must leave through RemoveSource before it is destroyed, or Tick would
    // use a dangling pointer.
    std::vector<AudioSource*> sources;
    uint64_t nextVoice = 1;
    float listenerVolume = 1;
    bool listenerPause = false;
};
// Never destroyed: sources still alive during static destruction at exit may reach it.
State& S() {
    static State* s = new State;
    return *s;
}

void ApplyMasterVolume() {
    if (S().open) Mixer()->MasterVolume(static_cast<int>(std::lround(S().listenerVolume * MIX_MAX_VOLUME)));
}

void Close() {
    if (!S().open) return;
    Mixer()->HaltChannel(-1);
    Mixer()->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    S().open = false;
    // Voices from before the close no longer own a channel, so their later Halt or SetVolume calls
    // are ignored.
    S().owner.clear();
}

// The sound libraries write lines of their own to stderr while they look for a device (eight
// from the ALSA library on a machine without a sound card). Only the outcome matters, said in
// one line of ours afterwards, so stderr goes to /dev/null meanwhile.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirected only if the copy above succeeded, since without it the destructor could not
        // put stderr back.
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

bool OpenWith(const char* driver, std::string* why) {
    const MixerLibrary* mix = Mixer();
    if (!mix) {
        *why = "the sound library cannot be opened";
        return false;
    }
    // The override priority makes the named driver win over the SDL_AUDIODRIVER environment
    // variable; the reset lets that variable decide again.
    if (driver)
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *why = SDL_GetError();
        return false;
    }
    if (mix->OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        *why = SDL_GetError();
        // Balances the SDL_InitSubSystem above, after the error text is copied, because shutting
        // down could change it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix->Init(MIX_INIT_OGG);
    ApplyMasterVolume();
    S().owner.assign(static_cast<size_t>(mix->AllocateChannels(kFirstChannels)), 0);
    S().open = true;
    return true;
}

void Tick() {
    State& s = S();
    bool paused = s.listenerPause || World::Get().paused();
    double dt = Time::unscaledDeltaTime();
    auto sources = s.sources;  // a source may stop another or be destroyed by a voice ending
    for (AudioSource* src : sources)
        if (std::find(s.sources.begin(), s.sources.end(), src) != s.sources.end()) src->Advance(dt, paused);
}

void ResetGlobals() {
    S().listenerVolume = 1;
    S().listenerPause = false;
    ApplyMasterVolume();
}
}  // namespace

void Start(Output output) {
    Close();
    State& s = S();
    s.started = true;
    std::string why;
    if (output == Output::Device) {
        bool opened = false;
        {
            QuietStderr quiet;
            opened = OpenWith(nullptr, &why);
        }
        // The device's error is kept in first because a failing dummy attempt overwrites why.
        if (opened) {
            s.output = Output::Device;
        } else if (std::string first = why; OpenWith("dummy", &why)) {
            s.output = Output::Dummy;
            LogWarning("no sound device (" + first + "); the game goes on silent");
        }
    } else if (output == Output::Dummy && OpenWith("dummy", &why)) {
        s.output = Output::Dummy;
    }
    if (!s.open) {
        s.output = Output::None;
        if (output != Output::None) LogWarning("audio cannot open (" + why + "); running silently");
    }
    // Registered even with no output, because Tick is what moves the sources' clocks.
    mixer::EnsureService();
}

Output CurrentOutput() { return S().output; }

void Prefer(Output output) { S().preferred = output; }

void EnsureStarted() {
    if (!S().started) Start(S().preferred);
}

namespace mixer {

void EnsureService() { World::Get().AddService("audio", Phase::EndFrame, Tick, ResetGlobals); }

bool Open() { return S().open; }

uint64_t NewVoiceId() { return S().nextVoice++; }

int Play(Mix_Chunk* chunk, bool loop, uint64_t voice) {
    State& s = S();
    if (!s.open || !chunk) return -1;
    int ch = Mixer()->PlayChannel(-1, chunk, loop ? -1 : 0);
    // With no channel free the count doubles, 32 to 64 to 128 to 256, and the sound is tried
    // again; at 256 it stays unheard.
    if (ch < 0 && static_cast<int>(s.owner.size()) < kMaxChannels) {
        int n = std::min(kMaxChannels, static_cast<int>(s.owner.size()) * 2);
        s.owner.resize(static_cast<size_t>(Mixer()->AllocateChannels(n)), 0);
        ch = Mixer()->PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (ch < 0 || ch >= static_cast<int>(s.owner.size())) return -1;  // still audible in logic, not in sound
    s.owner[static_cast<size_t>(ch)] = voice;
    return ch;
}

// A channel is reused once its sound ends, so its number alone does not prove that it still plays
// this voice. Ids start at 1, so no voice matches a free channel's 0.
static bool Owns(int channel, uint64_t voice) {
    return S().open && channel >= 0 && channel < static_cast<int>(S().owner.size()) &&
           S().owner[static_cast<size_t>(channel)] == voice;
}

void Halt(int channel, uint64_t voice) {
    if (!Owns(channel, voice)) return;
    Mixer()->HaltChannel(channel);
    S().owner[static_cast<size_t>(channel)] = 0;
}

void SetVolume(int channel, uint64_t voice, float volume) {
    // The clamp matters for one-shots, whose scale may push the product above 1. Half volume
    // becomes 64 of the mixer's 128.
    if (Owns(channel, voice)) Mixer()->Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void SetPaused(int channel, uint64_t voice, bool paused) {
    if (!Owns(channel, voice)) return;
    if (paused)
        Mixer()->Pause(channel);
    else
        Mixer()->Resume(channel);
}

// A frame is one sample per channel: 2 channels of 16 bits give 4 bytes, so at 44100 Hz a decoded
// clip of 176400 bytes lasts 1 second.
bool Format(int* frequency, int* bytesPerFrame) {
    if (!S().open) return false;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mixer()->QuerySpec(&freq, &format, &channels)) return false;
    *frequency = freq;
    *bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    return true;
}

void AddSource(AudioSource* src) { S().sources.push_back(src); }
void RemoveSource(AudioSource* src) {
    auto& v = S().sources;
    v.erase(std::remove(v.begin(), v.end(), src), v.end());
}

}  // namespace mixer

}  // namespace engine::audio

namespace engine {
float AudioListener::volume() { return audio::S().listenerVolume; }
void AudioListener::setVolume(float v) {
    // NaN is replaced first because clamp would pass it through to lround, which has no defined
    // result for it.
    audio::S().listenerVolume = std::clamp(std::isnan(v) ? 0.f : v, 0.f, 1.f);
    audio::ApplyMasterVolume();
}
bool AudioListener::pause() { return audio::S().listenerPause; }
// Reaches the mixer at the next Tick, when Advance pauses or resumes the voices.
void AudioListener::setPause(bool p) { audio::S().listenerPause = p; }
}  // namespace engine
