#pragma once
// The ear of the scene. Its volume and pause are global: they act on every source.
#include "engine/runtime/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static float volume();
    static void setVolume(float v);  // clamped to 0..1
    // While paused no source advances or sounds; isPlaying keeps its value.
    static bool pause();
    static void setPause(bool paused);
};

}  // namespace engine
