/*
 * Start fetches the frames and, if asked, launches a coroutine that shows them in turn; Play
 * cancels any running sequence and begins again at the first frame without the start delay.
 */
#include "games/puzzle_ball/PlaybackImageSequence.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "games/puzzle_ball/PuzzleArt.h"

namespace MiniGames::PuzzleBall {

void PlaybackImageSequence::Start() {
    if (!image) image = GetComponent<engine::ui::Image>();
    sprites = PuzzleArt::Get().Folder("Quenzara/" + folderName);
    if (playOnStart) StartCoroutine(Run(startDelay));
}

void PlaybackImageSequence::Play() {
    StopAllCoroutines();
    StartCoroutine(Run(0));
}

engine::Routine PlaybackImageSequence::Run(float delay) {
    if (delay > 0) co_await engine::WaitSeconds(delay);
    // An empty list ends the run after one pass; looping over it would spin without ever reaching
    // a wait.
    do {
        for (const auto& s : sprites) {
            if (image) {
                image->sprite = s;
                image->SetNativeSize();
            }
            // The pace is read anew for each frame, and a rate of zero or less falls back to 0.1
            // seconds.
            co_await engine::WaitSeconds(fps > 0 ? 1 / fps : 0.1f);
        }
    } while (loop && !sprites.empty());
}

}  // namespace MiniGames::PuzzleBall
