// The chain game's scene "Snake" with a long chain: the engine's own CPU a frame, as the frame
// report counts it (every part of the frame on the main thread, less its time inside GL calls),
// with chains of 5, 100, 350 and 700 balls climbing an empty course, drawn offscreen at 720 x 1280
// (Mesa's software rasteriser at two threads); and the parts that grow with the chain: the fixed
// steps, the late update (laying the balls out along the trail), the draw submission, and the
// quads drawn (update and the rest are given too). The
// view shows about 25 balls; the rest of a long chain hangs below it.
// Runs offscreen (SDL_VIDEODRIVER=offscreen is set when nothing else is).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/World.h"
#include "engine/ui/Ui.h"
#include "games/snake_blocks/BallSnake.h"
#include "games/snake_blocks/GameController.h"
#include "games/snake_blocks/Register.h"
#include "games/snake_blocks/SnakeScene.h"
#include "games/snake_blocks/Spawner.h"
#include "hall/catalogue/GameCatalogue.h"

using namespace engine;
using namespace MiniGames::Snake2;

namespace {

constexpr float kDt = 1.0f / 60;

bool StartOnce() {
    static bool ok = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "2", 0);
        SetStderrLevel(LogLevel::Warning);
        static const std::string dir = (std::filesystem::temp_directory_path() / ("chain_bench_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(dir);
        files::SetDataDir(dir);
        host::Install(nullptr);
        l10n::Init();
        l10n::SetCurrentLanguage("English");
        ui::Init();
        input::Init();
        render::Screen::ResetForTests();
        MiniGames::Snake2::Register(MiniGamesHall::GameCatalogue::Get());
        Registry r;
        SnakeScene::Register(r);
        return render::Graphics::Start({true, ""});
    }();
    return ok;
}

// The scene in play with a chain of `balls`, nothing on the course, the chain laid out to its end.
void Build(int balls) {
    World::Reset();
    Prefs::DeleteAll();
    SnakeScene::ResetStatics();
    Random::InitState(1);
    World& w = World::Get();
    w.LoadScene("Snake");
    w.Step(kDt);
    GameController::Instance()->StartGame();
    Spawner::Instance()->windowTopOffset = -1e6f;  // no blocks: the chain climbs for ever
    BallSnake* chain = BallSnake::Instance();
    chain->CreateBalls(balls - chain->BallCount());
    // Long enough for the whole chain to leave its start and hang behind the head.
    const int frames = static_cast<int>(balls * 0.75f / 5 * 60) + 120;
    for (int i = 0; i < frames; ++i) w.Step(kDt);
}

void BM_ChainFrame(benchmark::State& state) {
    if (!StartOnce()) {
        state.SkipWithError("no GL context");
        return;
    }
    const int balls = static_cast<int>(state.range(0));
    Build(balls);
    World& w = World::Get();
    w.SetTiming(true);
    double engineMs = 0, lateMs = 0, submitMs = 0, quads = 0, fixedMs = 0, updateMs = 0, otherMs = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        w.Step(kDt);
        const FrameTimes& t = w.lastFrameTimes();
        const render::Graphics::Stats g = render::Graphics::lastFrameStats();
        const double gl = render::Graphics::lastFrameDrawn() ? g.glCpuSeconds : 0;
        const double submit = std::max(0.0, t.draw - gl);
        engineMs += (t.input + t.fixed + t.update + t.routines + t.tweens + t.lateUpdate + submit + t.endFrame) * 1e3;
        lateMs += t.lateUpdate * 1e3;
        fixedMs += t.fixed * 1e3;
        updateMs += t.update * 1e3;
        otherMs += (t.input + t.routines + t.tweens + t.endFrame) * 1e3;
        submitMs += submit * 1e3;
        quads += g.quads;
        ++frames;
    }
    w.SetTiming(false);
    if (BallSnake::Instance()->BallCount() != balls) state.SkipWithError("the chain lost balls");
    state.counters["engine_ms"] = engineMs / static_cast<double>(frames);
    state.counters["late_update_ms"] = lateMs / static_cast<double>(frames);
    state.counters["draw_submit_ms"] = submitMs / static_cast<double>(frames);
    state.counters["fixed_ms"] = fixedMs / static_cast<double>(frames);
    state.counters["update_ms"] = updateMs / static_cast<double>(frames);
    state.counters["other_ms"] = otherMs / static_cast<double>(frames);
    state.counters["quads"] = quads / static_cast<double>(frames);
}
BENCHMARK(BM_ChainFrame)->Arg(5)->Arg(100)->Arg(350)->Arg(700)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
