/*
 * Plays button and effect clips as one-shots on one source and repeating effects on another. The
 * enum overloads look their clip up through Pick, which logs a missing one and returns null so
 * that the call ends quietly. Switching sound off mutes both sources instead of stopping them.
 */
#include "core/sound/Sound.h"

#include "core/helpers/CUtils.h"
#include "core/helpers/DebugUtil.h"

namespace {
std::shared_ptr<engine::AudioClip> Pick(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, int32_t index,
                                        const char* what) {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    if (index < 0 || static_cast<size_t>(index) >= clips.size() || !clips[index]) {
        DebugUtil::Warning(std::string("Sound: no ") + what + " clip " + std::to_string(index));
        return nullptr;
    }
    return clips[index];
}
}  // namespace

void Sound::OnDestroy() {
    if (instance.get() == this) instance = {};
}

bool Sound::IsEnabled() { return CUtils::GetBool(kEnabledKey, true); }

void Sound::SetEnabled(bool enabled) {
    // Stored first, because UpdateSetting reads the flag back through IsMuted.
    CUtils::SetBool(kEnabledKey, enabled);
    UpdateSetting();
}

void Sound::UpdateSetting() {
    bool mute = IsMuted();
    if (audioSource) audioSource->setMute(mute);
    if (loopAudioSource) loopAudioSource->setMute(mute);
}

void Sound::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void Sound::Play(engine::AudioSource* source) {
    // The flag is checked here because UpdateSetting mutes only the two sources this class holds,
    // not one passed in.
    if (source && IsEnabled()) source->Play();
}

void Sound::PlayButton(Button button) {
    if (auto clip = Pick(buttonClips, static_cast<int32_t>(button), "button")) Play(clip);
}

void Sound::Play(Others other, float volume) {
    auto clip = Pick(otherClips, static_cast<int32_t>(other), "effect");
    if (!audioSource || !clip) return;
    audioSource->setVolume(volume);
    audioSource->PlayOneShot(clip);
}

void Sound::PlayLooping(Others other, float volume) {
    auto clip = Pick(otherClips, static_cast<int32_t>(other), "effect");
    if (!loopAudioSource || !clip) return;
    loopAudioSource->setVolume(volume);
    loopAudioSource->setClip(clip);
    loopAudioSource->setLoop(true);
    loopAudioSource->Play();
}

void Sound::StopLooping() {
    if (loopAudioSource) loopAudioSource->Stop();
}
