// A long list inside a mask, as the puzzle's level select (240 buttons) and the arena's skin shop
// have it: a scroll view of N buttons (a rounded picture and a number each) in a grid of four
// columns, scrolled a little every frame, drawn through the real renderer. Reported: the engine's
// own main-thread CPU a frame (every part of the frame but the time inside GL calls, as the frame
// report counts it), the driver's draw calls and the quads drawn. Only about 28 buttons are inside
// the mask at any time, so neither the draw calls nor the engine's work should grow much with N.
// Runs offscreen (SDL_VIDEODRIVER=offscreen is set when nothing else is).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

bool StartGraphics() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SetStderrLevel(LogLevel::Warning);
    static bool ok = render::Graphics::Start({true, ""});
    return ok;
}

constexpr float kCell = 130, kGap = 20;

// The list: a 600 x 900 scroll view in the middle of the screen, its content as tall as its rows.
ui::ScrollRect* BuildList(int buttons) {
    World::Reset();
    ui::Init();
    auto* cam = GameObject::Create("Main Camera")->AddComponent<render::Camera>();
    cam->transform()->setPosition({0, 0, -10});
    cam->orthographicSize = 6.4f;
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    const int rows = (buttons + 3) / 4;
    const float height = rows * (kCell + kGap) + kGap;
    ui::ScrollRect* list = ui::CreateScrollView("Levels", canvas->transform(), {600, 900}, {600, height});
    list->horizontal = false;
    auto* grid = list->content->gameObject()->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = {kCell, kCell};
    grid->spacing = {kGap, kGap};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    for (int i = 0; i < buttons; ++i) ui::CreateButton("Level" + std::to_string(i + 1), list->content, std::to_string(i + 1), {kCell, kCell});
    return list;
}

void BM_ScrollingList(benchmark::State& state) {
    if (!StartGraphics()) return state.SkipWithError("no GL context");
    const int n = static_cast<int>(state.range(0));
    ui::ScrollRect* list = BuildList(n);
    World& world = World::Get();
    world.SetTiming(true);
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
    double engineMs = 0, calls = 0, quads = 0;
    float t = 0;
    for (auto _ : state) {
        // Down and back over the whole list in 20 s.
        t += 1.0f / 60;
        float s = std::fmod(t / 10, 2.0f);
        list->setVerticalNormalizedPosition(s < 1 ? 1 - s : s - 1);
        world.Step(1.0f / 60);
        const FrameTimes& f = world.lastFrameTimes();
        const render::Graphics::Stats g = render::Graphics::lastFrameStats();
        const double gl = render::Graphics::lastFrameDrawn() ? g.glCpuSeconds : 0;
        engineMs += (f.total - gl) * 1e3;
        calls += g.drawCalls;
        quads += g.quads;
        render::Graphics::WaitIdle();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["engineMs"] = engineMs / frames;
    state.counters["drawCalls"] = calls / frames;
    state.counters["quads"] = quads / frames;
    world.SetTiming(false);
    World::Reset();
}
BENCHMARK(BM_ScrollingList)->Arg(24)->Arg(240)->Arg(960)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
