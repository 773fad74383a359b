/*
 * Paints a notice box entirely on the CPU, then shows that picture in a plain SDL window until a
 * key, a click, a close event or a frame limit ends it. Draw measures the wrapped text first,
 * sizes the picture from it and paints back to front; its helpers write straight into the image's
 * RGBA bytes. Show brings up video if needed, calls Draw, opens a window of exactly the picture's
 * size and copies the pixels across, so the button rectangle from Draw also serves for hit tests.
 * Guard objects undo the video start and the hint on the way out.
 */
#include "engine/platform/NoticeBox.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/PictureLibrary.h"
#include "engine/text/Text.h"
#include "engine/ui/Theme.h"

namespace engine {
namespace {

namespace theme = ui::theme;
using render::Image;

constexpr int kWidth = 560, kPad = 28, kGap = 28, kButtonW = 160, kButtonH = 52;
constexpr int kTitleSize = 26, kTextSize = 19, kButtonSize = 22;
constexpr float kFrameMs = 1000.0f / 60;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The rectangle is clipped to the image, so it may hang over an edge. The radius must not exceed
// half the shorter side, or the clamp bounds below would cross.
void Fill(Image& img, int x0, int y0, int w, int h, Color c, float radius = 0) {
    for (int y = std::max(y0, 0); y < std::min(y0 + h, img.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x0 + w, img.width); ++x) {
            // Rounded corners: the distance past the corner's circle fades the edge.
            float cover = 1;
            if (radius > 0) {
                // The nearest point of the rectangle inset by the radius serves as the circle's
                // centre. With radius 26, a pixel centre 25.5 away is fully covered, one 26 away
                // is half covered and one 26.5 away is untouched; straight edges therefore stay
                // solid.
                const float cx = std::clamp(x + 0.5f, x0 + radius, x0 + w - radius);
                const float cy = std::clamp(y + 0.5f, y0 + radius, y0 + h - radius);
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            }
            uint8_t* p = img.at(x, y);
            const float a = c.a * cover;
            p[0] = Byte(c.r * a + p[0] / 255.0f * (1 - a));
            p[1] = Byte(c.g * a + p[1] / 255.0f * (1 - a));
            p[2] = Byte(c.b * a + p[2] / 255.0f * (1 - a));
            p[3] = 255;
        }
}

// Lays `glyphs` (white, straight alpha) over the picture at (x0, y0), tinted by their colours.
void Blend(Image& img, const Image& glyphs, int x0, int y0) {
    for (int y = 0; y < glyphs.height; ++y)
        for (int x = 0; x < glyphs.width; ++x) {
            const int px = x0 + x, py = y0 + y;
            if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
            const uint8_t* g = glyphs.at(x, y);
            const float a = g[3] / 255.0f;
            if (a <= 0) continue;
            uint8_t* p = img.at(px, py);
            // Alpha is left alone here, so the area under the glyphs must already have been filled
            // opaque.
            for (int k = 0; k < 3; ++k) p[k] = Byte(g[k] / 255.0f * a + p[k] / 255.0f * (1 - a));
        }
}

text::TextStyle Style(int size, Color color, float width, text::Align align) {
    text::TextStyle s;
    s.size = size;
    s.color = color;
    s.width = width;
    s.align = align;
    s.rich = false;  // a message is shown as written
    s.natural = true;
    return s;
}

// Draws the text in its box at (x, y) and notes where its lines are.
void Text(Image& img, const std::string& utf8, const text::TextStyle& style, int x, int y, std::vector<NoticeBox::Rect>* lines) {
    // Measured with the same style as the render below, since the layout's image offset says where
    // the glyph picture sits relative to the text box.
    const text::Layout layout = text::Measure(utf8, style);
    render::ImagePtr glyphs = text::Render(utf8, style);
    if (glyphs && !glyphs->empty())
        Blend(img, *glyphs, x + static_cast<int>(std::lround(layout.imageX)), y + static_cast<int>(std::lround(layout.imageY)));
    if (!lines) return;
    for (const text::LineBox& l : layout.lines)
        if (l.width > 0)
            lines->push_back({x + static_cast<int>(std::floor(l.x)), y + static_cast<int>(std::floor(l.y)),
                              static_cast<int>(std::ceil(l.width)), static_cast<int>(std::ceil(l.height))});
}

}  // namespace

NoticeBox::Drawn NoticeBox::Draw(const std::string& title, const std::string& message, const std::string& button) {
    const float inner = kWidth - 2 * kPad;
    const auto titleStyle = Style(kTitleSize, theme::kText, inner, text::Align::UpperCenter);
    const auto textStyle = Style(kTextSize, theme::kTextMuted, inner, text::Align::UpperLeft);
    const int titleH = static_cast<int>(std::ceil(text::Measure(title, titleStyle).height));
    const int textH = static_cast<int>(std::ceil(text::Measure(message, textStyle).height));
    // The fixed parts add up to 164, so a title 30 high and a message 50 high give a picture 244
    // high, with the button's top at 164.
    const int height = kPad + titleH + kGap + textH + kPad + kButtonH + kPad;
    Drawn d;
    // A reference into the result, so everything painted below lands in the picture that is
    // returned.
    Image& img = d.picture = Image(kWidth, height);
    Fill(img, 0, 0, kWidth, height, theme::kSurface);
    Fill(img, kWidth / 2 - 32, kPad + titleH + kGap / 2 - 1, 64, 4, theme::kPrimary, 2);
    Text(img, title, titleStyle, kPad, kPad, &d.lines);
    Text(img, message, textStyle, kPad, kPad + titleH + kGap, &d.lines);
    d.button = {kWidth / 2 - kButtonW / 2, height - kPad - kButtonH, kButtonW, kButtonH};
    const Rect& b = d.button;
    Fill(img, b.x, b.y, b.w, b.h, theme::kPrimary, b.h / 2.0f);
    auto buttonStyle = Style(kButtonSize, theme::kText, static_cast<float>(b.w), text::Align::MiddleCenter);
    // The label needs the button's height as well as its width to be centred vertically.
    buttonStyle.height = static_cast<float>(b.h);
    Text(img, button, buttonStyle, b.x, b.y, nullptr);
    return d;
}

bool NoticeBox::Show(const std::string& title, const std::string& message, const std::string& button,
                     const NoticeBoxOptions& options) {
    // Video is started for the box alone when nothing else has started it, and stopped after it
    // (the display's own allocations go with it).
    const bool ownVideo = !SDL_WasInit(SDL_INIT_VIDEO);
    if (ownVideo && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError(std::string("no message box: ") + SDL_GetError());
        return false;
    }
    // Built only after video has started, so a failed start stops nothing. Its destructor runs on
    // each later return, after the window is gone.
    struct StopVideo {
        bool own;
        ~StopVideo() {
            if (own) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    } stopVideo{ownVideo};
    // The picture goes to the window through the video driver's own framebuffer: the default, a
    // GL texture, would load the graphics driver for a still picture (and unload it with its
    // allocations still held when the box closes).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    struct ResetHint {
        ~ResetHint() { SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION); }
    } resetHint;
    const Drawn drawn = Draw(title, message, button);
    const Image& picture = drawn.picture;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, picture.width,
                                          picture.height, SDL_WINDOW_SHOWN);
    if (!window) {
        LogError(std::string("no message box: ") + SDL_GetError());
        return false;
    }
    // The surface borrows the picture's memory instead of copying it, so the drawn result must
    // outlive it. On a little-endian machine this format reads the bytes as R, G, B, A.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.pixels.data()), picture.width,
                                                             picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_ABGR8888);
    auto present = [&] {
        // Asked for at each repaint, because SDL may replace the window's surface.
        SDL_Surface* target = SDL_GetWindowSurface(window);
        if (target && source) {
            SDL_BlitSurface(source, nullptr, target, nullptr);
            SDL_UpdateWindowSurface(window);
        }
    };
    present();
    SDL_RaiseWindow(window);
    const Rect& b = drawn.button;
    const Uint32 start = SDL_GetTicks();
    for (bool open = true; open;) {
        SDL_Event e;
        // A wait of 16 ms without an event ends this inner loop and lets the frame limit be
        // checked. Testing the flag first keeps a later queued event from reopening a box already
        // closed.
        while (open && SDL_WaitEventTimeout(&e, static_cast<int>(kFrameMs))) {
            if (e.type == SDL_QUIT) open = false;
            else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) present();
            else if (e.type == SDL_KEYDOWN) {
                const SDL_Keycode k = e.key.keysym.sym;
                open = !(k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_ESCAPE || k == SDLK_SPACE);
            } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
                // Only the release counts, wherever the press began. The button spans x from 200
                // to 359, as the right edge is exclusive.
                open = !b.Contains(e.button.x, e.button.y);
            }
        }
        // Frames are reckoned from elapsed time, not counted: 60 means about one second, and 0
        // closes after the first pass. The unsigned subtraction stays right when the tick counter
        // wraps.
        if (options.maxFrames >= 0 && (SDL_GetTicks() - start) / kFrameMs >= static_cast<float>(options.maxFrames)) open = false;
    }
    // Written from the source surface, so it must come before that is freed. A failure is only
    // logged, and the call still returns true because the box was shown.
    if (!options.screenshotPath.empty()) {
        const render::PictureLibrary* pictures = render::Pictures();
        if (!source || !pictures || pictures->SavePNG(source, options.screenshotPath.c_str()) != 0)
            LogError("cannot write screenshot " + options.screenshotPath);
    }
    if (source) SDL_FreeSurface(source);
    SDL_DestroyWindow(window);
    return true;
}

}  // namespace engine
