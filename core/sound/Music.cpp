/*
 * Plays one background piece at a time and fades the old one before the new one starts. Play
 * starts a coroutine that lowers the volume, swaps the clip and restores the volume. The enabled
 * flag lives in stored settings and is read afresh on each check.
 */
#include "core/sound/Music.h"

#include "core/helpers/CUtils.h"

void Music::OnDestroy() {
    if (instance.get() == this) instance = {};
}

bool Music::IsEnabled() { return CUtils::GetBool(kEnabledKey, true); }

void Music::SetEnabled(bool enabled, bool updateMusic) {
    CUtils::SetBool(kEnabledKey, enabled);
    if (updateMusic) UpdateSetting();
}

void Music::UpdateSetting() {
    if (!audioSource) return;
    if (IsEnabled())
        Play(currentType);
    else
        audioSource->Stop();
}

void Music::Play(Type type) {
    if (type == Type::None || !audioSource) return;
    if (type == currentType && audioSource->isPlaying()) return;
    StartCoroutine(PlayNewMusic(type));
}

void Music::Stop() {
    if (audioSource) audioSource->Stop();
}

engine::Routine Music::PlayNewMusic(Type type) {
    // From volume 1 this takes five steps of 0.2 with 0.1 s after each, about half a second.
    while (audioSource && audioSource->volume() >= 0.1f) {
        audioSource->setVolume(audioSource->volume() - 0.2f);
        co_await engine::WaitSeconds(0.1f);
    }
    if (!audioSource) co_return;
    audioSource->Stop();
    // Recorded even while music is off, so UpdateSetting can start this piece once it is switched
    // on.
    currentType = type;
    auto index = static_cast<size_t>(type);
    audioSource->setClip(index < musicClips.size() ? musicClips[index] : nullptr);
    if (IsEnabled()) audioSource->Play();
    audioSource->setVolume(1);
}
