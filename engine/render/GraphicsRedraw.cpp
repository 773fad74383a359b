// The renderer's drawing of a planned frame: the base layers, a frame drawn again only within its
// dirty region over them, or whole.
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsParts.h"

namespace engine::render::gfx {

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

namespace {

// Whether an opaque cover of the screen-space list holds all of `r`: the cameras' passes are not
// seen there.
bool CamerasHidden(const Frame& f, const PixelRect& r) {
    const Pass& last = f.passes[f.count - 1];
    return f.count > 1 && last.header.clear == -1 && CoverOver(last, r);
}

// Where the cameras' passes can be seen: the frame less the bands along its edges that opaque
// covers of the screen-space list hide across its whole width or height (a banner, a bar), so
// the cameras are drawn only there.
PixelRect CamerasSeen(const Frame& f) {
    PixelRect seen{0, 0, f.fbW, f.fbH};
    if (f.count < 2 || f.passes[f.count - 1].header.clear != -1) return seen;
    const std::vector<Pass::Cover>& covers = f.passes[f.count - 1].covers;
    for (bool cut = true; cut && !seen.empty();) {  // each cut shrinks `seen`
        cut = false;
        for (const Pass::Cover& c : covers) {
            const PixelRect& m = c.m;
            if (m.x0 <= seen.x0 && m.x1 >= seen.x1) {
                if (m.y0 <= seen.y0 && m.y1 > seen.y0) seen.y0 = std::min(m.y1, seen.y1), cut = true;
                else if (m.y1 >= seen.y1 && m.y0 < seen.y1) seen.y1 = std::max(m.y0, seen.y0), cut = true;
            } else if (m.y0 <= seen.y0 && m.y1 >= seen.y1) {
                if (m.x0 <= seen.x0 && m.x1 > seen.x0) seen.x0 = std::min(m.x1, seen.x1), cut = true;
                else if (m.x1 >= seen.x1 && m.x0 < seen.x1) seen.x1 = std::max(m.x0, seen.x0), cut = true;
            }
        }
    }
    return seen;
}

}  // namespace

// Within `region`: cleared, then every pass drawn again (the cameras' where they can be seen).
void DrawRegion(const Frame& f, const DirtyRegion& region) {
    const PixelRect seen = CamerasSeen(f);
    glEnable(GL_SCISSOR_TEST);
    for (size_t r = 0; r < region.size(); ++r) {
        const PixelRect& d = region[r];
        glScissor(d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | DepthBit());
        const PixelRect cams = d.Intersect(seen);
        if (!cams.empty() && !CamerasHidden(f, cams)) {
            for (size_t i = 0; i + 1 < f.count; ++i) IssuePass(f.passes[i], &cams);
            glScissor(d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0);
        }
        if (f.count) IssuePass(f.passes[f.count - 1], &d);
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
        const bool hidden = CamerasHidden(f, d);
        if (!hidden) IssuePass(f.passes[0], &d, s.cameraRuns);
        for (size_t i = 1; i < f.count; ++i)
            if (!hidden || i + 1 == f.count) IssuePass(f.passes[i], &d);
    }
    glDisable(GL_SCISSOR_TEST);
}

// The whole frame, every pass.
void DrawWhole(const Frame& f) {
    // A first camera that clears the whole frame to its colour leaves nothing of a clear; nor do
    // the cameras' passes under a screen-space cover of the whole frame.
    // Nor are the cameras drawn under the list's opaque bands along the frame's edges.
    const Pass::Header* first = f.count ? &f.passes[0].header : nullptr;
    const PixelRect whole{0, 0, f.fbW, f.fbH}, seen = CamerasSeen(f);
    const bool hidden = f.count && (seen.empty() || CamerasHidden(f, seen));
    if (!hidden && (!first || first->clear != static_cast<int>(ClearFlags::SolidColor) || first->x != 0 || first->y != 0 ||
                    first->w != f.fbW || first->h != f.fbH))
        glClear(GL_COLOR_BUFFER_BIT | DepthBit());
    const bool inPart = !hidden && (seen.x0 != 0 || seen.y0 != 0 || seen.x1 != whole.x1 || seen.y1 != whole.y1);
    for (size_t i = hidden ? f.count - 1 : 0; i < f.count; ++i) {
        const bool camera = i + 1 < f.count;
        IssuePass(f.passes[i], nullptr, 0, SIZE_MAX, camera && inPart ? &seen : nullptr);
        if (camera && inPart) glDisable(GL_SCISSOR_TEST);
    }
}

}  // namespace engine::render::gfx
