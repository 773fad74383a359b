#pragma once
// The screen-space draw list: what the UI (and overlays) draw each frame on top of every camera.
//
// Coordinates are logical screen units with (0,0) at the BOTTOM-LEFT of the logical screen, y up
// (the same as Screen and input positions): 0..720 x 0..1280 in portrait. Each command is a quad
// painted with a ShapeStyle and optionally a texture; commands are drawn in ascending `order`,
// commands with equal order in submission order. The list empties after each drawn frame.
//
// A frame's commands come from two places: Add() calls during the frame, and sources registered
// with AddSource(), which the renderer calls at draw time (after LateUpdate, so layouts and
// tweens of the frame are settled) before sorting. Sources run in the order they were added,
// except that those added as overlays (drawing above everything else, at orders no other source
// uses) run after all the others: their commands then come in order already, behind the rest.
//
// A command that lies wholly outside the logical screen or its clip rectangle (its quad turned
// about its pivot, with its soft edge) is not queued: it could not change a pixel.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Shape.h"
#include "engine/render/Texture.h"

namespace engine::render {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // (x, y) is the bottom-left corner
    float xMax() const { return x + w; }
    float yMax() const { return y + h; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
    Rect Intersect(const Rect& o) const;
    // Whether the two share some area (touching edges do not count, nor does an empty rectangle).
    bool Overlaps(const Rect& o) const {
        return w > 0 && h > 0 && o.w > 0 && o.h > 0 && x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Quad2D;
// The screen rectangle a command can touch: its rectangle turned about its pivot, grown by its soft
// edge and the smoothing of its outline.
Rect ReachOf(const Quad2D& q);

struct Quad2D {
    Rect rect;                    // before rotation
    float rotation = 0;           // degrees, counter-clockwise about the pivot
    Vec2 pivot{0.5f, 0.5f};       // 0..1 of rect
    Color color = Color::White(); // tint of the texture, solid colour or gradient start
    ShapeStyle style;
    TexturePtr texture;           // null: shape only
    Vec4 uv{0, 0, 1, 1};          // (u0, v0) top-left, (u1, v1) bottom-right texture coordinates
    int order = 0;
};

class Draw2D {
public:
    static Draw2D& Get();

    // Adds a command, clipped by the current clip rectangle.
    void Add(const Quad2D& q);
    void Add(Quad2D&& q);
    // Shorthands for the common commands.
    void FillRect(const Rect& r, const Color& c, int order = 0);
    void RoundedRect(const Rect& r, float radius, const Color& c, int order = 0);
    void Circle(Vec2 centre, float radius, const Color& c, int order = 0);
    void Image(const Rect& r, const TexturePtr& t, const Color& tint = Color::White(), int order = 0);

    // Clip rectangles (masks): every command added while one is pushed is cut to it; nested clips
    // intersect. Pop what you push.
    void PushClip(const Rect& r);
    void PopClip();
    bool clipping() const { return !clips_.empty(); }
    Rect currentClip() const;

    enum class SourceRank { Normal, Overlay };
    int AddSource(std::function<void(Draw2D&)> fn, SourceRank rank = SourceRank::Normal);
    void RemoveSource(int id);

    struct Item {
        Item() = default;
        // Made from a command in its place in the list (a command is some 150 bytes).
        template <class Q>
        Item(Q&& q, const Rect& c, bool cut, uint32_t n) : quad(std::forward<Q>(q)), clip(c), clipped(cut), seq(n) {}
        Quad2D quad;
        Rect clip;          // in logical units; meaningful when clipped
        bool clipped = false;
        uint32_t seq = 0;   // submission order
    };
    // Runs the sources, then returns every command of the frame in drawing order.
    const std::vector<Item>& Collect();
    const std::vector<Item>& items() const { return items_; }
    // Commands left out this frame for lying outside the screen or their clip.
    size_t culled() const { return culled_; }
    // Drops the frame's commands (the renderer calls this after drawing; also without GL).
    void Clear();

private:
    template <class Q>
    void Queue(Q&& q);
    static Rect ScreenRect();
    bool sourcing_ = false;  // while a source runs, the screen is sourceScreen_
    Rect sourceScreen_;
    std::vector<Item> items_;
    // Collect's room for ordering the commands: the orders met and their counts, and the
    // commands in order.
    struct OrderCount {
        int order;
        size_t count;
    };
    std::vector<OrderCount> orders_;
    std::vector<Item> sorted_;
    std::vector<Rect> clips_;
    struct Source {
        std::function<void(Draw2D&)> fn;
        SourceRank rank = SourceRank::Normal;
    };
    std::map<int, Source> sources_;
    int nextSource_ = 1;
    uint32_t seq_ = 0;
    size_t culled_ = 0;
};

}  // namespace engine::render
