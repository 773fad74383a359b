#include "engine/platform/AppIcon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>

namespace {

using engine::AppIcon;

struct Pixel {
    int r, g, b, a;
};
Pixel At(const std::vector<uint8_t>& px, int size, int x, int y) {
    const uint8_t* p = px.data() + (static_cast<size_t>(y) * size + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}
Pixel FromHex(const std::string& hex, int alpha = 255) {  // "#RRGGBB"
    unsigned long v = std::strtoul(hex.c_str() + 1, nullptr, 16);
    return {static_cast<int>(v >> 16 & 255), static_cast<int>(v >> 8 & 255), static_cast<int>(v & 255), alpha};
}
void ExpectNear(Pixel got, Pixel want, int tolerance) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
    EXPECT_NEAR(got.a, want.a, tolerance);
}

// The scalable picture and the pixels draw the same shapes in the same colours, at every size the
// desktop is given: each rectangle of the SVG is found in the pixels, the background's gradient
// runs between the SVG's stops, and outside the rounded square the icon is see-through.
TEST(AppIcon, PixelsAtEverySizeShowTheScalablePicture) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(AppIcon::Svg().c_str()));
    pugi::xml_node svg = doc.child("svg");
    ASSERT_EQ(std::string(svg.attribute("viewBox").value()), "0 0 64 64");
    pugi::xpath_node_set stops = svg.select_nodes("defs/linearGradient/stop");
    ASSERT_EQ(stops.size(), 2u);
    const Pixel top = FromHex(stops[0].node().attribute("stop-color").value());
    const Pixel bottom = FromHex(stops[1].node().attribute("stop-color").value());

    for (int size : {48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> px = AppIcon::Pixels(size);
        ASSERT_EQ(px.size(), static_cast<size_t>(size) * size * 4);
        const float scale = size / 64.0f;
        auto pixelAt = [&](float ux, float uy) {
            return At(px, size, static_cast<int>(ux * scale), static_cast<int>(uy * scale));
        };
        int rects = 0;
        for (pugi::xml_node rect : svg.children("rect")) {
            float x = rect.attribute("x").as_float(), y = rect.attribute("y").as_float();
            float w = rect.attribute("width").as_float(), h = rect.attribute("height").as_float();
            float r = rect.attribute("rx").as_float();
            std::string fill = rect.attribute("fill").value();
            if (rects++ == 0) {
                ASSERT_EQ(fill, "url(#back)");
                // The corners are cut round; the gradient shows along the middle column.
                for (auto [ux, uy] : {std::pair{x + 0.15f * r, y + 0.15f * r}, {x + w - 0.15f * r, y + h - 0.15f * r}})
                    EXPECT_EQ(pixelAt(ux, uy).a, 0) << ux << "," << uy;
                EXPECT_EQ(At(px, size, 0, 0).a, 0);
                for (float uy : {y + 2, 32.0f, y + h - 2}) {
                    float t = (std::floor(uy * scale) + 0.5f) / scale / 64;
                    Pixel want{static_cast<int>(std::lround(top.r + (bottom.r - top.r) * t)),
                               static_cast<int>(std::lround(top.g + (bottom.g - top.g) * t)),
                               static_cast<int>(std::lround(top.b + (bottom.b - top.b) * t)), 255};
                    ExpectNear(pixelAt(32, uy), want, 1);
                }
            } else {
                ExpectNear(pixelAt(x + w / 2, y + h / 2), FromHex(fill), 0);
                ExpectNear(pixelAt(x + 1.5f, y + h / 2), FromHex(fill), 0);   // near its edge, still inside
                EXPECT_NE(pixelAt(x - 1.5f, y + h / 2).g, FromHex(fill).g);   // just outside: the background
            }
        }
        EXPECT_EQ(rects, 5);  // the background and four tiles
    }
    EXPECT_TRUE(AppIcon::Pixels(0).empty());
    EXPECT_TRUE(AppIcon::Pixels(-3).empty());
}

}  // namespace
