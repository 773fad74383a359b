// Per-frame cost of the runtime's dispatch (Update over many components, resuming routines) and of
// tearing a world down, at growing sizes: the cost per object should stay flat as the world grows.
#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {
class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

Routine Forever(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame();
    }
}

void BM_UpdateDispatch10k(benchmark::State& state) {
    World::Reset();
    for (int i = 0; i < 10000; ++i) GameObject::Create("S")->AddComponent<Spinner>();
    World::Get().Step(1.0f / 60);
    for (auto _ : state) World::Get().Step(1.0f / 60);
    World::Reset();
}
BENCHMARK(BM_UpdateDispatch10k)->Unit(benchmark::kMicrosecond);

// One frame over N objects; "secPerObject" (seconds, shown with SI prefixes) should not grow with N.
void BM_UpdateDispatch(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World::Reset();
    for (int i = 0; i < n; ++i) GameObject::Create("S")->AddComponent<Spinner>();
    World::Get().Step(1.0f / 60);
    for (auto _ : state) World::Get().Step(1.0f / 60);
    state.counters["secPerObject"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    World::Reset();
}
BENCHMARK(BM_UpdateDispatch)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMicrosecond);

// World::Reset of N root objects, each with a child and two components (a scene switch's teardown).
void BM_WorldReset(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        World::Reset();
        for (int i = 0; i < n; ++i) {
            GameObject* go = GameObject::Create("R");
            go->AddComponent<Spinner>();
            GameObject* child = GameObject::Create("C");
            child->transform()->SetParent(go->transform());
            child->AddComponent<Spinner>();
        }
        World::Get().Step(1.0f / 60);
        state.ResumeTiming();
        World::Reset();
    }
    state.counters["objects"] = 2.0 * n;
}
BENCHMARK(BM_WorldReset)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Resume10kRoutines(benchmark::State& state) {
    World::Reset();
    int counter = 0;
    auto* owner = GameObject::Create("R")->AddComponent<Spinner>();
    for (int i = 0; i < 10000; ++i) owner->StartCoroutine(Forever(&counter));
    for (auto _ : state) World::Get().Step(1.0f / 60);
    benchmark::DoNotOptimize(counter);
    World::Reset();
}
BENCHMARK(BM_Resume10kRoutines)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    SetStderrLevel(LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
