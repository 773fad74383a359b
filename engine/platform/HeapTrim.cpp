#include "engine/platform/HeapTrim.h"

#include <malloc.h>

#include <algorithm>

#include "engine/runtime/World.h"

namespace engine::platform {

void SetHeapBounds() {
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedBlockBytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptTopBytes));
}

void TrimHeap() { malloc_trim(0); }

size_t HeapFreeBytes() { return mallinfo2().fordblks; }

void StartHeapTrim(int everyFrames) {
    World::Get().AddService("heap trim", Phase::EndFrame, [everyFrames, frames = 0, trimmedAt = size_t{0}]() mutable {
        if (++frames < everyFrames) return;
        frames = 0;
        // A heap whose free room has not grown since the last trim holds no pages the trim has
        // not handed back already but those the frames use again (taken, freed, taken): handing
        // them back would only have the next frames fault them in again.
        const size_t free = HeapFreeBytes();
        if (free < trimmedAt + kTrimAfterFreedBytes) {
            trimmedAt = std::min(trimmedAt, free);
            return;
        }
        TrimHeap();  // a few tenths of a millisecond for the game's heap; every two seconds at 60 frames
        trimmedAt = HeapFreeBytes();
    });
}

}  // namespace engine::platform
