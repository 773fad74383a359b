#pragma once
// The software rasteriser's threads. Mesa's llvmpipe starts a drawing thread a core unless
// LP_NUM_THREADS says otherwise, and reads it once, when the GL display is made. Those threads
// cost a frame of our games more CPU than they save wall time a 60 Hz frame needs, and each drawn
// frame wakes them, which on an idle machine is most of a light scene's kernel time. So, unless
// the user set it, the window sets a count of its own before the display is made (no other
// driver reads the variable), and takes it back out of the environment once the context shows
// which driver draws, for the programs the app starts.
#include <string>

namespace engine::platform {

// How many threads the app gives the software rasteriser: none, it draws on the calling thread.
int ChosenRasterThreads();

// Sets LP_NUM_THREADS for the display about to be made, unless the user has set it.
void ChooseRasterThreads();
// After the context is made: the GL renderer's name says whether the software rasteriser draws.
void NoteRenderer(const std::string& renderer);

struct RasterThreadsInUse {
    bool software = false;  // false: a GPU draws (or nothing yet)
    int count = 0;          // the rasteriser's drawing threads (0: it draws on the calling thread)
    std::string chosenBy;   // "app", "user" (LP_NUM_THREADS) or "driver" (its own default)
};
RasterThreadsInUse RasterThreads();

}  // namespace engine::platform
