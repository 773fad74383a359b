// The renderer's presenting: the frame shown letterboxed in the window, and the screenshots asked for.
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsParts.h"

namespace engine::render::gfx {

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
        Program p = Link({kPresentVertex}, {kPresentFragment}, "present");
        s.presentProgram = p.id;
        glUseProgram(p.id);
        glUniform1i(p.tex, 0);
    }
    if (!s.presentVao) glGenVertexArrays(1, &s.presentVao);
    return s.presentProgram;
}

bool WindowKeepsBuffer(const char* videoDriver, bool softwareRasteriser, bool forcedEgl) {
    if (!videoDriver) return false;
    const std::string driver = videoDriver;
    return driver == "offscreen" || (driver == "x11" && softwareRasteriser && !forcedEgl);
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
    if (s.showWait) {
        glFlush();  // the driver draws while the frame waits (Mesa's software rasteriser: its threads)
        WaitToShow();
    }
    // The frame is drawn before it is shown, as a window's swap waits for it anyway. Without a
    // window (the offscreen surface's swap does not wait), Mesa's software rasteriser would take
    // the next frame while its threads still draw this one, holding the binned draws of both (10
    // MB and more a frame in the arena's menus).
    glFinish();
    SDL_GL_SwapWindow(s.window);
    s.building.shownAt = std::chrono::steady_clock::now();
}

void WaitToShow() {
    State& s = S();
    const auto begun = std::chrono::steady_clock::now();
    if (s.showWait) s.showWait();
    s.building.shownAt = std::chrono::steady_clock::now();
    s.building.waitSeconds = std::chrono::duration<double>(s.building.shownAt - begun).count();
}

void WriteShots() {
    State& s = S();
    auto shots = std::move(s.pendingShots);
    s.pendingShots.clear();
    for (auto& path : shots) Graphics::SaveScreenshot(path);
}

}  // namespace engine::render::gfx
