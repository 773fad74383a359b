// Drawing cost: time per frame to submit 1,000 to 16,000 sprites (and 10,000 with 200 unchanged
// text labels drawn from the labels' shared pages), draw calls for 1,000 sprites from one sheet, and the same sprites through SDL's own
// 2D renderer as the reference. Both sides are timed alike: from the frame's first command to the
// last one handed to the driver, and both wait outside the timing until the driver has finished
// the frame, so neither frame overlaps the rasterising of the one before. Both draw the same
// picture (the same cells at the same pixels in the same order, nearest texels, a black
// background): the reference counts the pixels where its frame differs from ours. Then what one
// full-screen pass costs the driver, by kind of screen-space item (a box of one colour, opaque or
// see-through, a shaded rounded box, a see-through picture, a soft rounded box of one colour,
// whose middle the solid build draws), timed as the CPU time of the whole process until the
// driver has finished the frame, its rasteriser threads included.
// Runs offscreen (SDL_VIDEODRIVER=offscreen is set when nothing else is).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <numeric>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureAtlas.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"

using namespace engine;
using namespace engine::render;

namespace {

constexpr int kSheet = 256, kCell = 32;

ImagePtr SheetImage() {
    static ImagePtr img = [] {
        auto i = std::make_shared<Image>(kSheet, kSheet);
        for (int y = 0; y < kSheet; ++y)
            for (int x = 0; x < kSheet; ++x) {
                uint8_t* p = i->at(x, y);
                p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 128, p[3] = 255;
            }
        return i;
    }();
    return img;
}

bool StartGraphics() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SetStderrLevel(LogLevel::Warning);
    static bool ok = Graphics::Start({true, ""});
    return ok;
}

// Sprite i: sheet cell i mod 64, its bottom-left corner at (7 (i mod 97), 12 (i / 97)) pixels from
// the screen's bottom-left, sorting order i mod 7 (so the list needs sorting).
constexpr int kPerRow = kSheet / kCell;
int CellOf(int i) { return i % (kPerRow * kPerRow); }
int SortingOrderOf(int i) { return i % 7; }

// n sprites, each a cell of one sheet, spread over the 720 x 1280 screen of an orthographic
// camera at 100 pixels a unit.
void BuildScene(int n) {
    World::Reset();
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->transform()->setPosition({0, 0, -10});
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = Color::Black();
    TexturePtr sheet = Texture::FromImage(SheetImage());
    sheet->filter = TextureFilter::Nearest;
    for (int i = 0; i < n; ++i) {
        auto* go = GameObject::Create("s");
        go->transform()->setPosition({(i % 97) * 0.07f - 3.44f, (i / 97) * 0.12f - 6.24f, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        const int cell = CellOf(i);
        sr->sprite = Sprite::Region(sheet, (cell % kPerRow) * kCell, (cell / kPerRow) * kCell, kCell, kCell, 100);
        sr->sortingOrder = SortingOrderOf(i);
    }
}

std::map<int64_t, double> g_oursSeconds;  // by sprite count
std::map<int64_t, Image> g_oursFrame;     // the last frame drawn, by sprite count

void BM_SubmitSprites(benchmark::State& state) {
    if (!StartGraphics()) return state.SkipWithError("no GL context");
    BuildScene(static_cast<int>(state.range(0)));
    World::Get().SetTiming(true);  // the GL calls' CPU time is read while the world times frames
    Graphics::DrawFrame();
    Graphics::WaitIdle();
    double total = 0, build = 0, gl = 0;
    for (auto _ : state) {
        Graphics::DrawFrame();
        // Only the submission counts; what follows (resolve, rasterising) is the GPU's time.
        double t = Graphics::lastFrameStats().submitSeconds;
        state.SetIterationTime(t);
        total += t;
        build += Graphics::lastFrameStats().buildSeconds;
        gl += Graphics::lastFrameStats().glCpuSeconds;
        Graphics::WaitIdle();
    }
    // Where the frame's main-thread CPU went: our own collecting, sorting and batching, and the
    // driver's work inside the GL calls (for sprites, its vertex stage and triangle set-up).
    state.counters["buildMs"] = build * 1e3 / static_cast<double>(state.iterations());
    state.counters["glMs"] = gl * 1e3 / static_cast<double>(state.iterations());
    g_oursSeconds[state.range(0)] = total / static_cast<double>(state.iterations());
    g_oursFrame[state.range(0)] = Graphics::ReadFrame();
    state.counters["drawCalls"] = Graphics::lastFrameStats().drawCalls;
    World::Get().SetTiming(false);
    World::Reset();
}
BENCHMARK(BM_SubmitSprites)->Arg(1000)->Arg(4000)->Arg(10000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(60)->UseManualTime();

// The same sprites with 200 world-space labels whose texts stay the same from frame to frame.
void BM_SubmitSprites10kAnd200Labels(benchmark::State& state) {
    if (!StartGraphics()) return state.SkipWithError("no GL context");
    BuildScene(10000);
    for (int i = 0; i < 200; ++i) {
        auto* go = GameObject::Create("label");
        go->transform()->setPosition({(i % 10) * 0.7f - 3.2f, (i / 10) * 0.6f - 6.0f, 0});
        auto* tr = go->AddComponent<TextRenderer>();
        tr->text = "Score " + std::to_string(i * 37);
        tr->style.size = 28;
        tr->sortingOrder = 10;
    }
    // Each drawn frame counts as a frame of the app, as the world's step would count it: the
    // labels' shared pages settle between frames (here, after the first, on one page).
    auto frame = [] {
        ++Time::s.frameCount;
        Graphics::DrawFrame();
    };
    frame();  // lays out, rasterises and uploads the labels once
    frame();
    Graphics::WaitIdle();
    for (auto _ : state) {
        frame();
        state.SetIterationTime(Graphics::lastFrameStats().submitSeconds);
        Graphics::WaitIdle();
    }
    state.counters["drawCalls"] = Graphics::lastFrameStats().drawCalls;
    state.counters["labelPages"] = static_cast<double>(TextureAtlas::Labels().stats().pages);
    World::Reset();
}
BENCHMARK(BM_SubmitSprites10kAnd200Labels)->Unit(benchmark::kMillisecond)->Iterations(60)->UseManualTime();

// The engine's own share of a frame without any GL: collecting the sprites and sorting them.
void BM_CollectAndSortSprites10k(benchmark::State& state) {
    BuildScene(10000);
    Camera* cam = Camera::main();
    RenderQueue q;
    for (auto _ : state) {
        q.Begin(cam->transform()->position(), cam->transform()->forward(), true);
        for (Renderer* r : Renderer::All()) r->Collect(q, *cam);
        q.Sort();
        benchmark::DoNotOptimize(q.entries.data());
    }
    World::Reset();
}
BENCHMARK(BM_CollectAndSortSprites10k)->Unit(benchmark::kMillisecond);

void BM_DrawCallsOneSheet1k(benchmark::State& state) {
    if (!StartGraphics()) return state.SkipWithError("no GL context");
    BuildScene(1000);
    for (auto _ : state) {
        Graphics::DrawFrame();
        state.PauseTiming();
        Graphics::WaitIdle();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = Graphics::lastFrameStats().drawCalls;
    state.counters["sprites"] = Graphics::lastFrameStats().quads;
    World::Reset();
}
BENCHMARK(BM_DrawCallsOneSheet1k)->Unit(benchmark::kMillisecond)->Iterations(60);

// What one full-screen pass costs the driver, by kind of screen-space item: each frame draws
// the one item over the whole 720 x 1280 screen, a little different every frame so that all of
// it is drawn again. Kind 0 has no item (only the camera's colour changes): a frame's fixed cost.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Steps of one 8-bit level, so that every frame's colours differ from the last frame's.
float Step(int frame) { return static_cast<float>(frame % 16) / 255.0f; }

constexpr Rect kWholeScreen{0, 0, 720, 1280};

TexturePtr PictureTexture() {
    static TexturePtr tex = Texture::Create(SheetImage());  // its own texture, filtered linearly
    return tex;
}

Quad2D SoftRoundedBox(int frame, bool shaded) {
    Quad2D q;
    q.rect = kWholeScreen;
    q.style.kind = ShapeKind::RoundedRect;
    q.style.cornerRadius = 32;
    q.style.softness = 8;
    q.color = Color(0.9f, 0.85f, 0.7f + Step(frame), 1);
    if (shaded) {
        q.style.gradient = Gradient::Linear;
        q.style.color2 = Color(0.5f, 0.6f, 0.9f, 1);
    }
    return q;
}

struct FullScreenItem {
    const char* name;
    void (*add)(Draw2D& d, int frame);  // null: no item
};
const FullScreenItem kFullScreenItems[] = {
    {"no item", nullptr},
    {"opaque box", [](Draw2D& d, int i) { d.FillRect(kWholeScreen, Color(0.2f, 0.3f, 0.4f + Step(i), 1)); }},
    {"see-through box", [](Draw2D& d, int i) { d.FillRect(kWholeScreen, Color(0, 0, 0, 0.45f + Step(i))); }},
    {"shaded rounded box",  // a gradient: the shape build at every pixel
     [](Draw2D& d, int i) { d.Add(SoftRoundedBox(i, true)); }},
    {"see-through picture", [](Draw2D& d, int i) { d.Image(kWholeScreen, PictureTexture(), Color(1, 1, 1, 0.45f + Step(i))); }},
    {"soft rounded box",  // one colour: its middle drawn solid, its edge by the shape build
     [](Draw2D& d, int i) { d.Add(SoftRoundedBox(i, false)); }},
};

void BM_FullScreenPass(benchmark::State& state) {
    if (!StartGraphics()) return state.SkipWithError("no GL context");
    const FullScreenItem& item = kFullScreenItems[state.range(0)];
    World::Reset();
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->transform()->setPosition({0, 0, -10});
    cam->orthographicSize = 6.4f;
    int frame = 0;
    auto build = [&] {
        cam->backgroundColor = Color(0.1f, 0.1f, 0.1f + (item.add ? 0 : Step(frame)), 1);
        if (item.add) item.add(Draw2D::Get(), frame);
        ++frame;
    };
    for (int i = 0; i < 3; ++i) {  // builds the shaders and uploads the picture
        build();
        Graphics::DrawFrame();
    }
    Graphics::WaitIdle();
    double wall = 0;
    Graphics::Stats stats;
    for (auto _ : state) {
        build();
        // The whole process's CPU time: the driver's rasteriser threads do the drawing.
        const double cpu0 = ProcessCpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        Graphics::DrawFrame();
        Graphics::WaitIdle();
        const double cpu = ProcessCpuSeconds() - cpu0;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        state.SetIterationTime(cpu);
        stats = Graphics::lastFrameStats();
        if (stats.redrawnShare != 1 || stats.overBase || (item.add != nullptr) != (stats.drawCalls > 0)) {
            state.SkipWithError("the frame was not drawn whole");
            break;
        }
    }
    state.counters["wallMs"] = 1e3 * wall / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["drawCalls"] = stats.drawCalls;
    state.SetLabel(item.name);
    World::Reset();
}
BENCHMARK(BM_FullScreenPass)->DenseRange(0, 5)->ArgName("kind")->Unit(benchmark::kMillisecond)->Iterations(120)->UseManualTime();

// The same sheet cells through SDL_Renderer (its GL back end batches them too).
void BM_SdlRendererSprites(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* win = SDL_CreateWindow("ref", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) return state.SkipWithError(SDL_GetError());
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(SheetImage()->pixels.data()), kSheet, kSheet, 32,
                                                           kSheet * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surf);
    SDL_FreeSurface(surf);
    // SDL's renderer makes its context current; waiting for it is glFinish on that context.
    auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    // Handed over in our drawing order (by sorting order, then creation), rows counted from the top.
    std::vector<int> order(static_cast<size_t>(state.range(0)));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [](int a, int b) { return SortingOrderOf(a) < SortingOrderOf(b); });
    std::vector<std::pair<SDL_Rect, SDL_FRect>> sprites;
    for (int i : order) {
        const int cell = CellOf(i);
        SDL_Rect src{(cell % kPerRow) * kCell, (cell / kPerRow) * kCell, kCell, kCell};
        SDL_FRect dst{(i % 97) * 7.0f, 1280 - (i / 97) * 12.0f - kCell, kCell, kCell};
        sprites.push_back({src, dst});
    }
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (auto& [src, dst] : sprites) SDL_RenderCopyExF(r, tex, &src, &dst, 0, nullptr, SDL_FLIP_NONE);
        SDL_RenderFlush(r);  // hands its batch to its GL back end: the same point our submission ends at
        double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(t);
        total += t;
        SDL_RenderPresent(r);
        if (finish) finish();
    }
    double sdl = total / static_cast<double>(state.iterations());
    auto ours = g_oursSeconds.find(state.range(0));
    if (ours != g_oursSeconds.end() && sdl > 0) state.counters["oursOverSdl"] = ours->second / sdl;
    // The picture, read back before it is presented, against ours.
    SDL_RenderClear(r);
    for (auto& [src, dst] : sprites) SDL_RenderCopyExF(r, tex, &src, &dst, 0, nullptr, SDL_FLIP_NONE);
    SDL_RenderFlush(r);
    auto frame = g_oursFrame.find(state.range(0));
    std::vector<uint8_t> pixels(720 * 1280 * 4);
    if (frame != g_oursFrame.end() && frame->second.width == 720 && frame->second.height == 1280 &&
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), 720 * 4) == 0) {
        int differ = 0;
        for (int y = 0; y < 1280; ++y)
            for (int x = 0; x < 720; ++x) {
                const uint8_t* a = frame->second.at(x, y);
                const uint8_t* b = &pixels[(static_cast<size_t>(y) * 720 + x) * 4];
                differ += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
            }
        state.counters["pixelsDiffering"] = differ;
    }
    state.SetLabel(info.name);
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
}
BENCHMARK(BM_SdlRendererSprites)->Arg(1000)->Arg(4000)->Arg(10000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(60)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
