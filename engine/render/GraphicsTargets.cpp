// The renderer's GL side: the context, programs, buffers, frame targets and the base layer.
#include "engine/platform/HeapTrim.h"
#include "engine/render/FrameReport.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsParts.h"

namespace engine::render::gfx {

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
// process) left one, which spares starting the driver's compiler. With a trace, each link is an
// event (`name` says which program): what the driver keeps for programs shows as steps in the
// resident size at the frames they are first linked.
Program Link(std::initializer_list<const char*> vs, std::initializer_list<const char*> fs, const std::string& name) {
    Program p;
    ++S().programLinks;
    const auto started = std::chrono::steady_clock::now();
    p.id = glCreateProgram();
    const bool cache = programs::Supported();
    const uint64_t key = cache ? programs::Key(vs, fs, DriverIdentity()) : 0;
    const bool fromBinary = cache && programs::Load(p.id, key);
    if (!fromBinary) {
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
        // The compiler's freed working memory goes back now instead of at the next periodic trim
        // (a first start, with no cached binaries, peaks 1 to 3 MB lower).
        platform::TrimHeap();
    }
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.tex = glGetUniformLocation(p.id, "uTex");
    p.pixelScale = glGetUniformLocation(p.id, "uPixelScale");
    p.pixelWorld = glGetUniformLocation(p.id, "uPixelWorld");
    p.lightDir = glGetUniformLocation(p.id, "uLightDir");
    p.lightColor = glGetUniformLocation(p.id, "uLightColor");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.hasLight = glGetUniformLocation(p.id, "uHasLight");
    if (trace::Enabled())
        trace::Event("program_linked", {{"program", name},
                                        {"fromBinary", fromBinary},
                                        {"ms", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count()},
                                        {"residentMB", static_cast<double>(ResidentBytes()) / (1 << 20)}});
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
    ReleaseScratch(true);
}

// A colour buffer drawn into: a texture, so that it can be shown by drawing it. Red, green,
// blue, alpha order on purpose: in blue-first buffers without a depth or stencil buffer Mesa's
// software rasteriser (22.3) takes a "linear" path for screen-aligned rectangles that leaves some
// of them undrawn or wrongly sampled. The frame's buffers (`frame`) are blue-first where their
// rows are kept top row first (see TopRowFirstAvailable): the window's own order, so that a copy
// to the window is a copy of memory; they always carry a stencil or depth buffer for that reason.
// Both are made alike, so copies between them stay plain copies.
GLuint ColorTexture(int w, int h, bool frame) {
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
    s.binnedPixels = 0;  // a frame's drawing starts here; the last one was waited for before it was shown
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
        // The base layer is made with the frame buffer, not when a frame first needs it: the
        // hall, where every run starts, uses it anyway, and a buffer the frame's size made late in
        // a game would raise the process's resident size then. Cleared, so its memory is taken now.
        if (EnsureBase()) {
            glBindFramebuffer(GL_FRAMEBUFFER, s.baseFbo);
            glDisable(GL_SCISSOR_TEST);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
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

// Mesa's software rasteriser keeps a frame's draws binned (their commands for each 64-pixel tile
// they touch, each triangle's set-up) until the frame is finished or the target changes: a frame
// that covers the screen several times over, such as a panel opening over a menu, held 5 to 12 MB
// of bins at once, the largest share of the arena's peak memory. So once the screen-space
// pixels drawn since the driver last caught up come to a frame buffer's worth, the renderer waits
// for them; the driver frees those bins before the next are made. A frame that draws less (nearly
// every frame) never waits. Call after issuing quads [from, to) of the screen-space list.
void NoteDrawn(const Pass& p, size_t from, size_t to, const PixelRect* region) {
    State& s = S();
    if (!s.waitsForBins || p.header.clear != -1 || p.header.pixelWorld <= 0) return;
    const PixelRect frame{0, 0, s.fbW, s.fbH};
    const PixelRect within = region ? *region : frame;
    const float scale = 1.0f / p.header.pixelWorld;
    const PassPixels pixels(p, false, scale, frame);
    for (size_t i = from; i < to; ++i) {
        const PixelRect r = pixels[i].Intersect(within);
        if (!r.empty()) s.binnedPixels += static_cast<double>(r.x1 - r.x0) * (r.y1 - r.y0);
    }
    if (s.binnedPixels <= static_cast<double>(s.fbW) * s.fbH) return;
    glFinish();
    s.binnedPixels = 0;
    s.building.binWaits++;
}

const Program& QuadProgram(int index) {
    Program& p = S().quad[index];
    S().quadUsed[index] = true;
    if (!p.id) {
        char defines[240];
        const bool image = IsImageProgram(index);
        const int bits = index - kShapePrograms, kind = image ? -1 : bits / 16 - 1;
        auto has = [&](int bit) { return !image && (bits & bit) ? 1 : 0; };
        const bool plain = index == 1 || index == kSolidProgram;
        std::snprintf(defines, sizeof defines,
                      "#version 330 core\n#define QUAD_IMAGE %d\n#define QUAD_KIND %d\n#define QUAD_TEXTURED %d\n"
                      "#define QUAD_GRADIENT %d\n#define QUAD_RADIAL %d\n#define QUAD_CLIP %d\n#define QUAD_SOLID %d\n#define QUAD_LEAN %d\n",
                      image ? 1 : 0, kind, has(4), has(2), has(1), plain ? 0 : 1, index == kSolidProgram ? 1 : 0, has(8));
        p = Link({image ? shaders::kImageVertex : shaders::kQuadVertex}, {defines, shaders::kQuadFragment}, "quad " + std::to_string(index));
    }
    return p;
}

const Program& MeshProgram() {
    State& s = S();
    s.meshUsed = true;
    if (!s.mesh.id) s.mesh = Link({shaders::kMeshVertex}, {shaders::kMeshFragment}, "mesh");  // at the first mesh drawn
    return s.mesh;
}

// A program the scene now shown has not drawn with in its first second is let go: the driver
// keeps about 1.1 MB of compiled code for each (and more for each state it was drawn in), so a
// long play through the hall and several games would otherwise keep every scene's programs at
// once. One needed again later is linked again at its next draw, from its stored binary.
constexpr int kProgramGraceFrames = 60;

void ForgetProgramUse() {
    State& s = S();
    std::fill(std::begin(s.quadUsed), std::end(s.quadUsed), false);
    s.meshUsed = false;
    s.programsCheckIn = kProgramGraceFrames;
}

void CountDownProgramRelease() {
    State& s = S();
    if (s.programsCheckIn > 0 && --s.programsCheckIn == 0) {
        s.programsCheckIn = -1;
        ReleaseUnusedPrograms();
    }
}

int ReleaseUnusedPrograms() {
    State& s = S();
    if (!s.context) return 0;
    int released = 0;
    auto release = [&](Program& p, bool used) {
        if (!p.id || used) return;
        glDeleteProgram(p.id);
        p = {};
        ++released;
    };
    glUseProgram(0);  // a program in use would only be deleted once another is
    for (int i = 0; i < kQuadPrograms; ++i) release(s.quad[i], s.quadUsed[i]);
    release(s.mesh, s.meshUsed);
    if (released == 0) return 0;
    glFinish();  // the driver lets the compiled code go once no queued draw uses it
    platform::TrimHeap();
    if (trace::Enabled()) trace::Event("programs_released", {{"count", released}, {"residentMB", static_cast<double>(ResidentBytes()) / (1 << 20)}});
    return released;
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
    // Vertical sync off: the frame clock (engine/platform/FrameClock.h) paces the frames at the
    // rate the game asks for, and a swap that waited for the display as well would make the two
    // fight (each frame late by the rest of a refresh).
    SDL_GL_SetSwapInterval(0);
    gl::SetAvailable(true);
    s.topRowFirst = s.options.copyToWindow && TopRowFirstAvailable();
    g_shown = {};
    for (Program& p : s.quad) p = {};
    std::fill(std::begin(s.quadUsed), std::end(s.quadUsed), false);
    s.meshUsed = false;
    s.programsCheckIn = -1;
    s.programLinks = 0;
    s.presentProgram = 0;
    s.presentVao = 0;
    s.mesh = {};
    SetupBuffers();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    platform::NoteRenderer(renderer ? renderer : "");
    const platform::RasterThreadsInUse threads = platform::RasterThreads();
    g_shown.keeps = WindowKeepsBuffer(SDL_GetCurrentVideoDriver(), threads.software,
                                      SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE));
    s.waitsForBins = threads.software;
    LogInfo(std::string("drawing with ") + (renderer ? renderer : "?") + ", OpenGL " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
            (threads.software ? ", " + std::to_string(threads.count) + " rasteriser threads (" + threads.chosenBy + ")" : ""));
    return true;
}

}  // namespace engine::render::gfx
