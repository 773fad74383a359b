// The planning's comparison of two screen-space lists finds the commands they share at their start
// and end and their leading quads as drawn, wherever the first difference lies (inside a stretch
// compared at once or at its edge) and whatever differs (a quad's bytes, its texture, a command
// more or fewer), and marks the changed command's pixels. No window.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsParts.h"

using namespace engine::render;

namespace {

QuadInstance Command(size_t i) {
    QuadInstance q{};
    q.origin[0] = 10.0f * static_cast<float>(i % 50), q.origin[1] = 10.0f * static_cast<float>(i / 50);
    q.axisX[0] = 8, q.axisY[1] = 8;
    q.size[0] = q.size[1] = 8;
    q.color[3] = 200;
    q.clip[0] = q.clip[1] = -1e9f, q.clip[2] = q.clip[3] = 1e9f;
    return q;
}

// A list of `n` commands, drawn in the order they came.
void Fill(gfx::Pass& p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        p.listed.push_back(Command(i));
        p.listedTex.push_back({i % 3, 1});
    }
    p.quads = p.listed;
    p.quadTex = p.listedTex;
    p.header.clear = -1;
}

TEST(ListChangesTest, FindsTheSharedEndsWhereverTheListsDiffer) {
    enum Change { kBytes, kTexture, kInserted, kRemoved };
    struct Case {
        size_t n, at;
        Change change;
    };
    const Case cases[] = {{5, 0, kBytes},     {5, 4, kTexture},    {16, 15, kBytes},   {40, 0, kBytes},
                          {40, 15, kBytes},   {40, 16, kTexture},  {40, 17, kBytes},   {40, 31, kBytes},
                          {40, 39, kTexture}, {64, 32, kBytes},    {64, 47, kTexture}, {64, 48, kBytes},
                          {40, 16, kInserted}, {40, 39, kInserted}, {64, 0, kRemoved},  {64, 33, kRemoved}};
    for (const Case& c : cases) {
        gfx::Pass now, before;
        Fill(now, c.n);
        Fill(before, c.n);
        switch (c.change) {
            case kBytes: now.listed[c.at].color[0] = 9, now.quads[c.at].color[0] = 9; break;
            case kTexture: now.listedTex[c.at].revision = 2, now.quadTex[c.at].revision = 2; break;
            case kInserted:
                now.listed.insert(now.listed.begin() + c.at, Command(99));
                now.listedTex.insert(now.listedTex.begin() + c.at, gfx::TexKey{7, 1});
                now.quads = now.listed, now.quadTex = now.listedTex;
                break;
            case kRemoved:
                now.listed.erase(now.listed.begin() + c.at);
                now.listedTex.erase(now.listedTex.begin() + c.at);
                now.quads = now.listed, now.quadTex = now.listedTex;
                break;
        }
        gfx::DirtyRegion out;
        size_t head = 0;
        gfx::ListEnds ends;
        gfx::ScreenListChanges(now, before, gfx::PixelRect{0, 0, 1000, 1000}, out, head, nullptr, &ends);
        const size_t n = now.listed.size(), m = before.listed.size();
        const size_t tail = c.change == kInserted ? c.n - c.at : c.n - 1 - c.at;
        EXPECT_EQ(ends.n, n);
        EXPECT_EQ(ends.m, m);
        EXPECT_EQ(ends.lead, c.at) << "n " << c.n << " at " << c.at << " change " << c.change;
        EXPECT_EQ(ends.tail, tail) << "n " << c.n << " at " << c.at << " change " << c.change;
        EXPECT_EQ(head, c.at) << "n " << c.n << " at " << c.at << " change " << c.change;
        // The changed command's pixels are marked (the one removed: where it was).
        const gfx::PixelRect changed = gfx::ScreenQuadPixels(c.change == kRemoved ? before.listed[c.at] : now.listed[c.at], 1.0f,
                                                             gfx::PixelRect{0, 0, 1000, 1000});
        ASSERT_FALSE(changed.empty());
        int64_t in = 0;
        for (size_t i = 0; i < out.size(); ++i) in += out[i].Intersect(changed).area();
        EXPECT_EQ(in, changed.area()) << "n " << c.n << " at " << c.at << " change " << c.change;
    }
}

TEST(ListChangesTest, SameListsShareEverything) {
    for (size_t n : {0, 1, 16, 33}) {
        gfx::Pass now, before;
        Fill(now, n);
        Fill(before, n);
        gfx::DirtyRegion out;
        size_t head = 0;
        gfx::ListEnds ends;
        gfx::ScreenListChanges(now, before, gfx::PixelRect{0, 0, 1000, 1000}, out, head, nullptr, &ends);
        EXPECT_EQ(ends.lead + ends.tail, n) << n;
        EXPECT_EQ(head, n) << n;
        EXPECT_EQ(out.size(), 0u) << n;
    }
}

}  // namespace
