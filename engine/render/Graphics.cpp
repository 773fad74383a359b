#include "engine/render/Graphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <memory>

#include "engine/host/Window.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shaders.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Script.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"

namespace engine::render {
namespace {

struct Program {
    GLuint id = 0;
    GLint viewProj = -1, tex = -1, pixelScale = -1, lightDir = -1, lightColor = -1, ambient = -1, hasLight = -1;
};

struct State {
    RenderOptions options;
    bool started = false;
    bool ownsWindow = false;  // Start opened the window (tests and benchmarks), so Stop closes it
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Program quad, mesh;
    GLuint quadVao = 0, quadVbo = 0, meshVao = 0, meshVbo = 0;
    GLuint whiteTex = 0;
    // Offscreen target of the logical screen at the window's scale: multisampled, then resolved.
    GLuint msFbo = 0, msColor = 0, msDepth = 0, fbo = 0, fboColor = 0;
    int fbW = 0, fbH = 0, samples = 4;
    bool frameDrawn = false;
    Graphics::Stats stats, building;
    std::vector<std::string> pendingShots;
    int quitListener = 0;
    RenderQueue queue;
};

State& S() {
    static State s;
    return s;
}

GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        LogError(std::string("shader does not compile: ") + log);
    }
    return s;
}

Program Link(const char* vs, const char* fs) {
    Program p;
    p.id = glCreateProgram();
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        LogError(std::string("shader program does not link: ") + log);
    }
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.tex = glGetUniformLocation(p.id, "uTex");
    p.pixelScale = glGetUniformLocation(p.id, "uPixelScale");
    p.lightDir = glGetUniformLocation(p.id, "uLightDir");
    p.lightColor = glGetUniformLocation(p.id, "uLightColor");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.hasLight = glGetUniformLocation(p.id, "uHasLight");
    return p;
}

void SetQuadAttributes(size_t firstInstance) {
    struct A {
        GLint n;
        GLenum type;
        GLboolean norm;
        size_t off;
    };
    static const A attrs[] = {
        {3, GL_FLOAT, GL_FALSE, offsetof(QuadInstance, origin)}, {3, GL_FLOAT, GL_FALSE, offsetof(QuadInstance, axisX)},
        {3, GL_FLOAT, GL_FALSE, offsetof(QuadInstance, axisY)},  {4, GL_FLOAT, GL_FALSE, offsetof(QuadInstance, uv)},
        {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(QuadInstance, color)},
        {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(QuadInstance, color2)},
        {2, GL_FLOAT, GL_FALSE, offsetof(QuadInstance, size)},   {4, GL_FLOAT, GL_FALSE, offsetof(QuadInstance, shape)},
        {4, GL_FLOAT, GL_FALSE, offsetof(QuadInstance, shape2)}, {4, GL_FLOAT, GL_FALSE, offsetof(QuadInstance, fill)},
        {4, GL_FLOAT, GL_FALSE, offsetof(QuadInstance, clip)},   {2, GL_FLOAT, GL_FALSE, offsetof(QuadInstance, flags)},
    };
    size_t base = firstInstance * sizeof(QuadInstance);
    for (GLuint i = 0; i < std::size(attrs); ++i)
        glVertexAttribPointer(i, attrs[i].n, attrs[i].type, attrs[i].norm, sizeof(QuadInstance),
                              reinterpret_cast<const void*>(base + attrs[i].off));
}

void SetupBuffers() {
    State& s = S();
    glGenVertexArrays(1, &s.quadVao);
    glGenBuffers(1, &s.quadVbo);
    glBindVertexArray(s.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.quadVbo);
    for (GLuint i = 0; i < 12; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    SetQuadAttributes(0);

    glGenVertexArrays(1, &s.meshVao);
    glGenBuffers(1, &s.meshVbo);
    glBindVertexArray(s.meshVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.meshVbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, pos)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    glBindVertexArray(0);

    glGenTextures(1, &s.whiteTex);
    glBindTexture(GL_TEXTURE_2D, s.whiteTex);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void DeleteTarget() {
    State& s = S();
    if (s.msFbo) glDeleteFramebuffers(1, &s.msFbo);
    if (s.fbo) glDeleteFramebuffers(1, &s.fbo);
    if (s.msColor) glDeleteRenderbuffers(1, &s.msColor);
    if (s.msDepth) glDeleteRenderbuffers(1, &s.msDepth);
    if (s.fboColor) glDeleteTextures(1, &s.fboColor);
    s.msFbo = s.fbo = s.msColor = s.msDepth = s.fboColor = 0;
    s.fbW = s.fbH = 0;
}

// The drawable size of the window in pixels, and the letterbox in those pixels.
Letterbox DrawableLetterbox() {
    int dw = 0, dh = 0;
    Window::DrawableSize(dw, dh);
    return Letterbox::Fit(dw, dh, Screen::width(), Screen::height());
}

bool EnsureTarget(int w, int h) {
    State& s = S();
    if (w == s.fbW && h == s.fbH && s.fbo) return true;
    DeleteTarget();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    s.samples = std::min(4, static_cast<int>(maxSamples));
    glGenRenderbuffers(1, &s.msColor);
    glBindRenderbuffer(GL_RENDERBUFFER, s.msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s.samples, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &s.msDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, s.msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s.samples, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &s.msFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.msFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.msColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.msDepth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glGenTextures(1, &s.fboColor);
    glBindTexture(GL_TEXTURE_2D, s.fboColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &s.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.fboColor, 0);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) {
        LogError("cannot create the frame buffer");
        DeleteTarget();
        return false;
    }
    s.fbW = w;
    s.fbH = h;
    return true;
}

// ---- drawing the queue

void DrawQuadRun(const RenderQueue& q, size_t first, size_t count, Texture* tex) {
    State& s = S();
    GLuint name = tex ? tex->glName() : 0;
    glBindTexture(GL_TEXTURE_2D, name ? name : s.whiteTex);
    SetQuadAttributes(first);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    s.building.drawCalls++;
    s.building.quads += static_cast<int>(count);
}

void UseMesh(const Mat4& vp) {
    State& s = S();
    glUseProgram(s.mesh.id);
    glUniformMatrix4fv(s.mesh.viewProj, 1, GL_FALSE, &vp[0][0]);
    Light* light = Light::main();
    glUniform1i(s.mesh.hasLight, light ? 1 : 0);
    if (light) {
        Vec3 d = light->direction();
        Color c = light->color;
        glUniform3f(s.mesh.lightDir, d.x, d.y, d.z);
        glUniform3f(s.mesh.lightColor, c.r * light->intensity, c.g * light->intensity, c.b * light->intensity);
        glUniform3f(s.mesh.ambient, Light::ambient.r, Light::ambient.g, Light::ambient.b);
    }
    glBindVertexArray(s.meshVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.meshVbo);
}

void UseQuad(const Mat4& vp) {
    State& s = S();
    glUseProgram(s.quad.id);
    glUniformMatrix4fv(s.quad.viewProj, 1, GL_FALSE, &vp[0][0]);
    glUniform1i(s.quad.tex, 0);
    glUniform1f(s.quad.pixelScale, s.fbW > 0 ? static_cast<float>(s.fbW) / Screen::width() : 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.quadVbo);
}

// Draws the sorted entries: consecutive quads with one texture make one call, consecutive
// triangle entries one call.
void DrawSorted(RenderQueue& q, const Mat4& vp) {
    State& s = S();
    // Reorder the data so each run is contiguous.
    static std::vector<QuadInstance> quads;
    static std::vector<MeshVertex> tris;
    quads.clear();
    tris.clear();
    struct Run {
        bool mesh;
        Texture* tex;
        size_t first, count;
    };
    static std::vector<Run> runs;
    runs.clear();
    for (const auto& e : q.entries) {
        if (e.mesh) {
            if (runs.empty() || !runs.back().mesh) runs.push_back({true, nullptr, tris.size(), 0});
            tris.insert(tris.end(), q.triangles.begin() + e.first, q.triangles.begin() + e.first + e.count);
            runs.back().count += e.count;
        } else {
            if (runs.empty() || runs.back().mesh || runs.back().tex != e.texture) runs.push_back({false, e.texture, quads.size(), 0});
            quads.push_back(q.quads[e.first]);
            runs.back().count++;
        }
    }
    if (!quads.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, s.quadVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(QuadInstance)), quads.data(), GL_STREAM_DRAW);
    }
    if (!tris.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, s.meshVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * sizeof(MeshVertex)), tris.data(), GL_STREAM_DRAW);
    }
    int current = -1;
    for (const Run& r : runs) {
        if (r.mesh) {
            if (current != 1) UseMesh(vp);
            current = 1;
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
            s.building.drawCalls++;
            s.building.triangles += static_cast<int>(r.count / 3);
        } else {
            if (current != 0) UseQuad(vp);
            current = 0;
            DrawQuadRun(q, r.first, r.count, r.tex);
        }
    }
}

void DrawCamera(Camera& cam) {
    State& s = S();
    Rect pr = cam.pixelRect();
    float k = static_cast<float>(s.fbW) / Screen::width();
    GLint x = static_cast<GLint>(pr.x * k + 0.5f), y = static_cast<GLint>(pr.y * k + 0.5f);
    GLsizei w = static_cast<GLsizei>(pr.w * k + 0.5f), h = static_cast<GLsizei>(pr.h * k + 0.5f);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    if (cam.clearFlags == ClearFlags::SolidColor) {
        Color c = cam.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == ClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    Transform* t = cam.transform();
    RenderQueue& q = s.queue;
    q.Begin(t->position(), glm::normalize(t->forward()), cam.orthographic);
    for (Renderer* r : Renderer::All()) {
        if (!r->isActiveAndEnabled()) continue;
        int layer = r->gameObject()->layer;
        if (layer < 0 || layer > 31 || !(cam.cullingMask & (1u << layer))) continue;
        r->Collect(q, cam);
    }
    Mat4 vp = cam.viewProjection();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (!q.opaqueTriangles.empty()) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glBindBuffer(GL_ARRAY_BUFFER, s.meshVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(q.opaqueTriangles.size() * sizeof(MeshVertex)),
                     q.opaqueTriangles.data(), GL_STREAM_DRAW);
        UseMesh(vp);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(q.opaqueTriangles.size()));
        s.building.drawCalls++;
        s.building.triangles += static_cast<int>(q.opaqueTriangles.size() / 3);
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    q.Sort();
    DrawSorted(q, vp);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void DrawScreenList() {
    State& s = S();
    Draw2D& d = Draw2D::Get();
    const auto& items = d.Collect();
    RenderQueue& q = s.queue;
    q.Begin(Vec3(0), Vec3(0, 0, 1), true);
    for (const auto& it : items) {
        const Quad2D& c = it.quad;
        QuadInstance inst;
        SetQuadStyle(inst, c.color, c.style, c.rect.w, c.rect.h);
        Vec2 pivot(c.rect.x + c.pivot.x * c.rect.w, c.rect.y + c.pivot.y * c.rect.h);
        Mat4 m = glm::translate(Mat4(1), Vec3(pivot, 0));
        if (c.rotation != 0) m = glm::rotate(m, c.rotation * kDeg2Rad, Vec3(0, 0, 1));
        SetQuadCorners(inst, m, -c.pivot.x * c.rect.w, -c.pivot.y * c.rect.h, c.rect.w, c.rect.h);
        if (c.texture) {
            inst.flags[0] = 1;
            inst.uv[0] = c.uv.x;
            inst.uv[1] = c.uv.y;
            inst.uv[2] = c.uv.z;
            inst.uv[3] = c.uv.w;
        }
        if (it.clipped) {
            inst.clip[0] = it.clip.x;
            inst.clip[1] = it.clip.y;
            inst.clip[2] = it.clip.xMax();
            inst.clip[3] = it.clip.yMax();
        }
        q.AddScreenQuad(inst, c.texture.get());
    }
    if (q.entries.empty()) {
        d.Clear();
        return;
    }
    glViewport(0, 0, s.fbW, s.fbH);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    Mat4 vp = glm::ortho(0.0f, static_cast<float>(Screen::width()), 0.0f, static_cast<float>(Screen::height()), -1.0f, 1.0f);
    DrawSorted(q, vp);
    // The list's commands own the textures the queue points at: drop them only after drawing.
    d.Clear();
}

void WriteShots() {
    State& s = S();
    auto shots = std::move(s.pendingShots);
    s.pendingShots.clear();
    for (auto& path : shots) Graphics::SaveScreenshot(path);
}

void Tick() {
    State& s = S();
    if (!s.context) {
        Draw2D::Get().Collect();
        Draw2D::Get().Clear();
        for (auto& path : s.pendingShots) LogError("nothing is drawn in this run (no OpenGL context); screenshot " + path + " not written");
        s.pendingShots.clear();
        return;
    }
    Graphics::DrawFrame();
    WriteShots();
    Texture::PurgeUnused();
    SDL_GL_SwapWindow(s.window);
}

bool CreateContext() {
    State& s = S();
    s.window = Window::handle();
    if (!s.window) return false;
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        LogError(std::string("no OpenGL 3.3 context, running without drawing: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    SDL_GL_SetSwapInterval(s.options.headless ? 0 : 1);
    gl::SetAvailable(true);
    s.quad = Link(shaders::kQuadVertex, shaders::kQuadFragment);
    s.mesh = Link(shaders::kMeshVertex, shaders::kMeshFragment);
    SetupBuffers();
    LogInfo(std::string("drawing with ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", OpenGL " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

}  // namespace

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
    if (s.ownsWindow) Window::Close();
    s.ownsWindow = false;
    s.started = false;
    s.frameDrawn = false;
}

bool Graphics::available() { return S().context != nullptr; }

void Graphics::DrawFrame() {
    State& s = S();
    if (!s.context) return;
    s.building = {};
    auto started = std::chrono::steady_clock::now();
    SDL_GL_MakeCurrent(s.window, s.context);
    if (s.options.headless && (Screen::windowWidth() != Screen::width() || Screen::windowHeight() != Screen::height())) {
        // Headless frames are always the logical screen's exact size, in either orientation.
        Window::SetSize(Screen::width(), Screen::height());
    }
    Letterbox box = DrawableLetterbox();
    int fw = std::max(1, static_cast<int>(box.w + 0.5f)), fh = std::max(1, static_cast<int>(box.h + 0.5f));
    if (!EnsureTarget(fw, fh)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, s.msFbo);
    glViewport(0, 0, fw, fh);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);

    std::vector<Camera*> cams;
    for (Camera* c : Camera::All())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cams) DrawCamera(*c);
    DrawScreenList();
    s.building.submitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // Resolve, then show letterboxed.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.fbo);
    glBlitFramebuffer(0, 0, fw, fh, 0, 0, fw, fh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    int dw = 0, dh = 0;
    Window::DrawableSize(dw, dh);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    int x0 = static_cast<int>(box.x + 0.5f), y0 = dh - static_cast<int>(box.y + 0.5f) - fh;
    glBlitFramebuffer(0, 0, fw, fh, x0, y0, x0 + fw, y0 + fh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    s.stats = s.building;
    s.frameDrawn = true;
}

void Graphics::WaitIdle() {
    if (S().context) glFinish();
}

Image Graphics::ReadFrame() {
    State& s = S();
    Image img;
    if (!s.context || !s.frameDrawn || !s.fbo) return img;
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
    bool ok = surf && IMG_SavePNG(surf, path.c_str()) == 0;
    if (surf) SDL_FreeSurface(surf);
    if (!ok) {
        LogError("cannot write screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    trace::Event("screenshot", {{"path", path}, {"width", img.width}, {"height", img.height}});
    return true;
}

void Graphics::RequestScreenshot(const std::string& path) { S().pendingShots.push_back(path); }

Graphics::Stats Graphics::lastFrameStats() { return S().stats; }

}  // namespace engine::render
