#pragma once
// A picture that plays a sequence of frames: the frames of the game's folder "Quenzara/" +
// `folderName`, one every 1/fps seconds, each at its own size, from the start again when looping.
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Image;
}

namespace MiniGames::PuzzleBall {

class PlaybackImageSequence : public engine::Component {
public:
    std::string folderName;
    float fps = 12;
    bool loop = true;
    bool playOnStart = true;
    float startDelay = 0;
    engine::Handle<engine::ui::Image> image;
    std::vector<engine::ui::Sprite> sprites;

    void Start() override;
    void Play();
    // Changes the pace of a playing sequence from its next frame.
    void SetFps(float value) { fps = value; }

private:
    engine::Routine Run(float delay);
};

}  // namespace MiniGames::PuzzleBall
