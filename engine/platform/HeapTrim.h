#pragma once
// Hands the heap's free pages back to the system every so many frames. A long run frees and
// allocates many small blocks (objects, labels, the driver's state); glibc keeps the pages of the
// freed ones, so the resident size would creep up by tens of MB over a few minutes of a game while
// the memory in use stays the same.
namespace engine::platform {

// Registers the end-of-frame service that trims the heap every `everyFrames` frames.
void StartHeapTrim(int everyFrames = 120);

}  // namespace engine::platform
