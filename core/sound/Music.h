#pragma once
// Background music by type, switched by the stored flag "music_enabled" (on by default). A new
// piece fades the old one out first.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

class Music : public engine::Component {
public:
    enum class Type : int32_t { None = 0, MainMusic = 1 };
    static constexpr const char* kEnabledKey = "music_enabled";

    static inline engine::Handle<Music> instance;

    engine::Handle<engine::AudioSource> audioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> musicClips;  // by Type
    Type currentType = Type::None;

    void Awake() override { instance = this; }
    void OnDestroy() override;

    static bool IsEnabled();
    static bool IsMuted() { return !IsEnabled(); }
    void SetEnabled(bool enabled, bool updateMusic = true);
    // Plays the current piece while music is on, stops it while off.
    void UpdateSetting();
    void Play(Type type);
    void Play() { Play(currentType); }
    void Stop();

private:
    engine::Routine PlayNewMusic(Type type);
};
