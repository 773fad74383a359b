#include "engine/render/Graphics.h"

#include "engine/render/GraphicsParts.h"

namespace engine::render {
namespace gfx {

// Builds the frame; unless `always`, stops there when it equals the last one drawn (the window
// and the frame buffer still hold that picture). False when nothing was drawn.
bool RenderFrame(bool always) {
    State& s = S();
    s.building = {};
    auto started = std::chrono::steady_clock::now();
    if (SDL_Window* w = Window::handle()) s.window = w;  // a headless window may be made anew at a new size
    SDL_GL_MakeCurrent(s.window, s.context);
    if (s.options.headless && !Window::sizeKept() &&
        (Screen::windowWidth() != Screen::width() || Screen::windowHeight() != Screen::height())) {
        // Headless frames are the logical screen's exact size, in either orientation, unless a
        // script keeps a size of its own.
        Window::SetSize(Screen::width(), Screen::height());
        s.window = Window::handle();
        SDL_GL_MakeCurrent(s.window, s.context);
    }
    Letterbox box = DrawableLetterbox();
    const int fw = std::max(1, static_cast<int>(box.w + 0.5f)), fh = std::max(1, static_cast<int>(box.h + 0.5f));

    Frame& f = g_frames[g_current];
    ForgetMeshData();
    BuildFrame(f, fw, fh);
    const Plan plan = PlanFrame(f, g_frames[1 - g_current], always);
    // Changes that nothing shows (under an opaque panel) leave no region to draw: the frame
    // buffer already holds this picture.
    const bool unseen = !plan.same && !always && !s.forceDraw && (plan.partial || (plan.overCamera && plan.cameraPartial)) &&
                        plan.dirty.size() == 0 && !plan.shifted && !plan.makeBase && !plan.makeCamera;
    if (plan.same || unseen) {
        // The screen-space list's commands own the textures the frame points at.
        Draw2D::Get().Clear();
        s.building.buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        s.stats = s.building;
        return false;
    }
    {
        GlTimer gl;
        StreamNewFrame();
        bool depth = false;
        for (size_t i = 0; i < f.count; ++i) depth = depth || !f.passes[i].opaque.empty();
        if (!EnsureTarget(fw, fh, f.multisample, depth)) {
            Draw2D::Get().Clear();
            return false;
        }
        const bool ms = f.multisample && s.msFbo;
        glBindFramebuffer(GL_FRAMEBUFFER, ms ? s.msFbo : s.fbo);
        glViewport(0, 0, fw, fh);
        glClearColor(0, 0, 0, 1);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        if (plan.makeBase && EnsureBase()) DrawBase(f, plan.head);
        if (plan.shifted) {  // a scrolled view's pixels moved first, then the rest drawn
            ShiftPixels(plan);
            s.building.shifted = true;
            DirtyRegion moved;
            moved.Add(plan.shiftTo);
            g_shown.Drew(&moved);
        }
        const double frameArea = static_cast<double>(fw) * fh;
        // Over a base layer (the screen-space list's, or a camera's backdrop), in part or whole.
        const bool overScreen = plan.screenOnly && s.baseValid && !always && !s.forceDraw;
        const bool overCamera = !overScreen && (plan.overCamera || (plan.makeCamera && EnsureBase()));
        if (overScreen || overCamera) {
            if (overCamera && plan.makeCamera) DrawCameraBase(f, plan.makeCamera);
            const bool inPart = overScreen ? plan.partial : plan.cameraPartial;
            DirtyRegion all;
            if (!inPart) all.Add({0, 0, fw, fh});
            const DirtyRegion& region = inPart ? plan.dirty : all;
            if (overScreen) DrawOverBase(f, region);
            else DrawOverCameraBase(f, region);
            g_shown.Drew(&region);
            s.building.redrawnShare = static_cast<double>(region.area()) / frameArea;
            s.building.baseQuads = overScreen ? static_cast<int>(s.baseQuads) : 0;
            s.building.overBase = true;
        } else if (plan.partial) {
            DrawRegion(f, plan.dirty);
            g_shown.Drew(&plan.dirty);
            s.building.redrawnShare = static_cast<double>(plan.dirty.area()) / frameArea;
        } else {
            DrawWhole(f);
            g_shown.Drew(nullptr);
            s.building.redrawnShare = 1;
        }
        Draw2D::Get().Clear();
        s.building.submitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (ms) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, s.msFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.fbo);
            glBlitFramebuffer(0, 0, fw, fh, 0, 0, fw, fh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    s.frameDrawn = true;
    s.forceDraw = false;
    g_current = 1 - g_current;
    s.building.buildSeconds =
        std::max(0.0, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() - s.building.glWallSeconds);
    s.stats = s.building;
    return true;
}

void Tick() {
    State& s = S();
    s.drewLast = false;
    if (!s.context) {
        Draw2D::Get().Collect();
        Draw2D::Get().Clear();
        for (auto& path : s.pendingShots) LogError("nothing is drawn in this run (no OpenGL context); screenshot " + path + " not written");
        s.pendingShots.clear();
        return;
    }
    // The programs a scene left behind are let go once the next has drawn a while without them.
    if (const uint64_t scene = World::Get().currentSceneId(); scene != s.programsScene) {
        s.programsScene = scene;
        ForgetProgramUse();
    }
    s.drewLast = RenderFrame(false);
    if (!s.building.shifted) ReleaseScratch(false);
    WriteShots();
    Texture::PurgeUnused();
    if (s.drewLast) {
        Present();  // its wait for the due time is timed with its GL calls
    } else {
        WaitToShow();
        if (World::Get().timing()) World::Get().NoteTimedApart(s.building.waitSeconds, 0);
    }
    if (gl::DeletePendingTextures()) glFlush();
    CountDownProgramRelease();

    s.stats.glCpuSeconds = s.building.glCpuSeconds;
    s.stats.glWallSeconds = s.building.glWallSeconds;
    s.stats.waitSeconds = s.building.waitSeconds;
    s.stats.shownAt = s.building.shownAt;
}

}  // namespace gfx

using namespace gfx;

namespace {
bool g_everOpened = false;
}  // namespace

bool Graphics::everOpened() { return g_everOpened; }

bool Graphics::Start(const RenderOptions& options) {
    State& s = S();
    if (s.started) return s.context != nullptr;
    s.started = true;
    s.options = options;
    if (!Window::isOpen()) {
        Window::Open({options.headless, options.title});
        s.ownsWindow = true;
    }
    CreateContext();
    if (s.context) g_everOpened = true;
    World& world = World::Get();
    world.AddService("render", Phase::Draw, Tick, [] { Draw2D::Get().Clear(); });
    // A window uncovered again may have lost its picture: the next frame is drawn even if unchanged.
    s.exposeHandler = Window::AddEventHandler([](const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) S().forceDraw = true;
    });
    s.quitListener = world.AddAppListener([](AppEvent e) {
        if (e != AppEvent::Quit) return;
        if (!S().options.screenshotPath.empty() && S().frameDrawn) Graphics::SaveScreenshot(S().options.screenshotPath);
    });
    script::RegisterAction("screenshot", [](const nlohmann::json& v, const nlohmann::json&) {
        if (!v.is_string() || v.get<std::string>().empty()) {
            LogError("screenshot needs a file name");
            return;
        }
        RequestScreenshot(v.get<std::string>());
    });
    return s.context != nullptr;
}

void Graphics::Stop() {
    State& s = S();
    if (!s.started) return;
    if (s.context) {
        DeleteTarget();
        gl::SetAvailable(false);
        SDL_GL_DeleteContext(s.context);
        s.context = nullptr;
    }
    s.window = nullptr;
    Window::RemoveEventHandler(s.exposeHandler);
    s.exposeHandler = 0;
    if (s.ownsWindow) Window::Close();
    s.ownsWindow = false;
    s.started = false;
    s.frameDrawn = false;
}

bool Graphics::available() { return S().context != nullptr; }

void Graphics::DrawFrame() {
    if (S().context && RenderFrame(true)) S().drewLast = true;
}

void Graphics::SetShowWait(std::function<void()> wait) { S().showWait = std::move(wait); }

void Graphics::UseOneQuadShader(bool on) { g_oneQuadShader = on; }
void Graphics::RegroupRuns(bool on) { g_regroup = on; }

void Graphics::WaitIdle() {
    if (S().context) glFinish();
}

Image Graphics::ReadFrame() {
    State& s = S();
    Image img;
    if (!s.context || !s.frameDrawn || !s.fbo) return img;
    // Wait for every frame given so far: Mesa's software rasteriser can otherwise hand back an
    // older picture when the last frames were not drawn again (nothing changed).
    gl::DeletePendingTextures();
    glFinish();
    img = Image(s.fbW, s.fbH);
    std::vector<uint8_t> rows(img.pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.fbW, s.fbH, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    size_t stride = static_cast<size_t>(s.fbW) * 4;
    for (int y = 0; y < s.fbH; ++y)  // GL rows run bottom-up
        std::memcpy(img.at(0, y), rows.data() + static_cast<size_t>(s.fbH - 1 - y) * stride, stride);
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
    return img;
}

bool Graphics::SaveScreenshot(const std::string& path) {
    Image img = ReadFrame();
    if (img.empty()) {
        LogError("no frame has been drawn; screenshot " + path + " not written");
        return false;
    }
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.width, img.height, 32, img.width * 4,
                                                           SDL_PIXELFORMAT_ABGR8888);
    const PictureLibrary* pictures = Pictures();
    bool ok = surf && pictures && pictures->SavePNG(surf, path.c_str()) == 0;
    if (surf) SDL_FreeSurface(surf);
    if (!ok) {
        LogError("cannot write screenshot " + path + ": " + (pictures ? SDL_GetError() : "the picture library cannot be opened"));
        return false;
    }
    trace::Event("screenshot", {{"path", path}, {"width", img.width}, {"height", img.height}});
    return true;
}

void Graphics::RequestScreenshot(const std::string& path) { S().pendingShots.push_back(path); }

Graphics::Stats Graphics::lastFrameStats() { return S().stats; }

bool Graphics::lastFrameDrawn() { return S().drewLast; }

Graphics::ProgramCount Graphics::programs() {
    const State& s = S();
    ProgramCount c;
    for (const Program& p : s.quad) c.held += p.id != 0;
    c.held += (s.mesh.id != 0) + (s.presentProgram != 0);
    c.links = s.programLinks;
    return c;
}

}  // namespace engine::render
