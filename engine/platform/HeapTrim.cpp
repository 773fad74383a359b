#include "engine/platform/HeapTrim.h"

#include <malloc.h>

#include <algorithm>
#include <string>

#include "engine/platform/FrameClock.h"
#include "engine/platform/ResidentSize.h"
#include "engine/runtime/World.h"

namespace engine::platform {

void SetHeapBounds() {
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedBlockBytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptTopBytes));
}

bool TrimGate::Due(size_t residentBytes, bool sceneChanged) {
    if (!started_ || sceneChanged) {
        started_ = true;
        lowest_ = residentBytes;
        return true;
    }
    lowest_ = std::min(lowest_, residentBytes);
    return residentBytes > lowest_ + slack_;
}

void TrimHeap() { malloc_trim(0); }

void StartHeapTrim(int everyFrames) {
    World::Get().AddService("heap trim", Phase::EndFrame,
                            [everyFrames, frames = 0, gate = TrimGate(), scene = std::string()]() mutable {
        if (++frames < everyFrames) return;
        frames = 0;
        const std::string& now = World::Get().activeSceneName();
        const bool changed = now != scene;
        scene = now;
        // The check is one read of the resident size (about 10 us). A trim is 0.8 to 1.7 ms in the
        // arena's scenes: in a window, in a frame's wait rather than after its swap, where it took
        // from the next frame.
        if (gate.Due(ResidentBytes(), changed)) RunInSpareTime(TrimHeap);
    });
}

}  // namespace engine::platform
