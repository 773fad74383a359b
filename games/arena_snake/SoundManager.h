#pragma once
// The arena's own sound switch, apart from the box's stored one: music, the button sound and the
// eating sound. Every arena scene starts with sound on; the switch is not stored.
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class AudioSource;
namespace ui {
class Toggle;
}
}  // namespace engine

namespace Brevan::Kesmiro {

class SoundManager : public engine::Component {
public:
    static SoundManager* instance() { return instance_.get(); }
    engine::Handle<engine::AudioSource> bgSound, butSound, eatSound;
    // The switch; soundImage 0 (sound on) shows while it is off, 1 (sound off) while it is on.
    engine::Handle<engine::ui::Toggle> soungBut;
    bool isCanPlayButSound = true, isCanPlayEatSound = true;
    int soundImage() const { return image_; }

    void OnSound();
    // Scene buttons: the button sound, when button sounds are on.
    void PlayButSound();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowImage(int i);
    int image_ = 0;
    static inline engine::Handle<SoundManager> instance_;
};

}  // namespace Brevan::Kesmiro
