/*
 * Plays the puzzle's effects and music through audio sources, each kind under its own stored flag.
 * Effects go on playing into a muted source when switched off, while music is stopped and later
 * started again from currentType. Music::Play hands a change of track to the PlayNewMusic routine,
 * and switching_ tells SetEnabled that such a change is under way. Click and Effect reach the live
 * player through the static handle and do nothing without one.
 */
#include "games/puzzle_ball/Sound.h"

#include "engine/runtime/Time.h"
#include "games/puzzle_ball/ScrambledPrefs.h"

namespace MiniGames::PuzzleBall {

namespace {
template <class E>
std::shared_ptr<engine::AudioClip> ClipOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, E e) {
    // The enum's value is the index. A negative one turns into a huge size_t, so it fails the
    // range check and gives null like any value past the end.
    const auto i = static_cast<size_t>(e);
    return i < clips.size() ? clips[i] : nullptr;
}
}  // namespace

void Sound::Start() {
    if (audioSource) audioSource->setMute(!IsEnabled());
}

void Sound::OnDestroy() {
    // Clears the handle only if it still points here; a newer player that took it over in Awake
    // keeps it.
    if (instance.get() == this) instance.reset();
}

bool Sound::IsEnabled() { return ScrambledPrefs::GetBool(kEnabledKey, true); }

void Sound::SetEnabled(bool enabled) {
    ScrambledPrefs::SetBool(kEnabledKey, enabled);
    if (audioSource) audioSource->setMute(!enabled);
}

void Sound::PlayButton(Button button) {
    if (auto clip = ClipOf(buttonClips, button); clip && audioSource) audioSource->PlayOneShot(clip);
}

void Sound::Play(Others other, float volume) {
    if (!audioSource) return;
    audioSource->setVolume(volume);
    if (auto clip = ClipOf(otherClips, other)) audioSource->PlayOneShot(clip, 1);
}

void Sound::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && audioSource) audioSource->PlayOneShot(clip);
}

void Sound::PlayLooping(Others other, float volume) {
    if (!loopAudioSource) return;
    loopAudioSource->setVolume(volume);
    if (auto clip = ClipOf(otherClips, other)) loopAudioSource->PlayOneShot(clip);
}

void Sound::StopLooping() {
    if (loopAudioSource) loopAudioSource->Stop();
}

void Sound::Click() {
    if (Sound* s = instance.get()) s->PlayButton(Button::Default);
}

void Sound::Effect(Others other) {
    if (Sound* s = instance.get()) s->Play(other, 1);
}

// ---------------------------------------------------------------- music

void Music::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

bool Music::IsEnabled() { return ScrambledPrefs::GetBool(kEnabledKey, true); }

void Music::SetEnabled(bool enabled, bool updateMusic) {
    ScrambledPrefs::SetBool(kEnabledKey, enabled);
    if (!updateMusic || !audioSource) return;
    if (!enabled)
        audioSource->Stop();
    else if (!switching_)  // a switch under way starts its own track
        Play(currentType);
}

void Music::Play(Type type) {
    if (type == Type::None) return;
    if (type == currentType && audioSource && audioSource->isPlaying()) return;
    // Ends a fade still running, or two routines would lower the same volume. The new fade goes on
    // from the volume reached.
    StopAllCoroutines();
    StartCoroutine(PlayNewMusic(type));
}

void Music::Stop() {
    if (audioSource) audioSource->Stop();
}

engine::Routine Music::PlayNewMusic(Type type) {
    switching_ = true;
    // From full volume this takes five steps, 0.8, 0.6, 0.4, 0.2 and about 0, so half a second.
    // Only the volume is tested, so a silent source at full volume waits as long.
    while (audioSource && audioSource->volume() >= 0.1f) {
        audioSource->setVolume(audioSource->volume() - 0.2f);
        co_await engine::WaitSeconds(0.1f);
    }
    switching_ = false;
    if (!audioSource) co_return;
    audioSource->Stop();
    // Recorded even while music is off, so that SetEnabled can start this track later.
    currentType = type;
    audioSource->setClip(ClipOf(musicClips, type));
    if (IsEnabled()) audioSource->Play();
    audioSource->setVolume(1);
}

}  // namespace MiniGames::PuzzleBall
