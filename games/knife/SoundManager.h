#pragma once
// The knife game's sounds: one-shot clips on temporary audio objects, the revive countdown's
// ticking on its own source, the button sound. Everything stays silent while the shared sound
// switch is off. The first one made survives scene loads; later ones remove themselves.
#include <memory>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Knife {

class SoundManager : public engine::Component {
public:
    static SoundManager* instance() { return instance_.get(); }

    engine::Handle<engine::AudioSource> efxSource;  // plays the timer sound
    std::shared_ptr<engine::AudioClip> btnSfx, timeSfx;

    // Plays the clip once at that volume where the framework root stands (the origin without
    // a root); the temporary object goes when the clip is over. Callable with no instance.
    static void PlaySingle(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1);
    void PlayTimerSound();
    void StopTimerSound();
    void PlaybtnSfx();
    // The same through the instance, doing nothing without one.
    static void Button();
    static void TimerOn();
    static void TimerOff();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<SoundManager> instance_;
};

}  // namespace Knife
