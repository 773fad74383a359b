#pragma once
// The pipe puzzle's sound effects and its background music, switched by its own stored flags
// "sound_enabled" and "music_enabled" (scrambled, on at the first start), which the game's sound
// switch keeps equal to the hall's shared sound setting.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace MiniGames::PuzzleBall {

class Sound : public engine::Component {
public:
    enum class Button : int32_t { Default = 0 };
    enum class Others : int32_t { Slide = 0, Win = 1, GetStar = 2, BallEnd = 3, Star1 = 4, Star2 = 5, Star3 = 6 };
    static constexpr const char* kEnabledKey = "sound_enabled";

    static inline engine::Handle<Sound> instance;

    engine::Handle<engine::AudioSource> audioSource;      // effects
    engine::Handle<engine::AudioSource> loopAudioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> buttonClips;  // by Button
    std::vector<std::shared_ptr<engine::AudioClip>> otherClips;   // by Others

    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override;

    static bool IsEnabled();
    static bool IsMuted() { return !IsEnabled(); }
    // Stores the flag and mutes or unmutes the effects (they are muted, never skipped).
    void SetEnabled(bool enabled);
    void PlayButton(Button button = Button::Default);
    void Play(Others other, float volume);
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayLooping(Others other, float volume);
    void StopLooping();

    // The button click, when a sound player exists.
    static void Click();
    static void Effect(Others other);
};

class Music : public engine::Component {
public:
    enum class Type : int32_t { None = 0, Background1 = 1, Background2 = 2 };
    static constexpr const char* kEnabledKey = "music_enabled";

    static inline engine::Handle<Music> instance;

    engine::Handle<engine::AudioSource> audioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> musicClips;  // by Type
    Type currentType = Type::None;

    void Awake() override { instance = this; }
    void OnDestroy() override;

    static bool IsEnabled();
    static bool IsMuted() { return !IsEnabled(); }
    void SetEnabled(bool enabled, bool updateMusic);
    // Nothing for None, or when that track already plays; otherwise the old track fades out
    // (0.2 of the volume every 0.1 s) and the new one starts at full volume.
    void Play(Type type);
    void Stop();
    bool switching() const { return switching_; }

private:
    engine::Routine PlayNewMusic(Type type);
    bool switching_ = false;
};

}  // namespace MiniGames::PuzzleBall
