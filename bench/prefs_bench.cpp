// What the end-of-frame save of stored settings costs: nothing measurable in a frame that changed
// nothing, one atomic write (with its fsync) in a frame that changed a value.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {
struct Folder {
    std::filesystem::path path;
    Folder() {
        std::string t = (std::filesystem::temp_directory_path() / "gamebox-bench-XXXXXX").string();
        path = mkdtemp(t.data());
        files::SetDataDir(path);
        World::Reset();
        Prefs::Start();
        // A settings file of a played box: a few dozen keys.
        for (int i = 0; i < 40; ++i) Prefs::SetInt("Key" + std::to_string(i), i);
        Prefs::SetString("DateTime", "2025/03/10 12:00:00");
        World::Get().Step(1.0f / 60);
    }
    ~Folder() {
        World::Reset();
        std::filesystem::remove_all(path);
    }
};

// The save check alone, as the frame runs it.
void BM_EndOfFrameSaveNothingChanged(benchmark::State& state) {
    Folder f;
    for (auto _ : state) Prefs::SaveChangedAtFrameEnd();
}
BENCHMARK(BM_EndOfFrameSaveNothingChanged);

// A whole empty frame with and without a change: the difference is the save.
void BM_EmptyFrameNothingChanged(benchmark::State& state) {
    Folder f;
    for (auto _ : state) World::Get().Step(1.0f / 60);
}
BENCHMARK(BM_EmptyFrameNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrameCoinChanged(benchmark::State& state) {
    Folder f;
    int coin = 0;
    for (auto _ : state) {
        Prefs::SetInt("Coin", ++coin);
        World::Get().Step(1.0f / 60);
    }
}
BENCHMARK(BM_EmptyFrameCoinChanged)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
