#pragma once
// A message box for what stops the app before it can show anything of its own (a second copy on
// a data folder in use). Its picture is made by the engine's own text renderer, with the same
// fonts as the game, so every script a message holds shows as it should (the system's box drew
// Chinese lines as garbage where the desktop lacked fonts of its own for them); a window of its
// own shows it until the player closes it: its button, Enter, Escape or the window's close button.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

struct NoticeBoxOptions {
    int64_t maxFrames = -1;      // closes by itself after this many frames (60 a second); below 0 waits
    std::string screenshotPath;  // when set, the box's picture is written here as PNG when it closes
};

class NoticeBox {
public:
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
        bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    };
    // The box's picture (pixels, top-left origin): the title, the text with its lines wrapped to
    // the box, and the button; where the button is, and each line of the title and the text.
    struct Drawn {
        render::Image picture;
        Rect button;
        std::vector<Rect> lines;
    };
    static Drawn Draw(const std::string& title, const std::string& text, const std::string& button);
    // Shows the box and waits until it is closed. False (nothing shown) when no window can open.
    static bool Show(const std::string& title, const std::string& text, const std::string& button = "OK",
                     const NoticeBoxOptions& options = {});
};

}  // namespace engine
