#include "engine/platform/HeapTrim.h"

#include <malloc.h>

#include "engine/platform/FrameClock.h"
#include "engine/runtime/World.h"

namespace engine::platform {

void SetHeapBounds() {
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedBlockBytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptTopBytes));
}

void TrimHeap() { malloc_trim(0); }

void StartHeapTrim(int everyFrames) {
    World::Get().AddService("heap trim", Phase::EndFrame, [everyFrames, frames = 0]() mutable {
        if (++frames < everyFrames) return;
        frames = 0;
        // 0.8 to 1.7 ms in the arena's scenes, every two seconds at 60 frames: in a window, in a
        // frame's wait rather than after its swap, where it took from the next frame.
        RunInSpareTime(TrimHeap);
    });
}

}  // namespace engine::platform
