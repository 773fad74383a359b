// Per-frame cost of the runtime's dispatch: Update over many components and resuming routines.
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
