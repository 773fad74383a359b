// Many rectangles added to a dirty region in turn, for the planning that adds a few hundred a frame.
#pragma once

#include "engine/render/GraphicsParts.h"

namespace engine::render::gfx {

// Adds rectangles to `out` with their neighbours merged, leaving it exactly as DirtyRegion::Add of
// each in turn would. While the region is one rectangle or none, a rectangle that touches it only
// grows it (or starts it): that growth is kept here and handed to the region at once (one Add of
// the grown rectangle, which swallows the region's own) when another kind of change comes or the
// feed is flushed. Flush before the region is read.
class RegionFeed {
public:
    explicit RegionFeed(DirtyRegion& out) : out_(out) { Reload(); }
    RegionFeed(const RegionFeed&) = delete;
    RegionFeed& operator=(const RegionFeed&) = delete;
    ~RegionFeed() { Flush(); }

    void Add(const PixelRect& r) {
        if (r.empty()) return;
        if (growing_ && held_.Touches(r)) {  // both hold pixels: their union is the bounds of both
            held_ = {std::min(held_.x0, r.x0), std::min(held_.y0, r.y0), std::max(held_.x1, r.x1), std::max(held_.y1, r.y1)};
            grown_ = true;
            return;
        }
        if (single_ && !growing_) {  // the region holds none yet
            held_ = r;
            growing_ = grown_ = true;
            return;
        }
        Flush();
        out_.Add(r);
        Reload();
    }
    void Flush() {
        if (grown_) out_.Add(held_);
        grown_ = false;
    }

private:
    void Reload() {
        single_ = out_.size() <= 1;
        growing_ = out_.size() == 1;
        held_ = growing_ ? out_[0] : PixelRect{};
        grown_ = false;
    }

    DirtyRegion& out_;
    PixelRect held_;        // the region's one rectangle as grown here
    bool single_ = false;   // the region has one rectangle or none
    bool growing_ = false;  // it has one: `held_`
    bool grown_ = false;    // `held_` grew past the region's own
};

}  // namespace engine::render::gfx
