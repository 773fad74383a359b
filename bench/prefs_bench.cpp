// What the end-of-frame save of stored settings costs: nothing measurable in a frame that changed
// nothing, one atomic write (with its fsync) in a frame that changed a value, however many saves
// the frame asked for, and a journal more when a save file changed with the settings.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/data/Files.h"
#include "engine/data/FrameWrites.h"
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
// A purchase: four values, each saved as the game asks, inside one frame.
void BM_FrameWithFourSavedValues(benchmark::State& state) {
    Folder f;
    int coin = 0;
    World::Get().AddService("bench step", Phase::Input, [&coin] {
        for (const char* key : {"Coin", "Skins", "Selected", "Type"}) {
            Prefs::SetInt(key, ++coin);
            Prefs::Save();
        }
    });
    for (auto _ : state) World::Get().Step(1.0f / 60);
    World::Get().AddService("bench step", Phase::Input, [] {});
}
BENCHMARK(BM_FrameWithFourSavedValues)->Unit(benchmark::kMicrosecond);

// A star move: the score and the board file of one frame, through the journal.
void BM_FrameWithASaveFileAndAValue(benchmark::State& state) {
    Folder f;
    int score = 0;
    const std::string board(420, '1');
    World::Get().AddService("bench step", Phase::Input, [&] {
        Prefs::SetInt("Score", ++score);
        files::FrameWrites::Write(f.path / "StarScece.msg", board);
    });
    for (auto _ : state) World::Get().Step(1.0f / 60);
    World::Get().AddService("bench step", Phase::Input, [] {});
}
BENCHMARK(BM_FrameWithASaveFileAndAValue)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
