#include "engine/platform/HeapTrim.h"

#include <malloc.h>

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
        TrimHeap();  // a few tenths of a millisecond for the game's heap; every two seconds at 60 frames
    });
}

}  // namespace engine::platform
