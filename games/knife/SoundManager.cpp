/*
 * Plays the knife game's sounds through one surviving instance, which the static calls look up and
 * do without if it is missing. One-shots get their own short-lived object and can overlap, while
 * the timer sound has a single source that can be stopped.
 */
#include "games/knife/SoundManager.h"

#include <string>

#include "framework/GameMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"

namespace Knife {

using SoundMgr = TolvaneFrameWork::SoundMgr;

void SoundManager::Awake() {
    // A duplicate destroys its own object and leaves the handle alone; OnDestroy compares for the
    // same reason.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::World::Get().DontDestroyOnLoad(transform()->root()->gameObject());
}

void SoundManager::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void SoundManager::PlaySingle(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (!SoundMgr::Sound() || !clip) return;
    engine::GameObject* go = engine::GameObject::Create("OneShotAudio");
    if (GameMgr* root = GameMgr::Instance()) go->transform()->setPosition(root->transform()->position());
    auto* source = go->AddComponent<engine::AudioSource>();
    source->setClip(clip);
    source->setVolume(volume);
    source->Play();
    // The extra 0.05 seconds keep the end of the clip from being cut off.
    engine::Destroy(go, clip->length() + 0.05f);
}

void SoundManager::PlayTimerSound() {
    if (!SoundMgr::Sound() || !efxSource) return;
    efxSource->setClip(timeSfx);
    efxSource->Play();
}

void SoundManager::StopTimerSound() {
    // Stopping ignores the sound switch, so ticking that began before a mute can still be ended.
    if (!efxSource) return;
    efxSource->Stop();
    efxSource->setClip(nullptr);
}

void SoundManager::PlaybtnSfx() { PlaySingle(btnSfx, 1); }

void SoundManager::Button() {
    if (SoundManager* s = instance()) s->PlaybtnSfx();
}
void SoundManager::TimerOn() {
    if (SoundManager* s = instance()) s->PlayTimerSound();
}
void SoundManager::TimerOff() {
    if (SoundManager* s = instance()) s->StopTimerSound();
}

}  // namespace Knife
