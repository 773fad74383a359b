#pragma once
// The heap's bounds, and handing its free pages back to the system every so many frames. A long
// run frees and allocates many small blocks (objects, labels, the driver's state); glibc keeps
// the pages of the freed ones, so the resident size would creep up by tens of MB over a few
// minutes of a game while the memory in use stays the same.
#include <cstddef>

namespace engine::platform {

// Blocks of this size and more are mapped on their own and go back to the system when freed.
constexpr size_t kMappedBlockBytes = size_t{1} << 20;
// The heap's free top is handed back at a free only beyond this; the trim hands it back anyway.
constexpr size_t kKeptTopBytes = size_t{64} << 20;

// Fixes the allocator's two bounds above (call first thing in main). Blocks under 1 MiB, the
// graphics driver's per-frame blocks of 200 to 300 KB among them, come from the heap and are used
// again frame after frame instead of being mapped and unmapped each time (page faults and the
// unmapping cost a still menu a third of its CPU at a bound of 128 KiB), and the free top of the
// heap stays for the next frame to take. Fixed bounds: glibc would otherwise raise them to the
// largest block freed and serve pictures of several MB from the heap, where they stay resident.
void SetHeapBounds();

// Hands the heap's free pages back to the system now: after work that leaves much freed memory
// behind at once (the graphics driver compiling a program from its sources).
void TrimHeap();

// Registers the end-of-frame service that trims the heap every `everyFrames` frames (in a
// window, in the spare time of a frame's wait: RunInSpareTime).
void StartHeapTrim(int everyFrames = 120);

}  // namespace engine::platform
