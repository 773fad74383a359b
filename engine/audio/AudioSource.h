#pragma once
// Plays clips: one main clip (Play, loop, Pause) and any number of one-shots on top. Volume and
// mute act on both; Stop ends both.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/runtime/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> clip);  // a different clip stops the main clip
    float volume() const { return volume_; }
    void setVolume(float v);  // clamped to 0..1
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool mute() const { return mute_; }
    void setMute(bool mute);

    // Starts the main clip from its beginning (nothing without a clip or on an inactive object).
    void Play();
    // Plays a clip once over whatever plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    // True while the main clip or a one-shot plays, paused excluded; muted sources still play.
    bool isPlaying() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The audio service's frame step: advances every voice by dt seconds.
    void Advance(double dt, bool globallyPaused);

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        uint64_t id = 0;
        int channel = -1;
        double elapsed = 0;
        float scale = 1;
        bool main = false;
        bool loop = false;         // main voice: follows loop()
        bool mixerLooping = false;
        bool mixerPaused = false;
    };
    void StartVoice(Voice& v);
    void End(Voice& v);
    void ApplyVolume(Voice& v) const;
    void Register();
    std::shared_ptr<AudioClip> clip_;
    std::vector<Voice> voices_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool paused_ = false;
    bool registered_ = false;
};

}  // namespace engine
