#include "engine/render/Graphics.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>

#include "engine/host/Window.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shaders.h"
#include "engine/runtime/CpuClock.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Script.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"

namespace engine::render {
namespace {

// Builds of the quad fragment shader: 0 plain textured quads; then by shape kind (-1: any),
// texture, gradient and radial fill (see ProgramFor).
constexpr int kQuadPrograms = 3 + 8 * 8;
// The first build by shape; 0 and 1 are plain pictures, clipped (or grey) or not, 2 boxes of one
// colour that cover whole pixels (no texture read).
constexpr int kShapePrograms = 3;
constexpr int kSolidProgram = 2;
bool IsImageProgram(int program) { return program < kShapePrograms; }

struct Program {
    GLuint id = 0;
    GLint viewProj = -1, tex = -1, pixelScale = -1, pixelWorld = -1, lightDir = -1, lightColor = -1, ambient = -1, hasLight = -1;
};

// A corner of a plain picture's quad (see shaders::kImageVertex).
struct ImageVertex {
    float pos[3];
    float uv[2];
    uint8_t color[4];
    uint8_t flags[4];  // textured (always), grey
};
// The same for a picture cut to a clip rectangle (the screen-space list's scrolled views).
struct ClipVertex {
    ImageVertex v;
    float clip[4];
};

struct State {
    RenderOptions options;
    bool started = false;
    bool ownsWindow = false;  // Start opened the window (tests and benchmarks), so Stop closes it
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Program quad[kQuadPrograms], mesh;  // quad builds by QuadProgram and the mesh program, linked when first used
    GLuint quadVao = 0, meshVao = 0, meshVbo = 0;
    GLuint imageVao = 0, clipVao = 0, imageIbo = 0;
    // Quads and pictures' corners stream through one buffer (see Stream).
    GLuint streamVbo = 0;
    size_t streamCapacity = 0, streamHead = 0;
    size_t imageIndexQuads = 0;      // quads the index buffer holds
    std::vector<ImageVertex> imageVerts;
    std::vector<ClipVertex> clipVerts;
    GLuint whiteTex = 0;
    // Offscreen target of the logical screen at the window's scale: multisampled, then resolved.
    // `fboColor` (and `baseColor`) are textures, so the frame can be shown by drawing it.
    GLuint msFbo = 0, msColor = 0, msDepth = 0, fbo = 0, fboColor = 0, fboDepth = 0;
    // The frame buffers keep their rows in the window's order (see TopRowFirstAvailable), so the
    // window is given the frame by a plain copy.
    bool topRowFirst = false;
    bool depthUsed = false;   // a frame has drawn opaque meshes: clears include the depth buffer
    GLuint fboStencil = 0;    // what stands in for the depth buffer until it is made (see ColorTexture)
    // The base layer: the camera passes and the first `baseQuads` screen-space quads of the
    // frames drawn since it was made, kept while those stay the same, so a change above them (a
    // panel popping in over the hall, a fade) draws only what lies above.
    GLuint baseFbo = 0, baseColor = 0;
    // Shows the frame buffer in the window where it cannot be copied (see Present), made when
    // first needed.
    GLuint presentProgram = 0, presentVao = 0;
    bool baseValid = false;
    size_t baseQuads = 0;
    size_t lastHead = 0;      // unchanged leading screen-space quads of the last drawn frame
    // Or the base layer holds the first camera's pass up to its run `cameraRuns` (its still
    // backdrop under what moves in it); see DrawCameraBase.
    bool cameraBaseValid = false;
    size_t cameraRuns = 0;
    size_t lastLeadRuns = 0;  // the first pass's leading runs unchanged from the frame before
    int fbW = 0, fbH = 0, samples = 4;
    bool frameDrawn = false;
    bool drewLast = false;    // the last Draw phase drew
    bool forceDraw = false;   // the window lost its picture (exposed): draw even if unchanged
    int exposeHandler = 0;
    std::vector<Camera*> cameras;
    Graphics::Stats stats, building;
    std::vector<std::string> pendingShots;
    int quitListener = 0;
    RenderQueue queue;
};

State& S() {
    static State s;
    return s;
}

// Adds the main thread's CPU time of a block of GL calls to the frame's driver share.
struct GlTimer {
    double t0 = ThreadCpuSeconds();
    ~GlTimer() { S().building.glCpuSeconds += ThreadCpuSeconds() - t0; }
};

GLuint Compile(GLenum type, std::initializer_list<const char*> parts) {
    GLuint s = glCreateShader(type);
    std::vector<const char*> src(parts);
    glShaderSource(s, static_cast<GLsizei>(src.size()), src.data(), nullptr);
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

// The driver's name and version: a program binary is for this driver only.
std::string DriverIdentity() {
    auto text = [](GLenum name) {
        const GLubyte* t = glGetString(name);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    return text(GL_VENDOR) + "|" + text(GL_RENDERER) + "|" + text(GL_VERSION) + "|" + text(GL_SHADING_LANGUAGE_VERSION);
}

// A program from its sources; from its binary in the program cache when an earlier run (or
// process) left one, which spares starting the driver's compiler.
Program Link(std::initializer_list<const char*> vs, std::initializer_list<const char*> fs) {
    Program p;
    p.id = glCreateProgram();
    const bool cache = programs::Supported();
    const uint64_t key = cache ? programs::Key(vs, fs, DriverIdentity()) : 0;
    if (!cache || !programs::Load(p.id, key)) {
        GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
        glAttachShader(p.id, v);
        glAttachShader(p.id, f);
        if (cache) programs::Retrievable(p.id);
        glLinkProgram(p.id);
        glDetachShader(p.id, v);
        glDetachShader(p.id, f);
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
            LogError(std::string("shader program does not link: ") + log);
        } else if (cache) {
            programs::Store(p.id, key);
        }
    }
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.tex = glGetUniformLocation(p.id, "uTex");
    p.pixelScale = glGetUniformLocation(p.id, "uPixelScale");
    p.pixelWorld = glGetUniformLocation(p.id, "uPixelWorld");
    p.lightDir = glGetUniformLocation(p.id, "uLightDir");
    p.lightColor = glGetUniformLocation(p.id, "uLightColor");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.hasLight = glGetUniformLocation(p.id, "uHasLight");
    return p;
}

// Points the instanced quad pipeline's attributes at the instances from `offset` (bytes) of the
// stream buffer.
void SetQuadAttributes(size_t offset) {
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
    for (GLuint i = 0; i < std::size(attrs); ++i)
        glVertexAttribPointer(i, attrs[i].n, attrs[i].type, attrs[i].norm, sizeof(QuadInstance),
                              reinterpret_cast<const void*>(offset + attrs[i].off));
}

void SetupBuffers() {
    State& s = S();
    glGenBuffers(1, &s.streamVbo);
    s.streamCapacity = s.streamHead = 0;
    glGenVertexArrays(1, &s.quadVao);
    glBindVertexArray(s.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.streamVbo);
    for (GLuint i = 0; i < 12; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    SetQuadAttributes(0);

    // Pictures: four corners and six indices a quad; the clipped ones carry their clip rectangle,
    // the others leave that attribute off (their fragment shader build does not read it).
    glGenBuffers(1, &s.imageIbo);
    auto pictureAttributes = [](GLsizei stride, size_t at) {
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(at + offsetof(ImageVertex, pos)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(at + offsetof(ImageVertex, uv)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(at + offsetof(ImageVertex, color)));
        glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<const void*>(at + offsetof(ImageVertex, flags)));
    };
    glGenVertexArrays(1, &s.imageVao);
    glBindVertexArray(s.imageVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.streamVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.imageIbo);
    pictureAttributes(sizeof(ImageVertex), 0);
    glGenVertexArrays(1, &s.clipVao);
    glBindVertexArray(s.clipVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.imageIbo);
    pictureAttributes(sizeof(ClipVertex), offsetof(ClipVertex, v));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(ClipVertex), reinterpret_cast<const void*>(offsetof(ClipVertex, clip)));
    s.imageIndexQuads = 0;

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
    if (s.fboDepth) glDeleteRenderbuffers(1, &s.fboDepth);
    if (s.fboStencil) glDeleteRenderbuffers(1, &s.fboStencil);
    if (s.fboColor) glDeleteTextures(1, &s.fboColor);
    if (s.baseFbo) glDeleteFramebuffers(1, &s.baseFbo);
    if (s.baseColor) glDeleteTextures(1, &s.baseColor);
    s.msFbo = s.fbo = s.msColor = s.msDepth = s.fboDepth = s.fboColor = s.baseFbo = s.baseColor = s.fboStencil = 0;
    s.baseValid = s.cameraBaseValid = s.depthUsed = false;
    s.fbW = s.fbH = 0;
}

// A colour buffer drawn into: a texture, so that it can be shown by drawing it. Red, green,
// blue, alpha order on purpose: in blue-first buffers without a depth or stencil buffer Mesa's
// software rasteriser (22.3) takes a "linear" path for screen-aligned rectangles that leaves some
// of them undrawn or wrongly sampled. The frame's buffers (`frame`) are blue-first where their
// rows are kept top row first (see TopRowFirstAvailable): the window's own order, so that a copy
// to the window is a copy of memory; they always carry a stencil or depth buffer for that reason.
// Both are made alike, so copies between them stay plain copies.
GLuint ColorTexture(int w, int h, bool frame = false) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    if (frame && S().topRowFirst)  // an unsized format with the data's order: Mesa keeps that order
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return t;
}

// Whether the frame's buffers can be kept top row first, the window's own order: Mesa's
// framebuffer flip extension turns a buffer's rows over for every drawing, read and copy, so
// that what is drawn is unchanged and a copy between two such buffers (the frame to the window)
// is a copy of memory in the software driver, where a copy between buffers of the two orders
// draws with a shader of its own (about 10 ms a full frame at 720 x 1280, and a compile of about
// 60 ms in every process).
bool TopRowFirstAvailable() {
    return epoxy_has_gl_extension("GL_MESA_framebuffer_flip_y") &&
           (epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_framebuffer_no_attachments"));
}
void KeepTopRowFirst(GLuint fbo) {
    if (!S().topRowFirst) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferParameteri(GL_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, GL_TRUE);
}

// The depth and stencil buffer the frame buffer and the base layer share.
void EnsureDepth(int w, int h) {
    State& s = S();
    if (s.fboDepth) return;
    glGenRenderbuffers(1, &s.fboDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, s.fboDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    for (GLuint fb : {s.fbo, s.baseFbo}) {
        if (!fb) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.fboDepth);
    }
    if (s.fboStencil) glDeleteRenderbuffers(1, &s.fboStencil);  // no longer attached
    s.fboStencil = 0;
}

// The depth bit of a clear: the depth buffer is only cleared once something uses it.
GLbitfield DepthBit() { return S().depthUsed ? GL_DEPTH_BUFFER_BIT : 0; }

// The drawable size of the window in pixels, and the letterbox in those pixels.
Letterbox DrawableLetterbox() {
    int dw = 0, dh = 0;
    Window::DrawableSize(dw, dh);
    return Letterbox::Fit(dw, dh, Screen::width(), Screen::height());
}

// The frame is drawn into `fbo` (a texture the screenshot reads). 2D needs no multisampling (the
// shape shader smooths its own edges), so only frames with a perspective camera draw into the
// multisampled buffers, made when first needed, and resolve into `fbo`.
bool EnsureTarget(int w, int h, bool multisample, bool depth) {
    State& s = S();
    if (w != s.fbW || h != s.fbH || !s.fbo) {
        DeleteTarget();
        s.fboColor = ColorTexture(w, h, true);
        glGenFramebuffers(1, &s.fbo);
        KeepTopRowFirst(s.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.fboColor, 0);
        if (s.topRowFirst) {  // a stencil buffer: a quarter of the depth buffer's memory
            glGenRenderbuffers(1, &s.fboStencil);
            glBindRenderbuffer(GL_RENDERBUFFER, s.fboStencil);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.fboStencil);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            LogError("cannot create the frame buffer");
            DeleteTarget();
            return false;
        }
        s.fbW = w;
        s.fbH = h;
    }
    // The depth buffer, used (made, where it is not there yet) when a frame first draws opaque
    // meshes (the only drawing that writes depth); until then every depth test passes, as it
    // would against the cleared buffer.
    if (depth) {
        EnsureDepth(w, h);
        s.depthUsed = true;
    }
    if (multisample && !s.msFbo) {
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
        KeepTopRowFirst(s.msFbo);  // resolved into the frame buffer without turning it over
        glBindFramebuffer(GL_FRAMEBUFFER, s.msFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.msColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.msDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glDeleteFramebuffers(1, &s.msFbo);
            s.msFbo = 0;  // draws without multisampling
        }
    }
    return true;
}

// The base layer's buffer, the frame buffer's size; it shares the frame buffer's depth, once there is one.
bool EnsureBase() {
    State& s = S();
    if (s.baseFbo) return true;
    s.baseColor = ColorTexture(s.fbW, s.fbH, true);
    glGenFramebuffers(1, &s.baseFbo);
    KeepTopRowFirst(s.baseFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.baseFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.baseColor, 0);
    if (s.fboDepth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.fboDepth);
    else if (s.fboStencil) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.fboStencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &s.baseFbo);
        glDeleteTextures(1, &s.baseColor);
        s.baseFbo = s.baseColor = 0;
        return false;
    }
    return true;
}

// ---- building the frame (CPU only), then issuing it

// What one pass (a camera, or the screen-space list) draws, in drawing order. Two frames whose
// passes compare equal give the same picture, so an unchanged frame is not drawn again.
struct Run {
    bool mesh;
    Texture* tex;          // quads only; valid while the frame is being drawn
    uint64_t texId, texRevision;
    size_t first, count;
    int program = 0;       // quads only: QuadProgram
};

// The smallest build of the quad fragment shader that draws this quad as the build for any quad
// does (the tests mirror the shader's own).
bool g_oneQuadShader = false;

// Whether a clip rectangle (x0, y0, x1, y1) is the "none" every quad starts with.
bool NoClip(const float clip[4]) { return clip[0] <= -1e9f && clip[1] <= -1e9f && clip[2] >= 1e9f && clip[3] >= 1e9f; }

int ProgramFor(const QuadInstance& q) {
    if (g_oneQuadShader) return kShapePrograms + 4 + 2 + 1;  // the build for any quad: any kind, texture, gradient and fill
    auto asInt = [](float v) { return static_cast<int>(v + 0.5f); };
    const int kind = asInt(q.shape[0]), method = asInt(q.fill[0]), gradient = asInt(q.shape2[2]);
    const bool sdf = kind != 0 || q.shape[2] > 0 || q.shape[3] > 0 || q.flags[0] < 0.5f;
    if (!sdf && method == 0 && gradient == 0)
        return NoClip(q.clip) && q.flags[1] < 0.5f ? 1 : 0;
    const int k = kind >= 0 && kind <= 6 ? kind : -1;
    return kShapePrograms + (k + 1) * 8 + (q.flags[0] > 0.5f ? 4 : 0) + (gradient == 1 || gradient == 2 ? 2 : 0) + (method == 3 ? 1 : 0);
}

const Program& QuadProgram(int index) {
    Program& p = S().quad[index];
    if (!p.id) {
        char defines[200];
        const bool image = IsImageProgram(index);
        const int bits = index - kShapePrograms, kind = image ? -1 : bits / 8 - 1;
        auto has = [&](int bit) { return !image && (bits & bit) ? 1 : 0; };
        const bool plain = index == 1 || index == kSolidProgram;
        std::snprintf(defines, sizeof defines,
                      "#version 330 core\n#define QUAD_IMAGE %d\n#define QUAD_KIND %d\n#define QUAD_TEXTURED %d\n"
                      "#define QUAD_GRADIENT %d\n#define QUAD_RADIAL %d\n#define QUAD_CLIP %d\n#define QUAD_SOLID %d\n",
                      image ? 1 : 0, kind, has(4), has(2), has(1), plain ? 0 : 1, index == kSolidProgram ? 1 : 0);
        p = Link({image ? shaders::kImageVertex : shaders::kQuadVertex}, {defines, shaders::kQuadFragment});
    }
    return p;
}

// Which picture a quad shows: two quads with equal bytes and equal keys draw the same pixels.
struct TexKey {
    uint64_t id = 0, revision = 0;
    bool operator==(const TexKey&) const = default;
};

struct Pass {
    struct Header {
        GLint x = 0, y = 0;
        GLsizei w = 0, h = 0;
        int clear = 0;               // ClearFlags, or -1 for the screen-space list
        float bg[3] = {0, 0, 0};
        float vp[16] = {};
        float light[10] = {};        // has light, direction, colour, ambient
        float pixelWorld = 0;        // one frame-buffer pixel in world units (orthographic only)
    } header;
    std::vector<MeshVertex> opaque;  // drawn first, depth-written
    // In drawing order: the screen-space list's quads, and the camera passes' shapes and clipped
    // pictures (their plain pictures are already corners in `images`).
    std::vector<QuadInstance> quads;
    std::vector<TexKey> quadTex;     // one per quad of the screen-space list
    std::vector<ImageVertex> images; // four a picture
    std::vector<MeshVertex> tris;
    std::vector<Run> runs;
    // Shapes drawn only around a rectangle of frame-buffer pixels that a solid quad (`by`) covers,
    // or not at all when they lie inside it: a big shape's own smoothed edge around its solid
    // middle (drawn just before it), and the shapes a big opaque one hides (drawn later); or that
    // the shape leaves empty (`by` is the shape itself: the hole inside an outline). In quad order.
    struct Cut {
        size_t quad;
        size_t by;
        int x0, y0, x1, y1;
        bool whole;  // the quad lies inside: nothing of it shows
    };
    std::vector<Cut> cuts;
};

bool SameRuns(const std::vector<Run>& a, const std::vector<Run>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].mesh != b[i].mesh || a[i].texId != b[i].texId || a[i].texRevision != b[i].texRevision ||
            a[i].first != b[i].first || a[i].count != b[i].count || a[i].program != b[i].program)
            return false;
    return true;
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SamePass(const Pass& a, const Pass& b) {
    return std::memcmp(&a.header, &b.header, sizeof a.header) == 0 && SameRuns(a.runs, b.runs) &&
           SameBytes(a.quads, b.quads) && SameBytes(a.images, b.images) && SameBytes(a.tris, b.tris) && SameBytes(a.opaque, b.opaque);
}

struct Frame {
    std::vector<Pass> passes;  // grown, never shrunk: their vectors keep their memory
    size_t count = 0;
    int fbW = 0, fbH = 0;
    bool multisample = false;
    Pass& Next() {
        if (count == passes.size()) passes.emplace_back();
        Pass& p = passes[count++];
        p.header = {};
        p.opaque.clear();
        p.quads.clear();
        p.quadTex.clear();
        p.images.clear();
        p.tris.clear();
        p.runs.clear();
        p.cuts.clear();
        return p;
    }
};

bool SameFrame(const Frame& a, const Frame& b) {
    if (a.count != b.count || a.fbW != b.fbW || a.fbH != b.fbH || a.multisample != b.multisample) return false;
    for (size_t i = 0; i < a.count; ++i)
        if (!SamePass(a.passes[i], b.passes[i])) return false;
    return true;
}

Frame g_frames[2];
int g_current = 0;

// ---- redrawing only what changed

// A rectangle of frame-buffer pixels, [x0, x1) x [y0, y1), rows counted from the bottom as GL does.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t area() const { return empty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
    PixelRect Union(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    PixelRect Intersect(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool Touches(const PixelRect& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

// Where a pass puts world points in frame-buffer pixels, when it only scales and shifts them (an
// orthographic camera that is not turned, the screen-space list): pixel = world * s + o.
struct PixelMap {
    float sx = 0, ox = 0, sy = 0, oy = 0;
    bool Of(const Pass::Header& h) {
        Mat4 m;
        std::memcpy(&m[0][0], h.vp, sizeof h.vp);
        if (m[1][0] != 0 || m[2][0] != 0 || m[0][1] != 0 || m[2][1] != 0 || m[0][3] != 0 || m[1][3] != 0 || m[2][3] != 0 ||
            m[3][3] != 1 || m[0][0] <= 0 || m[1][1] <= 0 || h.w <= 0 || h.h <= 0)
            return false;
        sx = m[0][0] * 0.5f * static_cast<float>(h.w), ox = static_cast<float>(h.x) + (m[3][0] + 1) * 0.5f * static_cast<float>(h.w);
        sy = m[1][1] * 0.5f * static_cast<float>(h.h), oy = static_cast<float>(h.y) + (m[3][1] + 1) * 0.5f * static_cast<float>(h.h);
        return true;
    }
};

// Maps world positions to frame-buffer pixels for any orthographic camera, turned or not (its
// matrix is affine); a perspective camera is not mapped.
struct AffineMap {
    Mat4 m{1};
    float hw = 0, hh = 0, x = 0, y = 0;
    bool Of(const Pass::Header& h) {
        std::memcpy(&m[0][0], h.vp, sizeof h.vp);
        if (m[0][3] != 0 || m[1][3] != 0 || m[2][3] != 0 || m[3][3] != 1 || h.w <= 0 || h.h <= 0) return false;
        hw = 0.5f * static_cast<float>(h.w), hh = 0.5f * static_cast<float>(h.h);
        x = static_cast<float>(h.x), y = static_cast<float>(h.y);
        return true;
    }
    // The pixels triangle `v` (three corners) can touch, with a pixel's margin all round.
    PixelRect Triangle(const MeshVertex* v) const {
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int c = 0; c < 3; ++c) {
            const Vec4 n = m * Vec4(v[c].pos[0], v[c].pos[1], v[c].pos[2], 1);
            const float px[2] = {x + (n.x + 1) * hw, y + (n.y + 1) * hh};
            for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], px[k]), hi[k] = std::max(hi[k], px[k]);
        }
        auto at = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f))); };
        return {at(lo[0]) - 2, at(lo[1]) - 2, at(hi[0]) + 3, at(hi[1]) + 3};
    }
};

// Every frame-buffer pixel a quad of a pass so mapped can touch: its corners grown as the quad
// vertex shader grows them (soft edges, the smoothed outline), cut to its clip, plus a margin for
// the edge's smoothing.
PixelRect QuadPixels(const QuadInstance& q, const PixelMap& m) {
    const float sx = std::max(q.size[0], 1e-6f), sy = std::max(q.size[1], 1e-6f);
    float gx = 0.5f * q.shape[3] / sx, gy = 0.5f * q.shape[3] / sy;
    if (q.flags[0] < 0.5f) {
        const float lx = std::hypot(q.axisX[0], q.axisX[1], q.axisX[2]), ly = std::hypot(q.axisY[0], q.axisY[1], q.axisY[2]);
        gx += std::min(1 / m.sx / std::max(lx, 1e-6f), 4.0f);
        gy += std::min(1 / m.sy / std::max(ly, 1e-6f), 4.0f);
    }
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (float cx : {-gx, 1 + gx})
        for (float cy : {-gy, 1 + gy})
            for (int i = 0; i < 2; ++i) {
                const float v = q.origin[i] + cx * q.axisX[i] + cy * q.axisY[i];
                lo[i] = std::min(lo[i], v), hi[i] = std::max(hi[i], v);
            }
    lo[0] = std::max(lo[0], q.clip[0]), lo[1] = std::max(lo[1], q.clip[1]);
    hi[0] = std::min(hi[0], q.clip[2]), hi[1] = std::min(hi[1], q.clip[3]);
    if (!(hi[0] > lo[0] && hi[1] > lo[1])) return {};
    auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    return {px(lo[0] * m.sx + m.ox) - 2, px(lo[1] * m.sy + m.oy) - 2, px(hi[0] * m.sx + m.ox) + 3, px(hi[1] * m.sy + m.oy) + 3};
}

// The same for a screen-space quad, within the frame.
PixelRect ScreenQuadPixels(const QuadInstance& q, float pixelScale, const PixelRect& frame) {
    return QuadPixels(q, PixelMap{pixelScale, 0, pixelScale, 0}).Intersect(frame);
}

// A few rectangles that together cover every pixel that may differ; overlapping ones merge and,
// past the limit, the two whose union adds the least area.
class DirtyRegion {
public:
    static constexpr size_t kMax = 4;
    void Add(PixelRect r) {
        if (r.empty()) return;
        for (;;) {  // swallow every rectangle the new one touches, then look again with the union
            bool merged = false;
            for (size_t i = 0; i < n_; ++i)
                if (rects_[i].Touches(r)) {
                    r = r.Union(rects_[i]);
                    rects_[i] = rects_[--n_];
                    merged = true;
                    break;
                }
            if (!merged) break;
        }
        if (n_ == kMax) {
            size_t bi = 0, bj = 1;
            int64_t best = INT64_MAX;
            for (size_t i = 0; i < n_; ++i)
                for (size_t j = i + 1; j <= n_; ++j) {
                    const PixelRect& b = j == n_ ? r : rects_[j];
                    int64_t cost = rects_[i].Union(b).area() - rects_[i].area() - b.area();
                    if (cost < best) best = cost, bi = i, bj = j;
                }
            PixelRect u = rects_[bi].Union(bj == n_ ? r : rects_[bj]);
            if (bj != n_) rects_[bj] = r;
            rects_[bi] = rects_[--n_];
            Add(u);
            return;
        }
        rects_[n_++] = r;
    }
    size_t size() const { return n_; }
    const PixelRect& operator[](size_t i) const { return rects_[i]; }
    int64_t area() const {
        int64_t a = 0;
        for (size_t i = 0; i < n_; ++i) a += rects_[i].area();
        return a;
    }

private:
    PixelRect rects_[kMax];
    size_t n_ = 0;
};

// What Present gives the window. A window whose buffer keeps its picture between frames (the
// offscreen driver's surface) is given again only the rectangles drawn since it was last given
// the frame; a double-buffered window's back buffer holds an older frame after a swap, so it is
// given the whole frame.
struct Shown {
    bool keeps = false;   // the window's buffer keeps what it was given
    bool valid = false;   // it holds the frame buffer as of the last Present, placed as below
    int dw = 0, dh = 0, x0 = 0, y0 = 0, fbW = 0, fbH = 0;
    bool all = true;      // drawn since then: everything, or the rectangles of `changed`
    DirtyRegion changed;
    void Drew(const DirtyRegion* region) {
        if (!region) all = true;
        for (size_t i = 0; region && !all && i < region->size(); ++i) changed.Add((*region)[i]);
    }
};
Shown g_shown;

bool SameQuad(const Pass& a, size_t i, const Pass& b, size_t j) {
    return a.quadTex[i] == b.quadTex[j] && std::memcmp(&a.quads[i], &b.quads[j], sizeof(QuadInstance)) == 0;
}

// Where frame `now` can differ from frame `before` when only their screen-space lists differ:
// false when more changed (a camera pass, the buffer's size, multisampling), so the whole frame
// is drawn. Each quad's pixels depend only on the quads drawn before it over the same pixels, so
// a pixel that no changed, added or removed quad touches keeps its colour.
// The pixels where screen-space list `a` can differ from `b`; `head`: their leading quads that
// are the same.
void ScreenListChanges(const Pass& a, const Pass& b, const PixelRect& frame, DirtyRegion& out, size_t& head) {
    const float world = a.header.pixelWorld, scale = world > 0 ? 1.0f / world : 1.0f;
    const size_t n = a.quads.size(), m = b.quads.size();
    size_t tail = 0;
    head = 0;
    while (head < n && head < m && SameQuad(a, head, b, head)) ++head;
    while (tail < n - head && tail < m - head && SameQuad(a, n - 1 - tail, b, m - 1 - tail)) ++tail;
    if (n == m) {
        for (size_t i = head; i < n - tail; ++i)
            if (!SameQuad(a, i, b, i)) {
                out.Add(ScreenQuadPixels(a.quads[i], scale, frame));
                out.Add(ScreenQuadPixels(b.quads[i], scale, frame));
            }
    } else {
        for (size_t i = head; i < n - tail; ++i) out.Add(ScreenQuadPixels(a.quads[i], scale, frame));
        for (size_t i = head; i < m - tail; ++i) out.Add(ScreenQuadPixels(b.quads[i], scale, frame));
    }
}

bool ChangedPixels(const Frame& now, const Frame& before, DirtyRegion& out, size_t& head) {
    if (now.count != before.count || now.count == 0 || now.fbW != before.fbW || now.fbH != before.fbH || now.multisample ||
        before.multisample)
        return false;
    for (size_t i = 0; i + 1 < now.count; ++i)
        if (!SamePass(now.passes[i], before.passes[i])) return false;
    const Pass& a = now.passes[now.count - 1];
    const Pass& b = before.passes[before.count - 1];
    if (a.header.clear != -1 || b.header.clear != -1) return false;
    if (std::memcmp(&a.header, &b.header, sizeof a.header) != 0 || !a.tris.empty() || !b.tris.empty()) return false;
    ScreenListChanges(a, b, PixelRect{0, 0, now.fbW, now.fbH}, out, head);
    return true;
}

// The four corners of a plain picture's quad, in the order the instanced quads' strip takes them
// (bottom-left, bottom-right, top-left, top-right), each with what the instance shader would
// give it: a plain picture's quad is not grown, so its corners are the instance's own.
template <class Q>
void WriteImageCorners(ImageVertex* out, const Q& q, bool grey) {
    for (int c = 0; c < 4; ++c) {
        const float cx = static_cast<float>(c & 1), cy = static_cast<float>(c >> 1);
        ImageVertex& v = out[c];
        for (int i = 0; i < 3; ++i) v.pos[i] = q.origin[i] + cx * q.axisX[i] + cy * q.axisY[i];
        v.uv[0] = cx == 0 ? q.uv[0] : q.uv[2];
        v.uv[1] = cy == 0 ? q.uv[3] : q.uv[1];
        std::memcpy(v.color, q.color, 4);
        v.flags[0] = 1;
        v.flags[1] = grey ? 1 : 0;
        v.flags[2] = v.flags[3] = 0;
    }
}

void AppendImageCorners(std::vector<ImageVertex>& out, const QuadInstance& q) {
    ImageVertex v[4];
    WriteImageCorners(v, q, q.flags[1] > 0.5f);
    out.insert(out.end(), v, v + 4);
}

void AppendImageCorners(std::vector<ImageVertex>& out, const ImageQuad& q) {
    ImageVertex v[4];
    WriteImageCorners(v, q, q.grey != 0);
    out.insert(out.end(), v, v + 4);
}

void AppendImageCorners(std::vector<ClipVertex>& out, const QuadInstance& q) {
    ImageVertex v[4];
    WriteImageCorners(v, q, q.flags[1] > 0.5f);
    for (const ImageVertex& c : v) {
        out.push_back({c, {}});
        std::memcpy(out.back().clip, q.clip, sizeof q.clip);
    }
}

// Camera passes hold their unclipped plain pictures as corners (in `images`, a run's `first`
// counting pictures there); the screen-space list keeps every quad whole, for finding what
// changed, and makes the corners when it is drawn.
bool Prebuilt(const Pass& p, int program) { return p.header.clear >= 0 && program == 1; }

// A screen-space box of one colour, not turned, whose edges lie on frame-buffer pixel edges (a
// dim, a fader, a bar) covers whole pixels: the shape build's smoothed edge leaves every pixel as
// the solid build draws it (its colour alone, no distance field and no texture read), and that
// build costs a software rasteriser about half as much a pixel.
bool PixelAlignedBox(const QuadInstance& q, float pixelWorld) {
    auto asInt = [](float v) { return static_cast<int>(v + 0.5f); };
    if (pixelWorld <= 0 || q.flags[0] > 0.5f || asInt(q.shape[0]) != 0 || q.shape[2] > 0 || q.shape[3] > 0 ||
        asInt(q.fill[0]) != 0 || asInt(q.shape2[2]) != 0)
        return false;
    if (q.axisX[1] != 0 || q.axisY[0] != 0 || q.axisX[0] <= 0 || q.axisY[1] <= 0) return false;
    auto onEdge = [&](float v) {
        const float px = v / pixelWorld;
        return std::fabs(px - std::round(px)) < 1e-3f;
    };
    return onEdge(q.origin[0]) && onEdge(q.origin[1]) && onEdge(q.origin[0] + q.axisX[0]) && onEdge(q.origin[1] + q.axisY[1]);
}

// A big shape of one colour, not turned, with no partial fill or clip (a panel's body, a card, a
// playing field, a round button): every pixel centre a few pixels inside its smoothed edge (and its
// blur) gets the colour exactly (the distance field's alpha is clamped to one there), so the solid
// build draws it there as the shape's own build would. An outlined one (or a ring) draws nothing
// that far inside its outline: its middle is a hole (`hole`). An opaque one with no blur and no
// outline hides what lies below (`hiding`; boxes, rounded boxes and capsules only). That middle in
// frame-buffer pixels, if big enough.
bool SolidMiddle(const QuadInstance& q, const PixelMap& pm, PixelRect& m, bool hiding, bool* hole = nullptr) {
    auto asInt = [](float v) { return static_cast<int>(v + 0.5f); };
    const int kind = asInt(q.shape[0]);
    const bool round = kind == 2 || kind == 3;  // an ellipse, or an ellipse's ring
    const bool outlined = kind == 3 || q.shape[2] > 0;
    if ((hiding && (q.color[3] != 255 || q.shape[3] > 0 || outlined || round)) || q.color[3] == 0 || q.flags[0] > 0.5f ||
        q.flags[1] > 0.5f || ((kind < 0 || kind > 3) && kind != 6) || (kind == 3 && q.shape[2] <= 0) || asInt(q.fill[0]) != 0 ||
        asInt(q.shape2[2]) != 0 || !NoClip(q.clip))
        return false;
    if (q.axisX[1] != 0 || q.axisY[0] != 0 || q.axisX[0] <= 0 || q.axisY[1] <= 0 || q.size[0] <= 0 || q.size[1] <= 0) return false;
    if (hole) *hole = outlined;
    const float half = 0.5f * std::min(q.size[0], q.size[1]);
    // A blur widens the smoothed edge by its width (in the shape's units), half of it inside the
    // edge; the middle keeps clear of all of it. An outline's inner edge lies its thickness
    // further in (a ring's at most its smaller half-axis in).
    constexpr float kInside = 3;  // pixels: past the smoothed edge, whatever the edge's slope
    const float blur = std::max(q.shape[3], 0.0f);
    const float outline = !outlined ? 0.0f : kind == 3 ? std::min(q.shape[2], half) : q.shape[2];
    const float ux = q.axisX[0] / q.size[0], uy = q.axisY[1] / q.size[1];  // the quad's units a shape unit
    auto middle = [&](float ix, float iy) {
        auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
        return PixelRect{px(std::ceil((q.origin[0] + ix) * pm.sx + pm.ox)), px(std::ceil((q.origin[1] + iy) * pm.sy + pm.oy)),
                         px(std::floor((q.origin[0] + q.axisX[0] - ix) * pm.sx + pm.ox)),
                         px(std::floor((q.origin[1] + q.axisY[1] - iy) * pm.sy + pm.oy))};
    };
    if (round) {
        // The ellipse's distance is (|p / h| - 1) times its smaller half-axis: a rectangle of the
        // half-axes times k, with k below 1 / sqrt(2), lies that far inside at its corners.
        const float inside = std::max(kInside / (pm.sx * ux), kInside / (pm.sy * uy)) + blur + outline;
        const float k = (1 - inside / half) / std::sqrt(2.0f);
        if (k <= 0) return false;
        m = middle((1 - k) * 0.5f * q.axisX[0], (1 - k) * 0.5f * q.axisY[1]);
    } else {
        // Past the corners' rounding across one way, a few pixels in from the edge the other
        // way: the wider of the two.
        const float radius = kind == 0 ? 0.0f : kind == 6 ? half : std::clamp(q.shape[1], 0.0f, half);  // shape units
        const float rx = radius * ux, ry = radius * uy;
        const float inx = kInside / pm.sx + (blur + outline) * ux, iny = kInside / pm.sy + (blur + outline) * uy;
        const PixelRect wide = middle(rx + inx, iny), tall = middle(inx, ry + iny);
        m = wide.area() >= tall.area() ? wide : tall;
    }
    constexpr int kWorth = 32;  // smaller middles save less than the shape's three more calls cost
    return m.x1 - m.x0 >= kWorth && m.y1 - m.y0 >= kWorth;
}

// A quad or picture of no alpha (a touch area, an item faded out) changes no pixel: its colour
// and, with a gradient, its second colour are see-through. Not drawn.
bool Invisible(const RenderQueue& q, const RenderQueue::Entry& e) {
    if (e.kind == RenderQueue::Kind::Image) return q.images[e.first].color[3] == 0;
    if (e.kind != RenderQueue::Kind::Quad) return false;
    const QuadInstance& quad = q.quads[e.first];
    return quad.color[3] == 0 && (static_cast<int>(quad.shape2[2] + 0.5f) == 0 || quad.color2[3] == 0);
}

// Lays the sorted entries out so each run is contiguous: consecutive quads with one texture
// and one shader build make one call, consecutive triangle entries one call. `middles`: big
// opaque shapes that hide shapes below them get solid middles (see SolidMiddle), which cut those.
void Batch(const RenderQueue& q, Pass& p, bool middles = false) {
    const bool screen = p.header.clear < 0;
    PixelMap pm;
    const bool mapped = middles && pm.Of(p.header);
    auto addQuad = [&](const QuadInstance& quad, Texture* tex, int program) {
        if (p.runs.empty() || p.runs.back().mesh || p.runs.back().tex != tex || p.runs.back().program != program)
            p.runs.push_back({false, tex, tex ? tex->id() : 0, tex ? tex->revision() * 2 + (tex->filter == TextureFilter::Nearest) : 0,
                              p.quads.size(), 0, program});
        p.quads.push_back(quad);
        if (screen) p.quadTex.push_back({p.runs.back().texId, p.runs.back().texRevision});
        p.runs.back().count++;
    };
    // Opaque middles hide the shapes below them that lie inside them or mostly inside them: those
    // are cut by them and get no middle of their own. The biggest few middles serve, from the top
    // of the pass down, each unless it is itself mostly hidden by one above it.
    struct Occluder {
        size_t entry;
        PixelRect m;
        size_t quad = SIZE_MAX;  // its solid quad, once laid out
        bool hides = false;      // a shape below is cut by it
    };
    constexpr size_t kOccluders = 4;
    static std::vector<Occluder> occluders;
    occluders.clear();
    auto mostlyIn = [](const PixelRect& b, const PixelRect& m) {
        const int64_t in = b.Intersect(m).area();
        return b.area() > 0 && (in == b.area() || (b.area() >= 64 * 64 && in * 2 >= b.area()));
    };
    if (mapped && !g_oneQuadShader) {
        for (size_t i = 0; i < q.entries.size(); ++i) {
            const auto& e = q.entries[i];
            PixelRect m;
            if (e.kind != RenderQueue::Kind::Quad || e.texture || !SolidMiddle(q.quads[e.first], pm, m, true)) continue;
            occluders.push_back({i, m});
            std::sort(occluders.begin(), occluders.end(), [](const Occluder& a, const Occluder& b) { return a.m.area() > b.m.area(); });
            if (occluders.size() > kOccluders) occluders.pop_back();
        }
        std::sort(occluders.begin(), occluders.end(), [](const Occluder& a, const Occluder& b) { return a.entry > b.entry; });
        for (size_t k = 0; k < occluders.size();) {
            const PixelRect b = QuadPixels(q.quads[q.entries[occluders[k].entry].first], pm);
            bool hidden = false;
            for (size_t j = 0; j < k; ++j) hidden = hidden || mostlyIn(b, occluders[j].m);
            if (hidden) occluders.erase(occluders.begin() + static_cast<std::ptrdiff_t>(k));
            else ++k;
        }
    }
    // The occluder above entry `i` that hides quad pixels `b`, if any (index in `occluders`).
    auto hiddenBy = [&](size_t i, const PixelRect& b) {
        size_t best = SIZE_MAX;
        for (size_t k = 0; k < occluders.size(); ++k) {
            if (occluders[k].entry <= i || !mostlyIn(b, occluders[k].m)) continue;
            if (best == SIZE_MAX || b.Intersect(occluders[k].m).area() > b.Intersect(occluders[best].m).area()) best = k;
        }
        return best;
    };
    static std::vector<size_t> pending;  // cuts whose `by` names an occluder until its quad is laid out
    pending.clear();
    for (size_t index = 0; index < q.entries.size(); ++index) {
        const auto& e = q.entries[index];
        if (e.mesh()) {
            if (p.runs.empty() || !p.runs.back().mesh) p.runs.push_back({true, nullptr, 0, 0, p.tris.size(), 0, 0});
            p.tris.insert(p.tris.end(), q.triangles.begin() + e.first, q.triangles.begin() + e.first + e.count);
            p.runs.back().count += e.count;
            continue;
        }
        if (Invisible(q, e)) continue;
        // A picture without clip is the plain build's, unless every quad takes the one shader.
        const bool image = e.kind == RenderQueue::Kind::Image;
        int program = image && !g_oneQuadShader && !q.images[e.first].grey ? 1 : ProgramFor(q.QuadOf(e));
        if (screen && !image && !g_oneQuadShader && !IsImageProgram(program) && PixelAlignedBox(q.quads[e.first], p.header.pixelWorld)) {
            const QuadInstance& b = q.quads[e.first];
            program = !NoClip(b.clip) || b.flags[1] > 0.5f ? 0 : kSolidProgram;
        }
        if (!occluders.empty() && !image && !IsImageProgram(program) && e.kind == RenderQueue::Kind::Quad) {
            const PixelRect b = QuadPixels(q.quads[e.first], pm);
            if (const size_t k = hiddenBy(index, b); k != SIZE_MAX) {
                const PixelRect& m = occluders[k].m;
                pending.push_back(p.cuts.size());
                occluders[k].hides = true;
                p.cuts.push_back({p.quads.size(), k, m.x0, m.y0, m.x1, m.y1, b.Intersect(m).area() == b.area()});
                addQuad(q.quads[e.first], e.texture, program);
                continue;
            }
        }
        // A middle of its own for an occluder that hides something, and for any shape whose
        // middle is big: the shape build costs a software rasteriser about twice as much a pixel
        // as the solid one, which pays for the four more calls of the shape drawn around it.
        const auto occluder = std::find_if(occluders.begin(), occluders.end(), [&](const Occluder& o) { return o.entry == index; });
        PixelRect own;
        bool hole = false;
        constexpr int64_t kOwnMiddle = 128 * 128;  // pixels
        const bool hiding = occluder != occluders.end() && occluder->hides;
        const bool ownMiddle = !hiding && !image && !IsImageProgram(program) && mapped && !g_oneQuadShader &&
                               e.kind == RenderQueue::Kind::Quad && !e.texture &&
                               SolidMiddle(q.quads[e.first], pm, own, false, &hole) && own.area() >= kOwnMiddle;
        if (ownMiddle && hole) {  // nothing to draw inside: the shape around it only
            p.cuts.push_back({p.quads.size(), p.quads.size(), own.x0, own.y0, own.x1, own.y1, false});
            addQuad(q.quads[e.first], nullptr, program);
            continue;
        }
        if (!image && !IsImageProgram(program) && (hiding || ownMiddle)) {
            const PixelRect& m = hiding ? occluder->m : own;
            const QuadInstance& shape = q.quads[e.first];
            QuadInstance mid = shape;
            const float x0 = (static_cast<float>(m.x0) - pm.ox) / pm.sx, x1 = (static_cast<float>(m.x1) - pm.ox) / pm.sx;
            const float y0 = (static_cast<float>(m.y0) - pm.oy) / pm.sy, y1 = (static_cast<float>(m.y1) - pm.oy) / pm.sy;
            mid.origin[0] = x0, mid.origin[1] = y0;
            mid.axisX[0] = x1 - x0, mid.axisY[1] = y1 - y0;
            mid.size[0] = x1 - x0, mid.size[1] = y1 - y0;
            mid.shape[0] = 0;
            addQuad(mid, nullptr, kSolidProgram);
            const size_t by = p.quads.size() - 1;
            if (occluder != occluders.end()) occluder->quad = by;
            p.cuts.push_back({p.quads.size(), by, m.x0, m.y0, m.x1, m.y1, false});
            addQuad(shape, nullptr, program);
            continue;
        }
        const bool prebuilt = Prebuilt(p, program);
        if (p.runs.empty() || p.runs.back().mesh || p.runs.back().tex != e.texture || p.runs.back().program != program)
            p.runs.push_back({false, e.texture, e.texture ? e.texture->id() : 0,
                              e.texture ? e.texture->revision() * 2 + (e.texture->filter == TextureFilter::Nearest) : 0,
                              prebuilt ? p.images.size() / 4 : p.quads.size(), 0, program});
        if (prebuilt && image) AppendImageCorners(p.images, q.images[e.first]);
        else if (prebuilt) AppendImageCorners(p.images, q.quads[e.first]);
        else p.quads.push_back(q.QuadOf(e));
        if (screen) p.quadTex.push_back({p.runs.back().texId, p.runs.back().texRevision});
        p.runs.back().count++;
        if (!prebuilt && program == kSolidProgram)  // a box on pixel edges: solid whole
            for (Occluder& o : occluders)
                if (o.entry == index) o.quad = p.quads.size() - 1;
    }
    // The shapes cut by an occluder name its quad now (none when it was not laid out solid).
    for (size_t c : pending) p.cuts[c].by = occluders[p.cuts[c].by].quad;
}

void SetLight(Pass::Header& h) {
    if (Light* light = Light::main()) {
        Vec3 d = light->direction();
        Color c = light->color;
        float v[10] = {1, d.x, d.y, d.z, c.r * light->intensity, c.g * light->intensity, c.b * light->intensity,
                       Light::ambient.r, Light::ambient.g, Light::ambient.b};
        std::memcpy(h.light, v, sizeof v);
    }
}

void BuildCamera(Camera& cam, Frame& f) {
    State& s = S();
    Rect pr = cam.pixelRect();
    float k = static_cast<float>(f.fbW) / Screen::width();
    Pass::Header h;
    h.x = static_cast<GLint>(pr.x * k + 0.5f), h.y = static_cast<GLint>(pr.y * k + 0.5f);
    h.w = static_cast<GLsizei>(pr.w * k + 0.5f), h.h = static_cast<GLsizei>(pr.h * k + 0.5f);
    if (h.w <= 0 || h.h <= 0) return;
    h.clear = static_cast<int>(cam.clearFlags);
    h.bg[0] = cam.backgroundColor.r, h.bg[1] = cam.backgroundColor.g, h.bg[2] = cam.backgroundColor.b;
    Mat4 vp = cam.viewProjection();
    std::memcpy(h.vp, &vp[0][0], sizeof h.vp);
    if (cam.orthographic) h.pixelWorld = 2 * cam.orthographicSize / static_cast<float>(h.h);

    Transform* t = cam.transform();
    RenderQueue& q = s.queue;
    q.Begin(t->position(), glm::normalize(t->forward()), cam.orthographic);
    for (Renderer* r : Renderer::All()) {
        if (!r->isActiveAndEnabled()) continue;
        int layer = r->gameObject()->layer;
        if (layer < 0 || layer > 31 || !(cam.cullingMask & (1u << layer))) continue;
        r->Collect(q, cam);
    }
    q.Sort();
    Pass& p = f.Next();
    p.header = h;
    if (!q.triangles.empty() || !q.opaqueTriangles.empty()) SetLight(p.header);
    p.opaque.assign(q.opaqueTriangles.begin(), q.opaqueTriangles.end());
    // Opaque meshes in front could hide a cut shape but not the quad cutting it (depth).
    Batch(q, p, p.opaque.empty());
}

// `offset`: where the run's first instance lies in the stream buffer, in bytes.
void DrawQuadRun(size_t offset, size_t count, Texture* tex) {
    State& s = S();
    GLuint name = tex ? tex->glName() : 0;
    glBindTexture(GL_TEXTURE_2D, name ? name : s.whiteTex);
    SetQuadAttributes(offset);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    s.building.drawCalls++;
    s.building.quads += static_cast<int>(count);
}

void UseMesh(const Pass::Header& h) {
    State& s = S();
    if (!s.mesh.id) s.mesh = Link({shaders::kMeshVertex}, {shaders::kMeshFragment});  // at the first mesh drawn
    glUseProgram(s.mesh.id);
    glUniformMatrix4fv(s.mesh.viewProj, 1, GL_FALSE, h.vp);
    glUniform1i(s.mesh.hasLight, h.light[0] > 0 ? 1 : 0);
    if (h.light[0] > 0) {
        glUniform3f(s.mesh.lightDir, h.light[1], h.light[2], h.light[3]);
        glUniform3f(s.mesh.lightColor, h.light[4], h.light[5], h.light[6]);
        glUniform3f(s.mesh.ambient, h.light[7], h.light[8], h.light[9]);
    }
    glBindVertexArray(s.meshVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.meshVbo);
}

void UseQuad(const Pass::Header& h, int program) {
    State& s = S();
    const Program& pr = QuadProgram(program);
    glUseProgram(pr.id);
    glUniformMatrix4fv(pr.viewProj, 1, GL_FALSE, h.vp);
    glUniform1i(pr.tex, 0);
    glUniform1f(pr.pixelScale, s.fbW > 0 ? static_cast<float>(s.fbW) / Screen::width() : 1.0f);
    glUniform1f(pr.pixelWorld, h.pixelWorld);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(program == 1 || program == kSolidProgram ? s.imageVao : program == 0 ? s.clipVao : s.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.streamVbo);
}

// Indices of `quads` quads, two triangles each in the strip's order: (0 1 2) and (2 1 3).
void EnsureImageIndices(size_t quads) {
    State& s = S();
    if (quads <= s.imageIndexQuads) return;
    size_t n = std::max(quads, s.imageIndexQuads * 2);
    std::vector<uint32_t> idx(n * 6);
    for (size_t k = 0; k < n; ++k) {
        const uint32_t b = static_cast<uint32_t>(k * 4);
        const uint32_t tri[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
        std::memcpy(&idx[k * 6], tri, sizeof tri);
    }
    glBindVertexArray(s.imageVao);  // the clipped pictures' arrays share this index buffer
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    s.imageIndexQuads = n;
}

// The stream buffer: data for draws is written after what was written before, so it never
// overlaps what a draw given earlier may still read, and needs no wait (an unsynchronised
// write). Reserve makes room for `bytes` (strides' padding included) for the draws that follow:
// when the rest of the buffer does not hold them, it is orphaned (the driver keeps the old
// storage for the draws that read it) and filled again from its start. The buffer keeps its size
// from frame to frame.
void StreamReserve(size_t bytes) {
    State& s = S();
    glBindBuffer(GL_ARRAY_BUFFER, s.streamVbo);
    if (s.streamHead + bytes <= s.streamCapacity) return;
    if (bytes * 3 > s.streamCapacity) s.streamCapacity = std::max<size_t>(size_t(1) << 20, bytes * 4);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.streamCapacity), nullptr, GL_STREAM_DRAW);
    s.streamHead = 0;
}

// Copies `bytes` into the reserved room at a multiple of `stride` (so vertices count from the
// buffer's start) and returns that offset.
size_t Stream(const void* data, size_t bytes, size_t stride) {
    State& s = S();
    const size_t at = (s.streamHead + stride - 1) / stride * stride;
    void* dst = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                                 GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (dst) {
        std::memcpy(dst, data, bytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes), data);
    }
    s.streamHead = at + bytes;
    return at;
}

template <class T>
size_t StreamVector(const std::vector<T>& v) {
    return Stream(v.data(), v.size() * sizeof(T), sizeof(T));
}

template <class T>
size_t StreamBytes(const std::vector<T>& v) {
    return v.empty() ? 0 : v.size() * sizeof(T) + sizeof(T);
}

// Issues the pass's runs; only quads in [fromQuad, toQuad) (the rest are in the base layer, or
// above it).
// With `region` (screen-space passes only), quads that cannot touch it are not issued at all.
// Draws the shape instances [a, b) of the pass; a cut shape (see Pass::Cut) only around its
// rectangle (the same instance under four scissor rectangles, within `region` when given; the
// scissor is left as the caller set it), or not at all, when the quad that covers the rectangle is
// drawn by the same call ([from, to)).
void DrawShapes(const Pass& p, size_t instances, size_t a, size_t b, Texture* tex, const PixelRect* region, size_t from, size_t to) {
    State& s = S();
    auto at = std::lower_bound(p.cuts.begin(), p.cuts.end(), a, [](const Pass::Cut& c, size_t i) { return c.quad < i; });
    for (; at != p.cuts.end() && at->quad < b; ++at) {
        const Pass::Cut& c = *at;
        if (c.by < from || c.by >= to) continue;
        if (c.quad > a) DrawQuadRun(instances + a * sizeof(QuadInstance), c.quad - a, tex);
        a = c.quad + 1;
        if (c.whole) continue;
        const PixelRect within = region ? *region : PixelRect{0, 0, s.fbW, s.fbH};
        const PixelRect bands[4] = {{0, 0, s.fbW, c.y0}, {0, c.y1, s.fbW, s.fbH}, {0, c.y0, c.x0, c.y1}, {c.x1, c.y0, s.fbW, c.y1}};
        glEnable(GL_SCISSOR_TEST);
        for (const PixelRect& band : bands) {
            const PixelRect r = band.Intersect(within);
            if (r.empty()) continue;
            glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            DrawQuadRun(instances + c.quad * sizeof(QuadInstance), 1, tex);
        }
        if (region) glScissor(region->x0, region->y0, region->x1 - region->x0, region->y1 - region->y0);
        else glDisable(GL_SCISSOR_TEST);
    }
    if (a < b) DrawQuadRun(instances + a * sizeof(QuadInstance), b - a, tex);
}

// Camera passes are always issued whole.
void IssueRuns(const Pass& p, size_t fromQuad = 0, size_t toQuad = SIZE_MAX, const PixelRect* region = nullptr, size_t fromRun = 0,
               size_t toRun = SIZE_MAX) {
    State& s = S();
    toRun = std::min(toRun, p.runs.size());
    // The quads of runs [fromRun, toRun) only (runs of pictures already made into corners have none).
    auto firstQuadFrom = [&](size_t run) {
        for (; run < p.runs.size(); ++run)
            if (!p.runs[run].mesh && !Prebuilt(p, p.runs[run].program)) return p.runs[run].first;
        return p.quads.size();
    };
    if (fromRun > 0) fromQuad = std::max(fromQuad, firstQuadFrom(fromRun));
    if (toRun < p.runs.size()) toQuad = std::min(toQuad, firstQuadFrom(toRun));
    const bool cull = region && p.header.clear == -1 && p.header.pixelWorld > 0;
    const PixelRect frame{0, 0, s.fbW, s.fbH};
    auto touches = [&](size_t i) {
        return !cull || !ScreenQuadPixels(p.quads[i], 1.0f / p.header.pixelWorld, frame).Intersect(*region).empty();
    };
    if (!p.tris.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, s.meshVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.tris.size() * sizeof(MeshVertex)), p.tris.data(), GL_STREAM_DRAW);
    }
    // Pictures' corners not made yet, run by run, for the range drawn; instances only when a
    // shape is drawn.
    std::vector<ImageVertex>& verts = s.imageVerts;
    std::vector<ClipVertex>& clipVerts = s.clipVerts;
    verts.clear();
    clipVerts.clear();
    size_t longest = 0;
    bool shapes = false;
    for (size_t ri = fromRun; ri < toRun; ++ri) {
        const Run& r = p.runs[ri];
        if (r.mesh) continue;
        const bool prebuilt = Prebuilt(p, r.program);
        size_t first = prebuilt ? r.first : std::max(r.first, fromQuad), end = prebuilt ? r.first + r.count : std::min(r.first + r.count, toQuad);
        if (end <= first) continue;
        if (!IsImageProgram(r.program)) {
            shapes = true;
            continue;
        }
        longest = std::max(longest, end - first);
        if (prebuilt) continue;
        for (size_t i = first; i < end; ++i) {
            if (r.program != 0) AppendImageCorners(verts, p.quads[i]);
            else AppendImageCorners(clipVerts, p.quads[i]);
        }
    }
    StreamReserve((shapes ? StreamBytes(p.quads) : 0) + StreamBytes(p.images) + StreamBytes(verts) + StreamBytes(clipVerts));
    const size_t instances = shapes ? StreamVector(p.quads) : 0;
    const GLint prebuiltBase = p.images.empty() ? 0 : static_cast<GLint>(StreamVector(p.images) / sizeof(ImageVertex));
    GLint imageVertex = verts.empty() ? 0 : static_cast<GLint>(StreamVector(verts) / sizeof(ImageVertex));
    GLint clipVertex = clipVerts.empty() ? 0 : static_cast<GLint>(StreamVector(clipVerts) / sizeof(ClipVertex));
    if (longest) EnsureImageIndices(longest);
    int current = -1;  // a QuadProgram, or -2 for the mesh program
    for (size_t ri = fromRun; ri < toRun; ++ri) {
        const Run& r = p.runs[ri];
        if (r.mesh) {
            if (current != -2) UseMesh(p.header);
            current = -2;
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
            s.building.drawCalls++;
            s.building.triangles += static_cast<int>(r.count / 3);
            continue;
        }
        const bool prebuilt = Prebuilt(p, r.program);
        size_t first = prebuilt ? r.first : std::max(r.first, fromQuad), end = prebuilt ? r.first + r.count : std::min(r.first + r.count, toQuad);
        if (end <= first) continue;
        const bool image = IsImageProgram(r.program);
        // The vertex of the run's first picture drawn.
        GLint runVertex = 0;
        if (prebuilt) {
            runVertex = prebuiltBase + static_cast<GLint>(first * 4);
        } else if (r.program == 1 || r.program == kSolidProgram) {
            runVertex = imageVertex;
            imageVertex += static_cast<GLint>((end - first) * 4);
        } else if (r.program == 0) {
            runVertex = clipVertex;
            clipVertex += static_cast<GLint>((end - first) * 4);
        }
        for (size_t a = first; a < end;) {  // each stretch of quads that touch the region
            if (!touches(a)) {
                ++a;
                continue;
            }
            size_t b = a + 1;
            while (b < end && touches(b)) ++b;
            if (current != r.program) UseQuad(p.header, r.program);
            current = r.program;
            if (image) {
                GLuint name = r.tex ? r.tex->glName() : 0;
                glBindTexture(GL_TEXTURE_2D, name ? name : s.whiteTex);
                glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>((b - a) * 6), GL_UNSIGNED_INT, nullptr,
                                         runVertex + static_cast<GLint>((a - first) * 4));
                s.building.drawCalls++;
                s.building.quads += static_cast<int>(b - a);
            } else {
                DrawShapes(p, instances, a, b, r.tex, region, fromQuad, toQuad);
            }
            a = b;
        }
    }
}

// A screen-space command as the quad shader reads it.
QuadInstance ScreenInstance(const Draw2D::Item& it) {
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
    return inst;
}

void BuildScreenList(Frame& f) {
    State& s = S();
    const auto& items = Draw2D::Get().Collect();
    if (items.empty()) return;
    RenderQueue& q = s.queue;
    q.Begin(Vec3(0), Vec3(0, 0, 1), true);
    for (const auto& it : items) q.AddScreenQuad(ScreenInstance(it), it.quad.texture.get());
    Pass& p = f.Next();
    p.header.w = f.fbW;
    p.header.h = f.fbH;
    p.header.clear = -1;
    p.header.pixelWorld = static_cast<float>(Screen::width()) / static_cast<float>(f.fbW);
    Mat4 vp = glm::ortho(0.0f, static_cast<float>(Screen::width()), 0.0f, static_cast<float>(Screen::height()), -1.0f, 1.0f);
    std::memcpy(p.header.vp, &vp[0][0], sizeof p.header.vp);
    Batch(q, p, true);
}

// Draws one pass; with `region`, only inside it (the scissor stays on that region afterwards).
// A camera's pass can be drawn in part: its runs [fromRun, toRun), cleared only from the first.
void IssuePass(const Pass& p, const PixelRect* region, size_t fromRun = 0, size_t toRun = SIZE_MAX) {
    State& s = S();
    const Pass::Header& h = p.header;
    if (h.clear < 0) {  // the screen-space list, over everything
        glViewport(0, 0, s.fbW, s.fbH);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        IssueRuns(p, 0, SIZE_MAX, region);
        return;
    }
    PixelRect area{h.x, h.y, h.x + h.w, h.y + h.h};
    if (region) {
        area = area.Intersect(*region);
        if (area.empty()) return;
    }
    glViewport(h.x, h.y, h.w, h.h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
    if (fromRun > 0) {
        glClear(DepthBit());  // the colour below is the base layer's
    } else if (h.clear == static_cast<int>(ClearFlags::SolidColor)) {
        glClearColor(h.bg[0], h.bg[1], h.bg[2], 1);
        glClear(GL_COLOR_BUFFER_BIT | DepthBit());
    } else if (h.clear == static_cast<int>(ClearFlags::Depth)) {
        glClear(DepthBit());
    }
    if (region)
        glScissor(region->x0, region->y0, region->x1 - region->x0, region->y1 - region->y0);
    else
        glDisable(GL_SCISSOR_TEST);
    if (s.depthUsed) glEnable(GL_DEPTH_TEST);  // an unused depth buffer holds nothing to test against
    glDepthFunc(GL_LEQUAL);
    if (!p.opaque.empty()) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glBindBuffer(GL_ARRAY_BUFFER, s.meshVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.opaque.size() * sizeof(MeshVertex)), p.opaque.data(), GL_STREAM_DRAW);
        UseMesh(h);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(p.opaque.size()));
        s.building.drawCalls++;
        s.building.triangles += static_cast<int>(p.opaque.size() / 3);
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    IssueRuns(p, 0, SIZE_MAX, region, fromRun, toRun);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

// Builds the frame's passes (the cameras', then the screen-space list) into `f`.
void BuildFrame(Frame& f, int fw, int fh) {
    State& s = S();
    f.count = 0;
    f.fbW = fw;
    f.fbH = fh;
    f.multisample = false;
    std::vector<Camera*>& cams = s.cameras;
    cams.clear();
    for (Camera* c : Camera::All())
        if (c->isActiveAndEnabled()) {
            cams.push_back(c);
            f.multisample = f.multisample || !c->orthographic;
        }
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cams) BuildCamera(*c, f);
    BuildScreenList(f);
}

// The first camera's pass as the base layer was made of it (its leading `cameraRuns` runs).
Pass& KeptCamera() {
    static Pass p;
    return p;
}

// The number of leading runs of camera pass `a` that equal those of `b`: the same builds,
// textures and contents, under the same header.
size_t SameLeadingRuns(const Pass& a, const Pass& b) {
    if (std::memcmp(&a.header, &b.header, sizeof a.header) != 0) return 0;
    size_t n = 0;
    for (; n < a.runs.size() && n < b.runs.size(); ++n) {
        const Run &x = a.runs[n], &y = b.runs[n];
        if (x.mesh || y.mesh || x.program != y.program || x.texId != y.texId || x.texRevision != y.texRevision || x.first != y.first ||
            x.count != y.count)
            break;
        const bool same = Prebuilt(a, x.program)
                              ? std::memcmp(&a.images[x.first * 4], &b.images[y.first * 4], x.count * 4 * sizeof(ImageVertex)) == 0
                              : std::memcmp(&a.quads[x.first], &b.quads[y.first], x.count * sizeof(QuadInstance)) == 0;
        if (!same) break;
    }
    return n;
}

// Whether the first pass can leave its leading runs to the base layer: a camera's pass over the
// whole frame that clears it to a colour, with no opaque meshes (drawn first, before every run).
bool CameraBaseFits(const Frame& f) {
    const Pass::Header& h = f.passes[0].header;
    PixelMap pm;
    return h.clear == static_cast<int>(ClearFlags::SolidColor) && h.x == 0 && h.y == 0 && h.w == f.fbW && h.h == f.fbH &&
           f.passes[0].opaque.empty() && pm.Of(h);
}

// The frame-buffer pixels picture `i` of a camera's pass (a run's quad, or a picture made into
// corners) can touch.
PixelRect ElementPixels(const Pass& p, const Run& run, size_t i, const PixelMap& pm) {
    if (!Prebuilt(p, run.program)) return QuadPixels(p.quads[i], pm);
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], p.images[i * 4 + c].pos[k]), hi[k] = std::max(hi[k], p.images[i * 4 + c].pos[k]);
    auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    return {px(lo[0] * pm.sx + pm.ox) - 2, px(lo[1] * pm.sy + pm.oy) - 2, px(hi[0] * pm.sx + pm.ox) + 3, px(hi[1] * pm.sy + pm.oy) + 3};
}

// About how many frame-buffer pixels the first `runs` runs of a camera's pass cover (overlaps
// counted again): whether keeping them is worth a copy of the whole frame.
int64_t RunsCover(const Pass& p, size_t runs) {
    PixelMap pm;
    if (!pm.Of(p.header)) return 0;
    const PixelRect frame{p.header.x, p.header.y, p.header.x + p.header.w, p.header.y + p.header.h};
    int64_t area = 0;
    for (size_t r = 0; r < runs && r < p.runs.size(); ++r) {
        const Run& run = p.runs[r];
        if (run.mesh) continue;
        for (size_t i = run.first; i < run.first + run.count; ++i) area += ElementPixels(p, run, i, pm).Intersect(frame).area();
    }
    return area;
}

// Where the triangles of `a` can differ from those of `b` (of one camera's pass), added to `out`:
// each triangle that changed, old and new, or all of both when their number changed.
void TrianglesChanged(const std::vector<MeshVertex>& a, const std::vector<MeshVertex>& b, const AffineMap& am,
                      const PixelRect& frame, DirtyRegion& out) {
    if (a.size() != b.size()) {
        for (const auto* list : {&a, &b})
            for (size_t i = 0; i + 2 < list->size(); i += 3) out.Add(am.Triangle(&(*list)[i]).Intersect(frame));
        return;
    }
    for (size_t i = 0; i + 2 < a.size(); i += 3)
        if (std::memcmp(&a[i], &b[i], 3 * sizeof(MeshVertex)) != 0) {
            out.Add(am.Triangle(&a[i]).Intersect(frame));
            out.Add(am.Triangle(&b[i]).Intersect(frame));
        }
}

// Where frame `now` can differ from frame `before` when the first camera's pass, under the same
// camera, changed only after its first `runs` runs (those the base layer holds; 0: any run), its
// other passes are the same and the screen-space list changed as ChangedPixels allows: false when
// more changed. Opaque meshes are compared triangle by triangle (a camera's moving cube), where
// the camera is orthographic; its quads where it is also not turned.
bool CameraChangedPixels(const Frame& now, const Frame& before, size_t runs, DirtyRegion& out) {
    if (now.count != before.count || now.count == 0 || now.fbW != before.fbW || now.fbH != before.fbH || now.multisample ||
        before.multisample)
        return false;
    const Pass &a = now.passes[0], &b = before.passes[0];
    if (std::memcmp(&a.header, &b.header, sizeof a.header) != 0) return false;
    PixelMap pm;
    AffineMap am;
    const bool mapped = pm.Of(a.header);
    const size_t lead = SameLeadingRuns(a, b);
    if (lead < runs || !am.Of(a.header)) return false;
    const PixelRect frame{0, 0, now.fbW, now.fbH};
    TrianglesChanged(a.opaque, b.opaque, am, frame, out);
    TrianglesChanged(a.tris, b.tris, am, frame, out);
    // Run by run where both lay their runs out alike from there on, else all of both.
    bool alike = a.runs.size() == b.runs.size();
    for (size_t r = lead; alike && r < a.runs.size(); ++r) {
        const Run &x = a.runs[r], &y = b.runs[r];
        alike = x.mesh == y.mesh && x.first == y.first && x.count == y.count &&
                (x.mesh || (x.program == y.program && x.texId == y.texId && x.texRevision == y.texRevision));
    }
    bool unmapped = false;  // a changed quad in a turned camera's pass
    auto add = [&](const Pass& p, const Run& run, size_t i) {
        if (mapped) out.Add(ElementPixels(p, run, i, pm).Intersect(frame));
        else unmapped = true;
    };
    if (!alike) {
        // Where the see-through triangles' runs moved in the list, what they are drawn over changed.
        if (!a.tris.empty() || !b.tris.empty()) return false;
        for (const Pass* p : {&a, &b})
            for (size_t r = lead; r < p->runs.size(); ++r)
                for (size_t i = p->runs[r].first; i < p->runs[r].first + p->runs[r].count; ++i) add(*p, p->runs[r], i);
    } else {
        for (size_t r = lead; r < a.runs.size(); ++r) {
            const Run& run = a.runs[r];
            if (run.mesh) continue;  // compared above
            const bool pre = Prebuilt(a, run.program);
            for (size_t i = run.first; i < run.first + run.count; ++i) {
                const bool same = pre ? std::memcmp(&a.images[i * 4], &b.images[i * 4], 4 * sizeof(ImageVertex)) == 0
                                      : std::memcmp(&a.quads[i], &b.quads[i], sizeof(QuadInstance)) == 0;
                if (same) continue;
                add(a, run, i);
                add(b, run, i);
            }
        }
    }
    if (unmapped) return false;
    for (size_t i = 1; i < now.count; ++i) {
        const Pass &x = now.passes[i], &y = before.passes[i];
        if (x.header.clear != -1 || y.header.clear != -1) {
            if (!SamePass(x, y)) return false;
            continue;
        }
        if (std::memcmp(&x.header, &y.header, sizeof x.header) != 0 || !x.tris.empty() || !y.tris.empty()) return false;
        size_t head = 0;
        ScreenListChanges(x, y, frame, out, head);
    }
    return true;
}

// How a built frame is drawn, given the last one drawn.
struct Plan {
    bool same = false;        // nothing to draw: the frame buffer holds this picture
    bool screenOnly = false;  // only the screen-space list changed, within `dirty`
    bool partial = false;     // and little enough of it to draw only `dirty` again
    bool makeBase = false;    // make the base layer anew of the first `head` screen-space quads
    bool overCamera = false;  // drawn over the base layer holding the first camera's backdrop: whole,
    bool cameraPartial = false;  // or only within `dirty`
    size_t makeCamera = 0;    // make that base layer anew of the first pass's leading runs (0: no)
    DirtyRegion dirty;
    size_t head = 0;          // screen-space quads leading both lists unchanged
};

// Decides the plan, and keeps the base layer's bookkeeping (whether it still holds).
Plan PlanFrame(const Frame& f, const Frame& last, bool always) {
    State& s = S();
    Plan plan;
    const int fw = f.fbW, fh = f.fbH;
    plan.same = !always && !s.forceDraw && s.frameDrawn && SameFrame(f, last);
    // Only the pixels that can differ from the picture the frame buffer holds are drawn again,
    // unless most of the screen changed anyway.
    plan.screenOnly = !plan.same && s.frameDrawn && s.fbo && fw == s.fbW && fh == s.fbH && ChangedPixels(f, last, plan.dirty, plan.head);
    plan.partial = plan.screenOnly && !always && !s.forceDraw && plan.dirty.area() * 10 < int64_t(fw) * fh * 7;
    // The base layer holds while the quads it was made of lead the list unchanged. It is made
    // anew when a change over most of the screen has left the same leading quads alone for two
    // frames running (smaller changes are cheaper drawn in place than with a new base layer), if
    // it is worth keeping: eight quads or more, or a camera's pass under the screen-space list.
    if (!plan.same && (!plan.screenOnly || plan.head < s.baseQuads)) s.baseValid = false;
    const size_t lastHead = s.lastHead;
    if (!plan.same) s.lastHead = plan.screenOnly ? plan.head : 0;
    plan.makeBase = plan.screenOnly && !always && (plan.head >= 8 || f.count > 1) && lastHead >= plan.head &&
                    (!s.baseValid || plan.head > s.baseQuads) && plan.dirty.area() * 10 > int64_t(fw) * fh * 6;
    // A first camera's pass that changed, but not in its leading runs (a still backdrop under what
    // moves): those can be kept in the base layer instead. (A frame drawn whole on request, as for
    // a screenshot, leaves this alone.)
    if (plan.same || always || s.forceDraw) return plan;
    const size_t lastLead = s.lastLeadRuns;
    s.lastLeadRuns = 0;
    if (plan.screenOnly || !s.frameDrawn || f.multisample || f.count < 1 || last.count < 1 || fw != s.fbW || fh != s.fbH)
        return plan;
    if (CameraBaseFits(f)) {
        if (s.cameraBaseValid && SameLeadingRuns(f.passes[0], KeptCamera()) >= s.cameraRuns) {
            plan.overCamera = true;
            plan.cameraPartial = CameraChangedPixels(f, last, s.cameraRuns, plan.dirty) && plan.dirty.area() * 10 < int64_t(fw) * fh * 7;
            return plan;
        }
        s.cameraBaseValid = false;
        const size_t lead = SameLeadingRuns(f.passes[0], last.passes[0]);
        s.lastLeadRuns = lead;
        if (lead > 0 && lastLead >= lead && RunsCover(f.passes[0], lead) * 2 >= int64_t(fw) * fh) {
            plan.makeCamera = lead;
            return plan;
        }
    }
    // Else only the pixels where the first camera's pass (under the same camera) and the
    // screen-space list changed, when they are few.
    plan.partial = CameraChangedPixels(f, last, 0, plan.dirty) && plan.dirty.area() * 10 < int64_t(fw) * fh * 7;
    return plan;
}

// Draws the camera passes and the first `head` screen-space quads into the base layer.
void DrawBase(const Frame& f, size_t head) {
    State& s = S();
    glBindFramebuffer(GL_FRAMEBUFFER, s.baseFbo);
    glClear(GL_COLOR_BUFFER_BIT | DepthBit());
    for (size_t i = 0; i + 1 < f.count; ++i) IssuePass(f.passes[i], nullptr);
    glViewport(0, 0, f.fbW, f.fbH);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    IssueRuns(f.passes[f.count - 1], 0, head, nullptr);
    s.baseValid = true;
    s.cameraBaseValid = false;
    s.baseQuads = head;
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
}

// Copies the rectangles of `region` of the base layer into the frame buffer (left bound for
// drawing), all before anything is drawn over them: a copy after drawing waits for that drawing
// to be done (in Mesa's software driver, a whole pass of its rasteriser threads), and the
// rectangles do not overlap.
void CopyFromBase(const DirtyRegion& region) {
    State& s = S();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.baseFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.fbo);
    glDisable(GL_SCISSOR_TEST);
    for (size_t r = 0; r < region.size(); ++r) {
        const PixelRect& d = region[r];
        glBlitFramebuffer(d.x0, d.y0, d.x1, d.y1, d.x0, d.y0, d.x1, d.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glEnable(GL_SCISSOR_TEST);
}

// Within `region`: the base layer copied in, the screen-space quads above it drawn over it.
void DrawOverBase(const Frame& f, const DirtyRegion& region) {
    State& s = S();
    const Pass& screen = f.passes[f.count - 1];
    glViewport(0, 0, f.fbW, f.fbH);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    CopyFromBase(region);
    for (size_t r = 0; r < region.size(); ++r) {
        const PixelRect& d = region[r];
        glScissor(d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0);
        IssueRuns(screen, s.baseQuads, SIZE_MAX, &d);
    }
    glDisable(GL_SCISSOR_TEST);
}

// Within `region`: cleared, then every pass drawn again.
void DrawRegion(const Frame& f, const DirtyRegion& region) {
    glEnable(GL_SCISSOR_TEST);
    for (size_t r = 0; r < region.size(); ++r) {
        const PixelRect& d = region[r];
        glScissor(d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | DepthBit());
        for (size_t i = 0; i < f.count; ++i) IssuePass(f.passes[i], &d);
    }
    glDisable(GL_SCISSOR_TEST);
}

// Draws the first camera's pass up to run `runs` into the base layer.
void DrawCameraBase(const Frame& f, size_t runs) {
    State& s = S();
    glBindFramebuffer(GL_FRAMEBUFFER, s.baseFbo);
    glClear(GL_COLOR_BUFFER_BIT | DepthBit());
    IssuePass(f.passes[0], nullptr, 0, runs);
    s.baseValid = false;
    s.cameraBaseValid = true;
    s.cameraRuns = runs;
    KeptCamera() = f.passes[0];
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
}

// Within `region`: the base layer holding the first camera's leading runs copied in, then the
// rest of that pass and every other pass drawn.
void DrawOverCameraBase(const Frame& f, const DirtyRegion& region) {
    State& s = S();
    CopyFromBase(region);
    for (size_t r = 0; r < region.size(); ++r) {
        const PixelRect& d = region[r];
        glScissor(d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0);
        IssuePass(f.passes[0], &d, s.cameraRuns);
        for (size_t i = 1; i < f.count; ++i) IssuePass(f.passes[i], &d);
    }
    glDisable(GL_SCISSOR_TEST);
}

// The whole frame, every pass.
void DrawWhole(const Frame& f) {
    // A first camera that clears the whole frame to its colour leaves nothing of a clear.
    const Pass::Header* first = f.count ? &f.passes[0].header : nullptr;
    if (!first || first->clear != static_cast<int>(ClearFlags::SolidColor) || first->x != 0 || first->y != 0 ||
        first->w != f.fbW || first->h != f.fbH)
        glClear(GL_COLOR_BUFFER_BIT | DepthBit());
    for (size_t i = 0; i < f.count; ++i) IssuePass(f.passes[i], nullptr);
}

// Builds the frame; unless `always`, stops there when it equals the last one drawn (the window
// and the frame buffer still hold that picture). False when nothing was drawn.
bool RenderFrame(bool always) {
    State& s = S();
    s.building = {};
    auto started = std::chrono::steady_clock::now();
    const double cpuStarted = ThreadCpuSeconds();
    SDL_GL_MakeCurrent(s.window, s.context);
    if (s.options.headless && (Screen::windowWidth() != Screen::width() || Screen::windowHeight() != Screen::height())) {
        // Headless frames are always the logical screen's exact size, in either orientation.
        Window::SetSize(Screen::width(), Screen::height());
    }
    Letterbox box = DrawableLetterbox();
    const int fw = std::max(1, static_cast<int>(box.w + 0.5f)), fh = std::max(1, static_cast<int>(box.h + 0.5f));

    Frame& f = g_frames[g_current];
    BuildFrame(f, fw, fh);
    const Plan plan = PlanFrame(f, g_frames[1 - g_current], always);
    if (plan.same) {
        // The screen-space list's commands own the textures the frame points at.
        Draw2D::Get().Clear();
        s.building.buildCpuSeconds = ThreadCpuSeconds() - cpuStarted;
        s.stats = s.building;
        return false;
    }
    {
        GlTimer gl;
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
    s.building.buildCpuSeconds = std::max(0.0, ThreadCpuSeconds() - cpuStarted - s.building.glCpuSeconds);
    s.stats = s.building;
    return true;
}

// The window is given the frame buffer's pixels one for one: by a copy where both keep their
// rows in the same order (see TopRowFirstAvailable), else by drawing the frame's texture, read at
// each pixel's centre with nearest filtering (the texel a fetch at the pixel would read, at about
// two thirds of the fetch's cost in Mesa's software driver: the fetch's integer coordinates and
// bounds tests).
constexpr const char* kPresentVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(corner, 0.0, 1.0);
    vUv = corner * 0.5 + 0.5;
}
)";
constexpr const char* kPresentFragment = R"(#version 330 core
uniform sampler2D uTex;
in vec2 vUv;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv);
}
)";

GLuint PresentProgram() {
    State& s = S();
    if (!s.presentProgram) {
        Program p = Link({kPresentVertex}, {kPresentFragment});
        s.presentProgram = p.id;
        glUseProgram(p.id);
        glUniform1i(p.tex, 0);
    }
    if (!s.presentVao) glGenVertexArrays(1, &s.presentVao);
    return s.presentProgram;
}

// Shows the frame buffer letterboxed in the window.
void Present() {
    State& s = S();
    GlTimer gl;
    int dw = 0, dh = 0;
    Window::DrawableSize(dw, dh);
    Letterbox box = DrawableLetterbox();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    int x0 = static_cast<int>(box.x + 0.5f), y0 = dh - static_cast<int>(box.y + 0.5f) - s.fbH;
    Shown& sh = g_shown;
    const bool inPart = sh.keeps && sh.valid && !sh.all && sh.dw == dw && sh.dh == dh && sh.x0 == x0 && sh.y0 == y0 &&
                        sh.fbW == s.fbW && sh.fbH == s.fbH;
    glDisable(GL_SCISSOR_TEST);  // a copy is cut by it too
    if (!inPart && (x0 > 0 || y0 > 0 || x0 + s.fbW < dw || y0 + s.fbH < dh)) {  // the bars
        glViewport(0, 0, dw, dh);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    DirtyRegion all;
    if (!inPart) all.Add({0, 0, s.fbW, s.fbH});
    const DirtyRegion& rects = inPart ? sh.changed : all;
    if (s.topRowFirst) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
        for (size_t i = 0; i < rects.size(); ++i) {
            const PixelRect& r = rects[i];
            glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, x0 + r.x0, y0 + r.y0, x0 + r.x1, y0 + r.y1, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    } else {
        const GLuint program = PresentProgram();
        glViewport(x0, y0, s.fbW, s.fbH);
        glDisable(GL_BLEND);
        glUseProgram(program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s.fboColor);
        glBindVertexArray(s.presentVao);
        glEnable(GL_SCISSOR_TEST);
        for (size_t i = 0; i < rects.size(); ++i) {
            const PixelRect& r = rects[i];
            glScissor(x0 + r.x0, y0 + r.y0, r.x1 - r.x0, r.y1 - r.y0);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glEnable(GL_BLEND);
    }
    sh.valid = true;
    sh.all = false;
    sh.changed = {};
    sh.dw = dw, sh.dh = dh, sh.x0 = x0, sh.y0 = y0, sh.fbW = s.fbW, sh.fbH = s.fbH;
    SDL_GL_SwapWindow(s.window);
}

void WriteShots() {
    State& s = S();
    auto shots = std::move(s.pendingShots);
    s.pendingShots.clear();
    for (auto& path : shots) Graphics::SaveScreenshot(path);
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
    s.drewLast = RenderFrame(false);
    WriteShots();
    Texture::PurgeUnused();
    if (s.drewLast) Present();
    if (gl::DeletePendingTextures()) glFlush();

    s.stats.glCpuSeconds = s.building.glCpuSeconds;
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
    s.topRowFirst = s.options.copyToWindow && TopRowFirstAvailable();
    g_shown = {};
    const char* driver = SDL_GetCurrentVideoDriver();
    g_shown.keeps = driver && std::strcmp(driver, "offscreen") == 0;  // a single-buffered surface
    for (Program& p : s.quad) p = {};
    s.presentProgram = 0;
    s.presentVao = 0;
    s.mesh = {};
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

void Graphics::UseOneQuadShader(bool on) { g_oneQuadShader = on; }

void Graphics::WaitIdle() {
    if (S().context) glFinish();
}

namespace {
}  // namespace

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

}  // namespace engine::render
