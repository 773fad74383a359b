/*
 * Keeps a list of voices, each with its own clock, and mirrors them on mixer channels. Play and
 * PlayOneShot add a voice, and StartVoice gives it an id and a channel. Advance, called by the
 * audio tick, moves the clocks, loops or ends voices and brings the mixer's pause state into line.
 * The clock decides when a voice ends, so one without a channel lives as long as an audible one.
 * At most one voice is marked main.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/Mixer.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {
// A clip that ends within this of the frame's time counts as ended in that frame.
constexpr double kEndSlack = 1e-6;

bool GloballyPaused() { return AudioListener::pause() || World::Get().paused(); }
}  // namespace

AudioSource::~AudioSource() {
    for (Voice& v : voices_) End(v);
    if (registered_) audio::mixer::RemoveSource(this);
}

// Also reached from StartVoice, so a source can play before Awake has run; the flag prevents a
// second entry in the list.
void AudioSource::Register() {
    if (registered_) return;
    audio::mixer::EnsureService();  // the output opens when a clip is loaded (or the app opens it)
    audio::mixer::AddSource(this);
    registered_ = true;
}

void AudioSource::Awake() { Register(); }
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() {
    Stop();
    if (registered_) audio::mixer::RemoveSource(this);
    registered_ = false;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    auto main = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.main; });
    if (main != voices_.end()) {
        End(*main);
        voices_.erase(main);
    }
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(std::isnan(v) ? 0.f : v, 0.f, 1.f);
    for (Voice& voice : voices_) ApplyVolume(voice);
}

void AudioSource::setMute(bool m) {
    mute_ = m;
    for (Voice& voice : voices_) ApplyVolume(voice);
}

void AudioSource::setLoop(bool l) { loop_ = l; }

void AudioSource::StartVoice(Voice& v) {
    Register();
    v.id = audio::mixer::NewVoiceId();
    v.channel = audio::mixer::Play(v.clip->chunk(), v.loop, v.id);
    v.mixerLooping = v.loop;
    v.mixerPaused = false;
    ApplyVolume(v);
    // A one-shot may start while the source is paused; its channel is held at once and Advance
    // releases it later.
    if (paused_ || GloballyPaused()) {
        audio::mixer::SetPaused(v.channel, v.id, true);
        v.mixerPaused = true;
    }
}

void AudioSource::End(Voice& v) {
    audio::mixer::Halt(v.channel, v.id);
    v.channel = -1;
}

void AudioSource::ApplyVolume(Voice& v) const { audio::mixer::SetVolume(v.channel, v.id, mute_ ? 0.f : volume_ * v.scale); }

void AudioSource::Play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        LogWarning("cannot play a disabled audio source on " + name());
        return;
    }
    auto main = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.main; });
    if (main != voices_.end()) {
        End(*main);
        voices_.erase(main);
    }
    // One-shots held by an earlier Pause resume too, at the next Advance.
    paused_ = false;
    Voice v;
    v.clip = clip_;
    v.main = true;
    v.loop = loop_;
    voices_.push_back(std::move(v));
    StartVoice(voices_.back());
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        LogWarning("PlayOneShot without a clip on " + name());
        return;
    }
    if (!isActiveAndEnabled()) {
        LogWarning("cannot play a disabled audio source on " + name());
        return;
    }
    Voice v;
    v.clip = std::move(clip);
    // Not capped at 1: with volume 0.5 a scale of 1.5 plays at 0.75, and the mixer's SetVolume
    // limits the product.
    v.scale = std::max(0.f, std::isnan(volumeScale) ? 0.f : volumeScale);
    voices_.push_back(std::move(v));
    StartVoice(voices_.back());
}

void AudioSource::Stop() {
    for (Voice& v : voices_) End(v);
    voices_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    paused_ = true;
    for (Voice& v : voices_) {
        audio::mixer::SetPaused(v.channel, v.id, true);
        v.mixerPaused = true;
    }
}

void AudioSource::UnPause() {
    paused_ = false;
    // Under a global pause the channels stay held; mixerPaused remains true, so Advance resumes
    // them when that pause lifts.
    if (GloballyPaused()) return;
    for (Voice& v : voices_) {
        audio::mixer::SetPaused(v.channel, v.id, false);
        v.mixerPaused = false;
    }
}

bool AudioSource::isPlaying() const { return !paused_ && !voices_.empty(); }

void AudioSource::Advance(double dt, bool globallyPaused) {
    const bool frozen = paused_ || globallyPaused;
    for (Voice& v : voices_) {
        if (v.mixerPaused != frozen) {
            audio::mixer::SetPaused(v.channel, v.id, frozen);
            v.mixerPaused = frozen;
        }
        if (frozen) continue;
        if (v.main) v.loop = loop_;
        const double len = v.clip->length();
        v.elapsed += dt;
        if (v.elapsed + kEndSlack < len) continue;
        // A clip of unknown length has 0 here and ends at once even when looping, which also keeps
        // fmod from a zero divisor.
        if (v.loop && len > 0) {
            if (!v.mixerLooping) {  // looping switched on while it played: go round again
                audio::mixer::Halt(v.channel, v.id);
                StartVoice(v);
            }
            // Carries the overshoot into the next round: for a 2 second clip, 2.01 becomes 0.01. A
            // time within the slack below the end passes fmod unchanged, so it is set to 0 lest
            // the next frame count a second end.
            v.elapsed = std::fmod(v.elapsed, len);
            if (v.elapsed + kEndSlack >= len) v.elapsed = 0;
        } else {
            End(v);
            v.clip.reset();  // marks it for removal
        }
    }
    // Removal waits until the loop is over, as erasing inside it would invalidate its iterators.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.clip; }), voices_.end());
}

}  // namespace engine
