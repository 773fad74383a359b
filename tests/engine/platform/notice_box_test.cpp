// The refusal's message box is drawn by the engine's own text renderer: every line of every script
// it holds is drawn in the picture the window shows (the system's box showed Chinese as garbage).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/NoticeBox.h"

namespace {

using engine::NoticeBox;

// Pixels of a rectangle that stand out from the box's background (its top-left pixel).
int Ink(const engine::render::Image& img, const NoticeBox::Rect& r) {
    const uint8_t* bg = img.at(0, 0);
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const uint8_t* p = img.at(x, y);
            if (std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]) > 60) ++n;
        }
    return n;
}

TEST(NoticeBox, EveryLineOfEveryScriptIsDrawnAndTheButtonBelowThem) {
    const std::string lines[] = {"游戏盒子已经在运行，请先关闭它。", "The game box is already running.",
                                 "Hộp Trò Chơi đang chạy. Hãy đóng nó trước."};
    const NoticeBox::Drawn d = NoticeBox::Draw("游戏盒子 · Game Box · Hộp Trò Chơi", lines[0] + "\n" + lines[1] + "\n" + lines[2], "OK");
    ASSERT_FALSE(d.picture.empty());
    ASSERT_EQ(d.lines.size(), 4u) << "the title and the three lines, none wrapped";
    for (size_t i = 0; i < d.lines.size(); ++i) {
        SCOPED_TRACE(i);
        const NoticeBox::Rect& r = d.lines[i];
        ASSERT_GE(r.x, 0);
        ASSERT_LE(r.x + r.w, d.picture.width);
        ASSERT_LE(r.y + r.h, d.button.y) << "above the button";
        if (i > 0) {
            EXPECT_GE(r.y, d.lines[i - 1].y + d.lines[i - 1].h - 1) << "below the one before";
        }
        // Glyphs cover a good share of the line: a line of square boxes or nothing would not.
        EXPECT_GT(Ink(d.picture, r), r.w * r.h / 12) << "the line is drawn";
    }
    // The Chinese line's characters are as wide as the font's (about one em each).
    EXPECT_GT(d.lines[1].w, 15 * 19 * 0.8) << "fifteen full-width characters";
    EXPECT_GT(Ink(d.picture, d.button), d.button.w * d.button.h / 2) << "the button is filled";

    // A long line wraps inside the box instead of running off it.
    const NoticeBox::Drawn wrapped = NoticeBox::Draw("t", std::string(30, 'x') + " " + std::string(30, 'y') + " " + std::string(30, 'z'), "OK");
    EXPECT_GE(wrapped.lines.size(), 3u);
    for (const auto& r : wrapped.lines) EXPECT_LE(r.x + r.w, wrapped.picture.width);
}

}  // namespace
