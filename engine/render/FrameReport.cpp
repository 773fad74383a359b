#include "engine/render/FrameReport.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>
#include <cstdio>
#include <fstream>
#include <map>

#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/platform/RasterThreads.h"
#include "engine/platform/ResidentSize.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureAtlas.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine::render {
namespace {

// Sums over the frames of one scene (or of one second, for the trace).
struct Sums {
    int64_t frames = 0, drawn = 0;
    double input = 0, fixed = 0, update = 0, routines = 0, tweens = 0, lateUpdate = 0, drawSubmit = 0, endFrame = 0;
    double engine = 0, driver = 0, process = 0, engineMax = 0, processMax = 0;
    double drawnProcess = 0, redrawn = 0;  // over the drawn frames only
    double wall = 0, drawnWall = 0, drawnWallMax = 0;
    int64_t drawCalls = 0, drawCallsMax = 0;
    size_t peakBytes = 0;
    int64_t labelLayouts = 0;     // times the labels' pages were laid out anew
    size_t labelPagePixels = 0;   // the most their pages held
    // The real time from one frame's showing to the next one's (the end of its swap, or of its
    // wait for its due time when it drew nothing; the frame's end without a Draw phase), in bins
    // of 10 us up to 50 ms; the frames at 20 ms and more counted apart.
    static constexpr int kIntervalBins = 5000;
    std::vector<int32_t> intervalBins;
    int64_t intervals = 0, intervalsOver20 = 0;
    double intervalSum = 0;

    void AddInterval(double seconds) {
        if (intervalBins.empty()) intervalBins.assign(kIntervalBins + 1, 0);
        ++intervals;
        intervalSum += seconds;
        if (seconds >= 0.020) ++intervalsOver20;
        ++intervalBins[std::clamp(static_cast<int>(seconds * 1e5), 0, kIntervalBins)];
    }
    double IntervalMedianMs() const {
        int64_t seen = 0;
        for (int i = 0; i <= kIntervalBins; ++i)
            if ((seen += intervalBins[i]) * 2 >= intervals) return (i + 0.5) / 100.0;
        return 0;
    }

    // `t.wall` less `waited`: the frame's own time, without the wait for its due time.
    void Add(const FrameTimes& t, double waited, const Graphics::Stats& g, bool drawn, size_t rss, size_t layouts,
             size_t pagePixels) {
        ++frames;
        if (drawn) ++this->drawn;
        // The Draw phase less the main thread's time inside GL calls is the engine's submission.
        double gl = drawn ? g.glCpuSeconds : 0;
        double submit = std::max(0.0, t.draw - gl);
        double own = t.input + t.fixed + t.update + t.routines + t.tweens + t.lateUpdate + submit + t.endFrame;
        input += t.input, fixed += t.fixed, update += t.update, routines += t.routines, tweens += t.tweens;
        lateUpdate += t.lateUpdate, drawSubmit += submit, endFrame += t.endFrame;
        engine += own;
        driver += gl + std::max(0.0, t.process - t.total);
        process += t.process;
        if (drawn) drawnProcess += t.process, redrawn += g.redrawnShare;
        const double ownWall = std::max(0.0, t.wall - waited);
        wall += ownWall;
        if (drawn) drawnWall += ownWall, drawnWallMax = std::max(drawnWallMax, ownWall);
        engineMax = std::max(engineMax, own);
        processMax = std::max(processMax, t.process);
        int calls = drawn ? g.drawCalls : 0;
        drawCalls += calls;
        drawCallsMax = std::max<int64_t>(drawCallsMax, calls);
        peakBytes = std::max(peakBytes, rss);
        labelLayouts += static_cast<int64_t>(layouts);
        labelPagePixels = std::max(labelPagePixels, pagePixels);
    }

    nlohmann::json Json() const {
        auto ms = [this](double seconds) { return frames ? std::round(seconds / frames * 1e6) / 1e3 : 0.0; };
        auto max = [](double seconds) { return std::round(seconds * 1e6) / 1e3; };
        return {
            {"frames", frames},
            {"framesDrawn", drawn},
            {"engineCpuMs",
             {{"input", ms(input)}, {"fixedSteps", ms(fixed)}, {"update", ms(update)}, {"routines", ms(routines)},
              {"tweens", ms(tweens)}, {"lateUpdate", ms(lateUpdate)}, {"drawSubmission", ms(drawSubmit)},
              {"endOfFrame", ms(endFrame)}, {"total", ms(engine)}, {"max", max(engineMax)}}},
            {"driverCpuMs", ms(driver)},
            {"processCpuMs", {{"mean", ms(process)}, {"max", max(processMax)},
                              {"drawnMean", drawn ? std::round(drawnProcess / drawn * 1e6) / 1e3 : 0.0}}},
            // Wall time a frame, for how long the drawing takes (not how much it costs).
            {"wallMs", {{"mean", ms(wall)}, {"drawnMean", drawn ? std::round(drawnWall / drawn * 1e6) / 1e3 : 0.0},
                        {"drawnMax", max(drawnWallMax)}}},
            {"redrawnShare", drawn ? std::round(redrawn / drawn * 1000) / 1000 : 0.0},
            {"drawCalls", {{"mean", frames ? std::round(static_cast<double>(drawCalls) / frames * 10) / 10 : 0.0}, {"max", drawCallsMax}}},
            {"peakMemoryMB", std::round(static_cast<double>(peakBytes) / (1 << 20) * 10) / 10},
            {"labelPages", {{"layouts", labelLayouts},
                            {"largestMB", std::round(static_cast<double>(labelPagePixels) * 4 / (1 << 20) * 10) / 10}}},
            // How the frames were paced: the real time between them, and frames a second.
            {"intervalMs", {{"median", intervals ? IntervalMedianMs() : 0.0},
                            {"mean", intervals ? std::round(intervalSum / intervals * 1e6) / 1e3 : 0.0},
                            {"over20", intervalsOver20}}},
            {"fps", intervalSum > 0 ? std::round(intervals / intervalSum * 100) / 100 : 0.0},
        };
    }
};

struct State {
    bool on = false;
    std::string path;
    std::vector<std::string> order;  // scenes in the order they first ran
    std::map<std::string, Sums> scenes;
    Sums second;
    std::string secondScene;
    size_t labelLayouts = 0;  // the labels' pages' count of layouts at the last frame
    std::optional<std::chrono::steady_clock::time_point> lastShown;  // the last frame's showing
    size_t resident = 0;     // the resident size last read
    int sinceResident = 0;   // frames since it was read
    double cpuSinceResident = 0;  // the process's CPU seconds since then
    std::string lastScene;   // the last frame's scene
};

// The resident size is read again once the process has spent this much CPU since the last read,
// and at least every so many frames.
constexpr double kResidentEveryCpu = 0.001;
constexpr int kResidentEvery = 60;

State& R() {
    static State s;
    return s;
}

void OnFrame() {
    State& r = R();
    World& w = World::Get();
    const std::string& scene = w.activeSceneName().empty() ? std::string("(none)") : w.activeSceneName();
    Graphics::Stats g = Graphics::lastFrameStats();
    bool drawn = Graphics::lastFrameDrawn();
    // The resident size is read (a system call of about 10 us) at a scene's first frame and once
    // the process has spent a millisecond of CPU since the last read: at every frame that costs
    // that much, where memory is taken (loads, drawing), and after a few cheap frames, which
    // change it little (faulting in a MB of new pages alone takes a few tenths of a millisecond);
    // a still scene's frames of 40 us read it about every 25th frame, and every 60th at most.
    const bool newScene = scene != r.lastScene;
    r.cpuSinceResident += w.lastFrameTimes().process;
    if (newScene || ++r.sinceResident >= kResidentEvery || r.cpuSinceResident >= kResidentEveryCpu) {
        r.resident = ResidentBytes();
        r.sinceResident = 0;
        r.cpuSinceResident = 0;
    }
    if (newScene) r.lastScene = scene;
    const size_t rss = r.resident;
    const TextureAtlas& labels = TextureAtlas::Labels();
    const size_t layouts = labels.layouts() - r.labelLayouts, pagePixels = labels.pagePixels();
    r.labelLayouts = labels.layouts();
    // A Draw phase ran this frame when it noted a showing later than the last frame's.
    const bool shown = g.shownAt.time_since_epoch().count() != 0 && (!r.lastShown || g.shownAt > *r.lastShown);
    const double waited = shown ? g.waitSeconds : 0;
    auto [it, added] = r.scenes.try_emplace(scene);
    if (added) r.order.push_back(scene);
    it->second.Add(w.lastFrameTimes(), waited, g, drawn, rss, layouts, pagePixels);
    const auto now = shown ? g.shownAt : std::chrono::steady_clock::now();
    const double interval = r.lastShown ? std::chrono::duration<double>(now - *r.lastShown).count() : -1;
    r.lastShown = now;
    if (interval >= 0) it->second.AddInterval(interval);
    if (!trace::Enabled()) return;
    if (scene != r.secondScene) r.second = {}, r.secondScene = scene;
    r.second.Add(w.lastFrameTimes(), waited, g, drawn, rss, layouts, pagePixels);
    if (interval >= 0) r.second.AddInterval(interval);
    if (r.second.frames >= 60) {
        nlohmann::json j = r.second.Json();
        j["scene"] = scene;
        trace::Event("frame_stats", std::move(j));
        r.second = {};
    }
}

}  // namespace

size_t ResidentBytes() { return platform::ResidentBytes(); }

bool FrameReport::Start(const std::string& path) {
    State& r = R();
    {
        std::ofstream probe(path);
        if (!probe) return false;
    }
    r = State{};
    r.labelLayouts = TextureAtlas::Labels().layouts();
    r.on = true;
    r.path = path;
    World::Get().SetTiming(true);
    World::Get().SetFrameObserver(OnFrame);
    return true;
}

nlohmann::json FrameReport::Json() {
    State& r = R();
    nlohmann::json scenes = nlohmann::json::array();
    for (const std::string& name : r.order) {
        nlohmann::json j = r.scenes[name].Json();
        j["scene"] = name;
        scenes.push_back(std::move(j));
    }
    // How many threads the software rasteriser drew with, and who chose that; null for a GPU.
    const platform::RasterThreadsInUse threads = platform::RasterThreads();
    nlohmann::json raster = threads.software ? nlohmann::json{{"count", threads.count}, {"chosenBy", threads.chosenBy}} : nullptr;
    return {{"frames", Time::frameCount()}, {"rasterThreads", std::move(raster)}, {"scenes", std::move(scenes)}};
}

bool FrameReport::Write() {
    State& r = R();
    if (!r.on) return true;
    std::ofstream out(r.path, std::ios::trunc);
    out << Json().dump(2) << '\n';
    if (!out) {
        LogError("cannot write the frame report " + r.path);
        return false;
    }
    return true;
}

void FrameReport::Stop() {
    if (!R().on) return;
    Write();
    R().on = false;
    World::Get().SetTiming(false);
    World::Get().SetFrameObserver({});
}

}  // namespace engine::render
