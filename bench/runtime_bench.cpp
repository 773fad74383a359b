// Per-frame cost of the runtime's dispatch (Update over many components, resuming routines) and of
// tearing a world down, at growing sizes: the cost per object should stay flat as the world grows.
// Also a UI frame (layouts, the pointer's ray cast, painting into the draw list) with the heap
// allocations it makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Draw2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"

// Every heap allocation of the program is counted, so a benchmark can report its own per frame.
// The replaced operator new takes its memory from malloc, so its delete hands it back with free;
// g++ does not see the pair when it inlines them apart and warns of a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
std::atomic<long> g_allocations{0};
}
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace engine::ui {
void PaintUi(render::Draw2D& d);
}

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

// A hall-like screen: a canvas of N cards in a vertical layout, each card a rounded image with an
// icon, a title and a value label sized by a content fitter. One frame: the UI service (layouts,
// the hovering pointer's ray cast), the frame's updates and the painting of the draw list (no GL).
void BM_UiFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World::Reset();
    ui::Init();
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    auto* column = GameObject::CreateWith<ui::RectTransform>("Column", canvas->transform());
    column->StretchToParent();
    auto* v = column->gameObject()->AddComponent<ui::VerticalLayoutGroup>();
    v->spacing = 8;
    v->childForceExpandHeight = false;
    for (int i = 0; i < n; ++i) {
        auto* card = GameObject::CreateWith<ui::RectTransform>("Card", column);
        card->setSizeDelta({600, 90});
        card->gameObject()->AddComponent<ui::Image>()->shape = ui::ShapeKind::RoundedRect;
        auto* icon = GameObject::CreateWith<ui::RectTransform>("Icon", card);
        icon->setSizeDelta({60, 60});
        icon->setAnchoredPosition({-250, 0});
        icon->gameObject()->AddComponent<ui::Image>()->shape = ui::ShapeKind::Circle;
        auto* title = GameObject::CreateWith<ui::RectTransform>("Title", card);
        title->setSizeDelta({300, 40});
        title->gameObject()->AddComponent<ui::Text>()->setText("Card " + std::to_string(i));
        auto* value = GameObject::CreateWith<ui::RectTransform>("Value", card);
        value->setAnchoredPosition({200, 0});
        value->gameObject()->AddComponent<ui::Text>()->setText(std::to_string(i * 37) + " coins");
        value->gameObject()->AddComponent<ui::ContentSizeFitter>()->horizontalFit =
            ui::ContentSizeFitter::FitMode::PreferredSize;
    }
    render::Draw2D& d = render::Draw2D::Get();
    auto frame = [&] {
        World::Get().Step(1.0f / 60);
        ui::PaintUi(d);
        benchmark::DoNotOptimize(d.items().data());
        d.Clear();
    };
    for (int i = 0; i < 3; ++i) frame();
    long before = g_allocations.load();
    for (auto _ : state) frame();
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
    World::Reset();
}
BENCHMARK(BM_UiFrame)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    SetStderrLevel(LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
