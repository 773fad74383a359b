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
// How far the resident size may lie over its lowest in a scene before a periodic trim is made.
constexpr size_t kTrimSlackBytes = size_t{1} << 20;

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

// When a periodic trim is due, by the resident size. A trim hands back every free page, also
// those of the blocks each frame frees and takes again (a label's pixels, the driver's storage
// for a new texture), and the next frames fault them in again and clear them: several MB every
// two seconds in a game that draws. So a check trims only when the resident size is more than
// the slack over the lowest it has been at a check in this scene; the first check in a scene
// trims whatever the size (what the last scene freed goes back).
class TrimGate {
public:
    explicit TrimGate(size_t slackBytes = kTrimSlackBytes) : slack_(slackBytes) {}
    // At a check: the resident size now, and whether the scene changed since the last check; true
    // when the heap is to be trimmed now.
    bool Due(size_t residentBytes, bool sceneChanged);

private:
    size_t slack_;
    size_t lowest_ = 0;
    bool started_ = false;
};

// Registers the end-of-frame service that checks every `everyFrames` frames whether a trim is
// due (TrimGate above) and trims then (in a window, in the spare time of a frame's wait:
// RunInSpareTime).
void StartHeapTrim(int everyFrames = 120);

}  // namespace engine::platform
