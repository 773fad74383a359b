#pragma once
// Button and effect sounds, switched by the stored flag "sound_enabled" (on by default).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

class Sound : public engine::Component {
public:
    enum class Button : int32_t { Default = 0 };
    enum class Others : int32_t { Other1 = 0, Other2 = 1 };
    static constexpr const char* kEnabledKey = "sound_enabled";

    static inline engine::Handle<Sound> instance;

    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<engine::AudioSource> loopAudioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> buttonClips;  // by Button
    std::vector<std::shared_ptr<engine::AudioClip>> otherClips;   // by Others

    void Awake() override { instance = this; }
    void Start() override { UpdateSetting(); }
    void OnDestroy() override;

    static bool IsEnabled();
    static bool IsMuted() { return !IsEnabled(); }
    void SetEnabled(bool enabled);
    // Mutes both sources while the flag is off.
    void UpdateSetting();

    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    // Starts the source's own clip, only while sound is on.
    void Play(engine::AudioSource* source);
    void PlayButton(Button button = Button::Default);
    void Play(Others other, float volume);
    // Repeats the clip on the looping source until StopLooping.
    void PlayLooping(Others other, float volume);
    void StopLooping();
};
