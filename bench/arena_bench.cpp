// The arena simulation headless (seeded, a fixed 1/60 s a frame, no drawing) at 20, 200 and 2,000
// bots on a field grown with the bot count to keep the density of the 100 x 100 field with 20:
// time per frame for each pass, allocations per frame once warmed up, and, over a 36,000-frame
// run (ten minutes of play), the grid's entries with and without clearing the entries of snakes
// that left the arena, and the state hash.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "games/arena_snake/ArenaLook.h"
#include "games/arena_snake/ArenaView.h"
#include "games/arena_snake/GameManager.h"

namespace {
uint64_t g_allocs = 0;
}  // namespace

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // new here is malloc, so free matches it
#endif

// Every allocation of the process is counted, so a frame's count is exact.
void* operator new(size_t n) {
    ++g_allocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) {
    ++g_allocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

using namespace Brevan::Kesmiro;
using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60;

ArenaConfig ConfigFor(int bots, bool clear) {
    const double k = std::sqrt(bots / 20.0);
    return {static_cast<int>(std::lround(100 * k)), bots, 300 * bots / 20, clear};
}

std::unique_ptr<GameManager> Arena(int bots, bool clear) {
    Items::IDs = 1;
    auto gm = std::make_unique<GameManager>(ConfigFor(bots, clear), std::make_unique<SeededRandom>(2026));
    gm->Start();
    return gm;
}

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// One frame a loop: the passes timed one by one.
void BM_ArenaFrame(benchmark::State& state) {
    const int bots = static_cast<int>(state.range(0));
    auto gm = Arena(bots, state.range(1) != 0);
    for (int i = 0; i < 600; ++i) gm->Frame(kDt);  // warm-up: pools, trails and cells at working size
    double steps = 0, cut = 0, eat = 0, deaths = 0, rest = 0;
    const uint64_t allocs0 = g_allocs;
    for (auto _ : state) {
        auto t0 = Clock::now();
        gm->CutFirstKey();
        gm->StepPlayers(kDt);
        gm->SetPlayers();
        auto t1 = Clock::now();
        gm->CutPass();
        auto t2 = Clock::now();
        gm->EatPass();
        auto t3 = Clock::now();
        gm->DeathPass();
        auto t4 = Clock::now();
        gm->BoardPass(kDt);
        gm->Timers(kDt);
        auto t5 = Clock::now();
        steps += Seconds(t0, t1), cut += Seconds(t1, t2), eat += Seconds(t2, t3), deaths += Seconds(t3, t4),
            rest += Seconds(t4, t5);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["steps_us"] = steps / n * 1e6;
    state.counters["cut_us"] = cut / n * 1e6;
    state.counters["eat_us"] = eat / n * 1e6;
    state.counters["death_us"] = deaths / n * 1e6;
    state.counters["board_us"] = rest / n * 1e6;
    state.counters["allocs/frame"] = static_cast<double>(g_allocs - allocs0) / n;
    state.counters["field"] = gm->fieldSize();
}
BENCHMARK(BM_ArenaFrame)
    ->ArgsProduct({{20, 200, 2000}, {1}})
    ->ArgNames({"bots", "clear"})
    ->Unit(benchmark::kMicrosecond);

// Ten minutes of play: the grid's entries as the run goes on, the bots made, and the state hash.
void BM_ArenaLongRun(benchmark::State& state) {
    const int bots = static_cast<int>(state.range(0));
    const bool clear = state.range(1) != 0;
    const int frames = static_cast<int>(state.range(2));
    for (auto _ : state) {
        auto gm = Arena(bots, clear);
        size_t peak = 0, at1 = 0, atHalf = 0;
        for (int f = 1; f <= frames; ++f) {
            gm->Frame(kDt);
            if (f % 600 == 0) {
                size_t e = gm->grid.EntryCount();
                peak = std::max(peak, e);
                if (f == 3600) at1 = e;
                if (f == frames / 2) atHalf = e;
            }
        }
        state.counters["entries_1min"] = static_cast<double>(at1);
        state.counters["entries_half"] = static_cast<double>(atHalf);
        state.counters["entries_end"] = static_cast<double>(gm->grid.EntryCount());
        state.counters["snake_entries_end"] = static_cast<double>(gm->grid.SnakeEntryCount());
        state.counters["entries_peak"] = static_cast<double>(peak);
        state.counters["bots_made"] = gm->bornBots;
        char hash[32];
        std::snprintf(hash, sizeof hash, "hash=%016llx", static_cast<unsigned long long>(gm->StateHash()));
        state.SetLabel(hash);
    }
}
BENCHMARK(BM_ArenaLongRun)
    ->Args({20, 1, 36000})
    ->Args({20, 0, 36000})
    ->Args({200, 1, 36000})
    ->Args({200, 0, 36000})
    ->Args({2000, 1, 36000})
    ->Args({2000, 0, 36000})
    ->ArgNames({"bots", "clear", "frames"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One drawn frame of the arena at 20 bots (offscreen): the submission time of the arena's own
// renderer (field, food, snakes, effects; no UI and no name labels), its draw calls, and the parts of
// all snakes in the arena.
void BM_ArenaDrawnFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static bool ok = engine::render::Graphics::Start({true, ""});
    if (!ok) return state.SkipWithError("no GL context");
    engine::World::Reset();
    auto gm = Arena(20, true);
    for (int i = 0; i < 600; ++i) gm->Frame(kDt);
    auto* cam = engine::GameObject::Create("cam")->AddComponent<engine::render::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 9;
    cam->backgroundColor = look::kWorld;
    engine::GameObject::Create("Arena")->AddComponent<ArenaView>();
    // The camera follows the longest snake, as it would follow a human that grew big.
    auto follow = [&] {
        const Player* big = gm->allPlayers.front().get();
        for (const auto& p : gm->allPlayers)
            if (p->length > big->length) big = p.get();
        cam->transform()->setPosition({big->head().Position().x, big->head().Position().y, -10});
    };
    follow();
    engine::render::Graphics::DrawFrame();
    engine::render::Graphics::WaitIdle();
    double submit = 0;
    for (auto _ : state) {
        gm->Frame(kDt);
        follow();
        engine::render::Graphics::DrawFrame();
        submit += engine::render::Graphics::lastFrameStats().submitSeconds;
        engine::render::Graphics::WaitIdle();
    }
    const auto st = engine::render::Graphics::lastFrameStats();
    state.counters["submit_us"] = submit / static_cast<double>(state.iterations()) * 1e6;
    state.counters["drawCalls"] = st.drawCalls;
    state.counters["snakeParts"] = [&] {
        double n = 0;
        for (const auto& p : gm->allPlayers) n += static_cast<double>(p->bodyParts.size());
        return n;
    }();
    engine::World::Reset();
}
BENCHMARK(BM_ArenaDrawnFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::SetStderrLevel(engine::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
