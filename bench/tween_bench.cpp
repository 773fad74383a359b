// Per-frame cost of 10,000 running tweens, next to the same frame without them.
#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kCount = 10000;
constexpr float kFrame = 1.0f / 60.0f;

void Build(bool withTweens) {
    engine::World::Reset();
    // Room for the whole count is asked for before the first tween is made.
    engine::tween::SetCapacity(kCount, 300);
    for (int i = 0; i < kCount; ++i) {
        auto* t = engine::GameObject::Create("T")->transform();
        // Endless loops keep the tweens running however long the benchmark lasts. Tween 250 heads
        // for (50, 2) and takes 0.5 + 5 * 0.1 = 1 s each way.
        if (withTweens)
            engine::tween::MoveTo(t, {float(i % 100), float(i / 100), 0}, 0.5f + float(i % 7) * 0.1f)
                .SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
    // One step outside the timed loop keeps first-frame work out of the figures.
    engine::World::Get().Step(kFrame);
}

void BM_FrameWith10000Tweens(benchmark::State& state) {
    Build(true);
    for (auto _ : state) engine::World::Get().Step(kFrame);
    state.SetItemsProcessed(state.iterations() * kCount);
    engine::World::Reset();
}

// Steps the same 10,000 objects, so the difference between the two results is the tweens' share.
void BM_FrameWithoutTweens(benchmark::State& state) {
    Build(false);
    for (auto _ : state) engine::World::Get().Step(kFrame);
    engine::World::Reset();
}

}  // namespace

BENCHMARK(BM_FrameWith10000Tweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
