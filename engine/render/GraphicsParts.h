#pragma once
// What the renderer's source files share and nothing else sees: its GL state, the programs and
// vertex layouts, a frame as built (its passes and runs), the pixel rectangles and dirty region
// of the planning, and the functions each file offers the others. The files: the GL targets
// and programs (GraphicsTargets.cpp), the batching of a frame (GraphicsBatch.cpp), its issuing
// to GL (GraphicsIssue.cpp), the order of a pass's entries that do not overlap
// (GraphicsRegroup.cpp), the planning of what to draw again (GraphicsDirty.cpp), the drawing of a
// planned frame (GraphicsRedraw.cpp), showing the frame in the window (GraphicsPresent.cpp), and
// the frame's turn and the public face (Graphics.cpp).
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

#include "engine/platform/RasterThreads.h"
#include "engine/platform/Window.h"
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
#include "engine/render/WorkRoom.h"
#include "engine/runtime/CpuClock.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Script.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"

namespace engine::render::gfx {

// Builds of the quad fragment shader: 0 plain textured quads; then by family of shape kinds (-1:
// any), lean (no clip rectangle, no partial fill, not grey), texture, gradient and radial fill
// (see ProgramFor).
constexpr int kQuadPrograms = 3 + 8 * 16;

// The first build by shape; 0 and 1 are plain pictures, clipped (or grey) or not, 2 boxes of one
// colour that cover whole pixels (no texture read).
constexpr int kShapePrograms = 3;

constexpr int kSolidProgram = 2;

inline bool IsImageProgram(int program) { return program < kShapePrograms; }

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
    // Which of them the scene now shown has drawn with, and the frames left until those it has
    // not are let go (see ReleaseUnusedPrograms); -1: none pending.
    bool quadUsed[kQuadPrograms] = {}, meshUsed = false;
    int programsCheckIn = -1;
    uint64_t programsScene = 0;  // the world's scene the use above counts for
    int programLinks = 0;  // programs linked (made again after a release too) since the context was made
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
    // The software rasteriser draws: a frame's binned draws are waited for as they pile up
    // (NoteDrawn), and the screen-space pixels drawn since the driver last caught up.
    bool waitsForBins = false;
    double binnedPixels = 0;
    bool depthUsed = false;   // a frame has drawn opaque meshes: clears include the depth buffer
    GLuint fboStencil = 0;    // what stands in for the depth buffer until it is made (see ColorTexture)
    // The base layer: the camera passes and the first `baseQuads` screen-space quads of the
    // frames drawn since it was made, kept while those stay the same, so a change above them (a
    // panel popping in over the hall, a fade) draws only what lies above.
    GLuint baseFbo = 0, baseColor = 0;
    // Where a scrolled view's pixels wait between the two copies that move them (a copy within
    // one buffer must not overlap itself): made the size first needed, grown, and let go after
    // a second unused.
    GLuint scratchFbo = 0, scratchColor = 0;
    int scratchW = 0, scratchH = 0, scratchIdle = 0;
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
    // The screen-space list's queues, in turn: the last frame's stays as it was (see QuadFacts).
    RenderQueue screenQueues[2];
    int screenQueue = 0;
    std::function<void()> showWait;  // see Graphics::SetShowWait
    std::vector<std::string> pendingShots;
    int quitListener = 0;
    RenderQueue queue;
};

inline State& S() {
    static State s;
    return s;
}

// Adds the main thread's CPU time of a block of GL calls to the frame's driver share, and its
// wall time to the frame's; while the world times its frames, they are noted as timed apart
// from the engine's own work. Off, it reads only the monotonic clock (the vDSO's, no system call).
struct GlTimer {
    const bool timed = World::Get().timing();
    const double cpu0 = timed ? ThreadCpuSeconds() : 0;
    const std::chrono::steady_clock::time_point wall0 = std::chrono::steady_clock::now();
    ~GlTimer() {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        S().building.glWallSeconds += wall;
        if (!timed) return;
        const double cpu = ThreadCpuSeconds() - cpu0;
        S().building.glCpuSeconds += cpu;
        World::Get().NoteTimedApart(wall, cpu);
    }
};

// The depth bit of a clear: the depth buffer is only cleared once something uses it.
inline GLbitfield DepthBit() { return S().depthUsed ? GL_DEPTH_BUFFER_BIT : 0; }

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
inline bool g_oneQuadShader = false;

// Whether camera passes and the screen-space list bring entries of one build together where they
// do not overlap (see Regroup, RegroupScreenList); off only for tests that compare the two orders.
inline bool g_regroup = true;

// Whether a clip rectangle (x0, y0, x1, y1) is the "none" every quad starts with.
inline bool NoClip(const float clip[4]) { return clip[0] <= -1e9f && clip[1] <= -1e9f && clip[2] >= 1e9f && clip[3] >= 1e9f; }

// Which picture a quad shows: two quads with equal bytes and equal keys draw the same pixels.
struct TexKey {
    uint64_t id = 0, revision = 0;
    bool operator==(const TexKey&) const = default;
};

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
    bool Contains(const PixelRect& o) const { return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1); }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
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
    // The screen-space list's visible commands in the order they came, before they were
    // regrouped: drawn regrouped, they give the same picture, so what changed from one frame to
    // the next is found here, where a change to one command does not move the others.
    std::vector<QuadInstance> listed;
    std::vector<TexKey> listedTex;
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
    // The screen-space list's opaque covers, in quad order: every pixel of `m` is drawn opaque by
    // the quads from `quad` on (a solid middle, or a shape whose middle is of one colour), so what
    // lies below `quad` there is not seen.
    struct Cover {
        size_t quad;
        PixelRect m;
    };
    std::vector<Cover> covers;
    WorkRoom<5> room;  // of opaque, tris, quads, listed and images
    // The screen-space list's: the pixels each of its quads and of its listed commands can touch
    // within the frame (ScreenQuadPixels at `pixelsScale` in `pixelsFrame`), worked out when first
    // asked for (kPixelsUnknown until then) for the planning and the issuing that ask again and again.
    static constexpr PixelRect kPixelsUnknown{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    mutable std::vector<PixelRect> quadPixels, listedPixels;
    // The cover (see CoverOf, at the list's scale) of each listed command as the batching found
    // it: empty for none, kPixelsUnknown where it did not look. Empty when not kept.
    std::vector<PixelRect> listedCovers;
    float pixelsScale = 0;
    PixelRect pixelsFrame;
};

struct Frame {
    std::vector<Pass> passes;  // grown, never shrunk: their vectors keep their room (see WorkRoom)
    size_t count = 0;
    int fbW = 0, fbH = 0;
    bool multisample = false;
    Pass& Next() {
        if (count == passes.size()) passes.emplace_back();
        Pass& p = passes[count++];
        p.room.Note(p.opaque, p.tris, p.quads, p.listed, p.images);
        p.header = {};
        p.opaque.clear();
        p.quads.clear();
        p.quadTex.clear();
        p.listed.clear();
        p.listedTex.clear();
        p.images.clear();
        p.tris.clear();
        p.runs.clear();
        p.cuts.clear();
        p.covers.clear();
        p.quadPixels.clear();
        p.listedPixels.clear();
        p.listedCovers.clear();
        p.pixelsScale = 0;
        p.pixelsFrame = {};
        return p;
    }
};

inline Frame g_frames[2];

inline int g_current = 0;

// ---- redrawing only what changed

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

// A few rectangles that together cover every pixel that may differ; overlapping ones merge and,
// past the limit, the two whose union adds the least area.
class DirtyRegion {
public:
    static constexpr size_t kMax = 4;
    // `adjacent`: rectangles that only touch merge too (else only those that overlap).
    void Add(PixelRect r, bool adjacent = true) {
        if (r.empty()) return;
        if (!adjacent) loose_ = true;
        if (n_ == 1 && (adjacent ? rects_[0].Touches(r) : !rects_[0].Intersect(r).empty())) {  // one swallows the other
            rects_[0] = rects_[0].Union(r);
            return;
        }
        if (adjacent && !loose_) {
            // No two rectangles touch (each added so): the first that touches `r` and holds it
            // all would swallow it and, touching no other, go to the end.
            for (size_t i = 0; i < n_; ++i)
                if (rects_[i].Touches(r)) {
                    if (!rects_[i].Contains(r)) break;
                    std::swap(rects_[i], rects_[n_ - 1]);
                    return;
                }
        }
        for (;;) {  // swallow every rectangle the new one touches, then look again with the union
            bool merged = false;
            for (size_t i = 0; i < n_; ++i)
                if (adjacent ? rects_[i].Touches(r) : !rects_[i].Intersect(r).empty()) {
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
            Add(u, adjacent);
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
    bool loose_ = false;  // a rectangle was added that may touch another (merged only where they overlap)
};

// What Present gives the window. A window whose buffer keeps its picture between frames (see
// WindowKeepsBuffer) is given again only the rectangles drawn since it was last given the frame;
// a GPU's double-buffered window holds an older frame in its back buffer after a swap, so it is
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

inline Shown g_shown;

// Camera passes hold their unclipped plain pictures as corners (in `images`, a run's `first`
// counting pictures there); the screen-space list keeps every quad whole, for finding what
// changed, and makes the corners when it is drawn.
inline bool Prebuilt(const Pass& p, int program) { return p.header.clear >= 0 && program == 1; }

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
    // A scrolled view: the frame buffer's pixels of `shiftTo` are those `shift` pixels away in
    // the picture it holds (copied first), and only `dirty` is drawn (see ShiftedView).
    bool shifted = false;
    PixelRect shiftTo;
    int shiftX = 0, shiftY = 0;
};

// ---- offered by one file to the others
GLuint Compile(GLenum type, std::initializer_list<const char*> parts);
std::string DriverIdentity();
Program Link(std::initializer_list<const char*> vs, std::initializer_list<const char*> fs, const std::string& name);
void SetQuadAttributes(size_t offset);
void SetupBuffers();
void DeleteTarget();
GLuint ColorTexture(int w, int h, bool frame = false);
bool TopRowFirstAvailable();
void KeepTopRowFirst(GLuint fbo);
void EnsureDepth(int w, int h);
Letterbox DrawableLetterbox();
bool EnsureTarget(int w, int h, bool multisample, bool depth);
bool EnsureBase();
void NoteDrawn(const Pass& p, size_t from, size_t to, const PixelRect* region);
int ProgramFor(const QuadInstance& q);
const Program& QuadProgram(int index);
const Program& MeshProgram();
void ForgetProgramUse();
void CountDownProgramRelease();
int ReleaseUnusedPrograms();
bool SameRuns(const std::vector<Run>& a, const std::vector<Run>& b);
bool SamePass(const Pass& a, const Pass& b);
bool SameFrame(const Frame& a, const Frame& b);
PixelRect QuadPixels(const QuadInstance& q, const PixelMap& m);
PixelRect ScreenQuadPixels(const QuadInstance& q, float pixelScale, const PixelRect& frame);
// The same for quad `i` of screen-space pass `p` (its `quads`, or its `listed`), as the pass
// holds it when it was worked out at this scale and frame.
PixelRect PassQuadPixels(const Pass& p, size_t i, float pixelScale, const PixelRect& frame);
PixelRect ListedPixels(const Pass& p, size_t i, float pixelScale, const PixelRect& frame);
// The same for a caller that asks of many quads (or listed commands) of one pass in turn: the
// pass's kept pixels are found once, and each looked up directly.
class PassPixels {
public:
    PassPixels(const Pass& p, bool listed, float pixelScale, const PixelRect& frame);
    PixelRect operator[](size_t i) const {
        if (!kept_) return ScreenQuadPixels((*quads_)[i], scale_, frame_);
        PixelRect& r = kept_[i];
        // Not worked out yet (Pass::kPixelsUnknown): a rectangle worked out never starts there.
        if (r.x0 == INT32_MIN) r = ScreenQuadPixels((*quads_)[i], scale_, frame_);
        return r;
    }

private:
    const std::vector<QuadInstance>* quads_;
    PixelRect* kept_ = nullptr;
    float scale_;
    PixelRect frame_;
};
// The covers of screen-space pass `p` (see Pass::Cover) among its quads [from, to) that meet
// `within`, cut to it, for the many quads of one drawing of that region: whether one from quad
// `lowest` up holds every pixel of `r` (not empty, inside `within`), as CoverOver finds it.
// One at a time: they share their room.
class CoversWithin {
public:
    CoversWithin(const Pass& p, const PixelRect& within, size_t from, size_t to);
    bool Hold(const PixelRect& r, size_t lowest) const {
        for (size_t k = covers_.size(); k-- > 0 && covers_[k].quad >= lowest;) {
            const PixelRect& m = covers_[k].m;
            if (m.x0 <= r.x0 && m.y0 <= r.y0 && r.x1 <= m.x1 && r.y1 <= m.y1) return true;
        }
        return false;
    }

private:
    std::vector<Pass::Cover>& covers_;
};
// A cover of a screen-space list at index `index` of its commands as they came.
struct ListedCover {
    size_t index;
    PixelRect m;
};
bool Hidden(const std::vector<ListedCover>& covers, const PixelRect& r, size_t lowest);
// The commands two screen-space lists share at their start (`lead`) and end (`tail`), as the
// planning found them comparing the lists `a` (of `n` commands) and `b` (`m`).
struct ListEnds {
    const Pass *a = nullptr, *b = nullptr;
    size_t n = 0, m = 0, lead = 0, tail = 0;
    bool Of(const Pass& x, const Pass& y) const { return a == &x && b == &y && n == x.listed.size() && m == y.listed.size(); }
};
void ScreenListChanges(const Pass& a, const Pass& b, const PixelRect& frame, DirtyRegion& out, size_t& head,
                       std::vector<ListedCover>* covers = nullptr, ListEnds* ends = nullptr);
bool ChangedPixels(const Frame& now, const Frame& before, DirtyRegion& out, size_t& head, ListEnds* ends = nullptr);
void AppendImageCorners(std::vector<ImageVertex>& out, const QuadInstance& q);
void AppendImageCorners(std::vector<ImageVertex>& out, const ImageQuad& q);
void AppendImageCorners(std::vector<ClipVertex>& out, const QuadInstance& q);
bool PixelAlignedBox(const QuadInstance& q, float pixelWorld);
bool SolidMiddle(const QuadInstance& q, const PixelMap& pm, PixelRect& m, bool hiding, bool* hole = nullptr, float clipScale = 0);
// static_cast<int>(std::clamp(std::ceil(v), -1e6f, 1e6f)) (`up`; std::floor otherwise), and
// std::round(v) but for a zero's sign, without the library's rounding: the middles' and boxes' edges.
template <bool up>
int ClampedWhole(float v);
float RoundedWhole(float v);
bool Invisible(const RenderQueue& q, const RenderQueue::Entry& e);
bool CoverOf(const QuadInstance& q, const PixelMap& pm, float pixelWorld, PixelRect& m);
// The same, with the shape's solid middle (not hiding, cut at the list's clip scale) as
// `middle(m, &hole)` gives it (a caller that needs it too works it out once).
// `aligned()`: PixelAlignedBox(q, pixelWorld), for a caller that asks it too.
template <class Middle, class Aligned>
bool CoverOf(const QuadInstance& q, const PixelMap& pm, float pixelWorld, PixelRect& m, Middle&& middle, Aligned&& aligned) {
    (void)pm;
    if (q.color[3] != 255 || pixelWorld <= 0) return false;
    if (NoClip(q.clip) && q.flags[1] < 0.5f && aligned()) {
        auto px = [&](float v) { return static_cast<int>(std::lround(std::clamp(v / pixelWorld, -1e6f, 1e6f))); };
        m = {px(q.origin[0]), px(q.origin[1]), px(q.origin[0] + q.axisX[0]), px(q.origin[1] + q.axisY[1])};
        return !m.empty();
    }
    bool hole = false;
    return middle(m, &hole) && !hole;
}
template <class Middle>
bool CoverOf(const QuadInstance& q, const PixelMap& pm, float pixelWorld, PixelRect& m, Middle&& middle) {
    return CoverOf(q, pm, pixelWorld, m, middle, [&] { return PixelAlignedBox(q, pixelWorld); });
}
const Pass::Cover* CoverOver(const Pass& p, const PixelRect& r, size_t lowest = 0, size_t from = 0, size_t to = SIZE_MAX);
void Batch(const RenderQueue& q, Pass& p, bool middles = false);
void Regroup(RenderQueue& q, const PixelMap& pm);
void RegroupScreenList(RenderQueue& q, const PixelMap& pm);
void SetLight(Pass::Header& h);
// `hidden`: nothing of the camera shows this frame (see BuildFrame): its pass is built empty.
void BuildCamera(Camera& cam, Frame& f, bool hidden = false);
void DrawQuadRun(size_t offset, size_t count, Texture* tex);
void UseMesh(const Pass::Header& h);
// The mesh buffer's pass, taken for this frame's (called at each frame's start).
void ForgetMeshData();
GLint HoldMeshData(const Pass& p);
void UseQuad(const Pass::Header& h, int program);
void EnsureImageIndices(size_t quads);
// At the start of a drawn frame, before its first draw.
void StreamNewFrame();
void StreamReserve(size_t bytes);
size_t Stream(const void* data, size_t bytes, size_t stride);
void DrawShapes(const Pass& p, size_t instances, size_t a, size_t b, Texture* tex, const PixelRect* region, size_t from, size_t to);
void IssueRuns(const Pass& p, size_t fromQuad = 0, size_t toQuad = SIZE_MAX, const PixelRect* region = nullptr, size_t fromRun = 0,
               size_t toRun = SIZE_MAX);
void ScreenInstance(const Draw2D::Item& it, QuadInstance& inst);
void BuildScreenList(Frame& f);
void IssuePass(const Pass& p, const PixelRect* region, size_t fromRun = 0, size_t toRun = SIZE_MAX, const PixelRect* drawIn = nullptr);
void BuildFrame(Frame& f, int fw, int fh);
Pass& KeptCamera();
size_t SameLeadingRuns(const Pass& a, const Pass& b);
bool CameraBaseFits(const Frame& f);
PixelRect ElementPixels(const Pass& p, const Run& run, size_t i, const PixelMap& pm);
int64_t RunsCover(const Pass& p, size_t runs);
void TrianglesChanged(const std::vector<MeshVertex>& a, const std::vector<MeshVertex>& b, const AffineMap& am,
                      const PixelRect& frame, DirtyRegion& out);
bool CameraChangedPixels(const Frame& now, const Frame& before, size_t runs, DirtyRegion& out, bool* seen = nullptr,
                         ListEnds* ends = nullptr);
// `ends`: the two screen-space lists' shared ends, when the planning has compared them already.
bool ShiftedView(const Frame& now, const Frame& before, Plan& plan, const ListEnds* ends = nullptr);
void ShiftPixels(const Plan& plan);
void ReleaseScratch(bool now);
Plan PlanFrame(const Frame& f, const Frame& last, bool always);
void DrawBase(const Frame& f, size_t head);
void CopyFromBase(const DirtyRegion& region);
void DrawOverBase(const Frame& f, const DirtyRegion& region);
void DrawRegion(const Frame& f, const DirtyRegion& region);
void DrawCameraBase(const Frame& f, size_t runs);
void DrawOverCameraBase(const Frame& f, const DirtyRegion& region);
void DrawWhole(const Frame& f);
bool RenderFrame(bool always);
GLuint PresentProgram();
// Whether the window's buffer keeps the picture it was given between frames, so that Present
// gives it only what was drawn since: the offscreen driver's single surface, and an X11 window
// drawn by Mesa's software rasteriser through GLX (its back buffer is a plain image of the
// process's that a swap puts to the X server and leaves as it was). `forcedEgl`: SDL was told
// to make the X11 context through EGL.
bool WindowKeepsBuffer(const char* videoDriver, bool softwareRasteriser, bool forcedEgl);
void Present();
// Waits for the frame's due time (Graphics::SetShowWait) and notes how long, and when it was shown.
void WaitToShow();
void WriteShots();
void Tick();
bool CreateContext();

// What the regrouping, the batching and the planning each ask of a quad of the queue being built
// (by its index in the queue's quads): the pixels it can touch under the pass's mapping, the
// shader build that draws it and its solid middle (see SolidMiddle, not hiding), worked out once
// a pass when first asked. Asked with another queue or mapping, it works them out and keeps
// nothing. The screen-space list's facts are carried from one frame's list to the next for the
// quads that lead or end both lists unchanged (a scrolled row's neighbours, an idle screen).
class QuadFacts {
public:
    struct Middle {
        bool known = false, ok = false, hole = false;
        PixelRect m;
    };
    void Begin(const RenderQueue& q, const PixelMap& pm, float clipScale = 0) {
        queue_ = &q;
        pm_ = pm;
        clipScale_ = clipScale;
        pixels_.assign(q.quads.size(), Pass::kPixelsUnknown);
        programs_.assign(q.quads.size(), -1);
        middles_.assign(q.quads.size(), {});
    }
    void End() { queue_ = nullptr; }
    // Begin for the screen-space list, taking over the facts of the last list (`last`, the queue
    // EndCarried was last called with, kept as it was: the list is built in two queues in turn)
    // where its leading and ending quads are the same under the same mapping; EndCarried keeps
    // this list's for the next.
    void BeginCarried(const RenderQueue& q, const RenderQueue& last, const PixelMap& pm, float clipScale) {
        Begin(q, pm, clipScale);
        const std::vector<QuadInstance>& now = q.quads;
        const std::vector<QuadInstance>& before = last.quads;
        const size_t n = now.size(), m = before.size();
        if (!carriedValid_ || carriedQueue_ != &last || carriedPixels_.size() != m || carriedOneShader_ != g_oneQuadShader ||
            carriedClipScale_ != clipScale || std::memcmp(&carriedPm_, &pm, sizeof pm) != 0)
            return;
        auto same = [&](size_t i, size_t j) { return std::memcmp(&now[i], &before[j], sizeof(QuadInstance)) == 0; };
        auto take = [&](size_t i, size_t j) {
            pixels_[i] = carriedPixels_[j];
            programs_[i] = carriedPrograms_[j];
            middles_[i] = carriedMiddles_[j];
        };
        size_t lead = 0;
        for (; lead < n && lead < m && same(lead, lead); ++lead) take(lead, lead);
        for (size_t t = 0; t < n - lead && t < m - lead && same(n - 1 - t, m - 1 - t); ++t) take(n - 1 - t, m - 1 - t);
    }
    void EndCarried() {
        if (queue_) {
            carriedQueue_ = queue_;
            carriedPixels_.swap(pixels_);
            carriedPrograms_.swap(programs_);
            carriedMiddles_.swap(middles_);
            carriedPm_ = pm_;
            carriedClipScale_ = clipScale_;
            carriedOneShader_ = g_oneQuadShader;
            carriedValid_ = true;
        }
        End();
    }
    // Forgets what EndCarried kept (a list not mapped, or none).
    void DropCarried() { carriedValid_ = false; }
    bool Holds(const RenderQueue& q, const PixelMap& pm) const {
        return queue_ == &q && pixels_.size() == q.quads.size() && std::memcmp(&pm_, &pm, sizeof pm) == 0;
    }
    PixelRect Pixels(const RenderQueue& q, size_t quad, const PixelMap& pm) {
        if (!Holds(q, pm)) return QuadPixels(q.quads[quad], pm);
        PixelRect& r = pixels_[quad];
        if (r == Pass::kPixelsUnknown) r = QuadPixels(q.quads[quad], pm);
        return r;
    }
    // The kept pixels of the queue's quads (kPixelsUnknown until worked out), or none when asked
    // with another queue or mapping.
    PixelRect* HeldPixels(const RenderQueue& q, const PixelMap& pm) { return Holds(q, pm) ? pixels_.data() : nullptr; }
    // The kept builds of the queue's quads (-1 until worked out), or none for another queue.
    int* HeldPrograms(const RenderQueue& q) { return queue_ == &q && programs_.size() == q.quads.size() ? programs_.data() : nullptr; }
    // The pixels of quad `quad` when already worked out under mapping `pm`.
    const PixelRect* Known(size_t quad, const PixelMap& pm) const {
        if (!queue_ || quad >= pixels_.size() || std::memcmp(&pm_, &pm, sizeof pm) != 0 || pixels_[quad] == Pass::kPixelsUnknown)
            return nullptr;
        return &pixels_[quad];
    }
    // The build of entry `e` (see ProgramFor); a plain picture's as Batch chooses it.
    int Program(const RenderQueue& q, const RenderQueue::Entry& e) {
        if (e.kind == RenderQueue::Kind::Image) return !g_oneQuadShader && !q.images[e.first].grey ? 1 : ProgramFor(q.QuadOf(e));
        if (e.kind != RenderQueue::Kind::Quad) return 0;
        if (queue_ != &q || programs_.size() != q.quads.size()) return ProgramFor(q.quads[e.first]);
        int& k = programs_[e.first];
        if (k < 0) k = ProgramFor(q.quads[e.first]);
        return k;
    }
    // The kept solid middles of the queue's quads (SolidMiddle, not hiding, at clip scale
    // `clipScale`; `known` once worked out), or none when asked with another queue or mapping.
    Middle* Middles(const RenderQueue& q, const PixelMap& pm, float clipScale) {
        return Holds(q, pm) && clipScale == clipScale_ && middles_.size() == q.quads.size() ? middles_.data() : nullptr;
    }

private:
    const RenderQueue* queue_ = nullptr;
    PixelMap pm_;
    float clipScale_ = 0;
    std::vector<PixelRect> pixels_;
    std::vector<int> programs_;
    std::vector<Middle> middles_;
    // The last screen-space list's queue and facts (see BeginCarried).
    const RenderQueue* carriedQueue_ = nullptr;
    std::vector<PixelRect> carriedPixels_;
    std::vector<int> carriedPrograms_;
    std::vector<Middle> carriedMiddles_;
    PixelMap carriedPm_;
    float carriedClipScale_ = 0;
    bool carriedOneShader_ = false, carriedValid_ = false;
};

inline QuadFacts g_quadFacts;
// The queue's quad each quad of the screen-space pass that Batch lays out came from (UINT32_MAX:
// one it made, a solid middle).
inline std::vector<uint32_t> g_batchFrom;
// The cover Batch found for each quad of the screen-space queue it laid out (see
// Pass::listedCovers).
inline std::vector<PixelRect> g_batchCovers;
// The cover of listed command `i` of screen-space pass `p` (CoverOf at the list's scale).
bool ListedCoverOf(const Pass& p, size_t i, PixelRect& m);

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The four corners of a plain picture's quad, in the order the instanced quads' strip takes them
// (bottom-left, bottom-right, top-left, top-right), each with what the instance shader would
// give it: a plain picture's quad is not grown, so its corners are the instance's own.
template <class Q>
void WriteImageCorners(ImageVertex* out, const Q& q, bool grey) {
    const uint8_t flags[4] = {1, static_cast<uint8_t>(grey ? 1 : 0), 0, 0};
    // Corner by corner, each with its fractions as constants (the same sums, in the same order).
    auto corner = [&](ImageVertex& v, float cx, float cy) {
        for (int i = 0; i < 3; ++i) v.pos[i] = q.origin[i] + cx * q.axisX[i] + cy * q.axisY[i];
        v.uv[0] = cx == 0 ? q.uv[0] : q.uv[2];
        v.uv[1] = cy == 0 ? q.uv[3] : q.uv[1];
        std::memcpy(v.color, q.color, 4);
        std::memcpy(v.flags, flags, 4);
    };
    corner(out[0], 0, 0);
    corner(out[1], 1, 0);
    corner(out[2], 0, 1);
    corner(out[3], 1, 1);
}

template <class T>
size_t StreamVector(const std::vector<T>& v) {
    return Stream(v.data(), v.size() * sizeof(T), sizeof(T));
}

template <class T>
size_t StreamBytes(const std::vector<T>& v) {
    return v.empty() ? 0 : v.size() * sizeof(T) + sizeof(T);
}

}  // namespace engine::render::gfx
