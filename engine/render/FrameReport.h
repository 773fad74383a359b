#pragma once
// The frame report: per scene, how many frames ran (and how many were drawn), the engine's own
// main-thread CPU time per part of the frame, the driver's share (main-thread time inside GL
// calls plus every other thread of the process, where a software rasteriser works), the wall time
// a frame, draw calls, the peak memory (read once the process has spent a millisecond of CPU since the last read) and the labels' shared pages (layouts, largest size); and
// how many threads the software rasteriser drew with. Written as JSON when the app stops; with a
// trace open, a "frame_stats" event every second as well.
#include <string>

#include <nlohmann/json.hpp>

namespace engine::render {

class FrameReport {
public:
    // Turns frame timing on and starts collecting; false when the file cannot be written.
    static bool Start(const std::string& path);
    // Writes the report (also called by Stop); false on a write error.
    static bool Write();
    static void Stop();
    // The report so far, as it would be written.
    static nlohmann::json Json();
};

// Resident memory of the process now, in bytes (0 when it cannot be read).
size_t ResidentBytes();

}  // namespace engine::render
