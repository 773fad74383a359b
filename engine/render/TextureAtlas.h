#pragma once
// Pages that many small pictures share (the label texts): each picture is copied once into a free
// spot of a page, so quads drawing consecutive pictures bind one texture and batch into one draw
// call. A picture is sampled exactly at its own texels (its edge repeated into a border around
// it), so it looks as it would from a texture of its own.
//
// A picture keeps its spot while it is in use: asked for in this frame or one of the last
// kInUseFrames frames in which pictures were asked for. A new picture that finds no room takes the
// spots of pictures not in use, those asked for longest ago first, so a label whose text changes
// all the time (a brick's number at each hit) takes the room of its earlier texts instead of making
// the pages larger. Only when the pictures in use fill the pages is a page added (while the pages
// stay within their budget) and the pages laid out anew at the start of a later frame with only the
// pictures in use, on one page as large as they need (doubling the side once or twice, while the
// budget allows); pages whose pictures in use, and those of every frame of the last second, would
// fit on one page with fewer pixels at most three quarters full (looked at once a second) are laid
// out anew on that page: a large page on a small one once the screen that needed it has gone, two
// small ones on one. Pages are laid out anew at most once in kLayoutFrames frames, so a screen's
// labels stay on one texture and a small screen on a small page without the pages being laid out
// again and again. A spot handed out in a frame keeps its pixels until the next frame has begun.
// Main thread only; works without GL (nothing is uploaded then, and the pages start afresh once a
// context exists).
//
//   auto spot = TextureAtlas::Labels().Place(picture);
//   if (spot) { quad.texture = spot.page; quad.uv = spot.uv; } else { /* a texture of its own */ }
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine::render {

class TextureAtlas {
public:
    static constexpr int kBorder = 2;            // repeated edge pixels around each picture
    static constexpr int64_t kInUseFrames = 2;   // frames before this one whose pictures keep their spots
    static constexpr int64_t kLayoutFrames = 60; // the least time between two layouts

    // Pages of pageSize x pageSize, or that doubled once or twice, with no more pixels in all than
    // maxPages of the small ones.
    TextureAtlas(int pageSize, int maxPages);
    // The atlas of the text labels (UI and world): pages of 512, 1024 or 2048 pixels square, as the
    // labels in use need, 16 MiB in all.
    static TextureAtlas& Labels();

    struct Spot {
        TexturePtr page;
        Vec4 uv{0, 0, 1, 1};  // (u0, v0) top-left, (u1, v1) bottom-right of the picture in the page
        explicit operator bool() const { return page != nullptr; }
    };
    // Where `picture` is drawn from (placed and queued for upload at its first ask). Empty for an
    // empty picture, one larger than a small page takes (wider than a small page or taller than
    // half of one), or when every page is full of pictures in use: draw it from a texture of its
    // own then. Pages grow only for the number of pictures in use.
    Spot Place(const ImagePtr& picture);

    struct Stats {
        size_t pages = 0, pictures = 0;
        size_t pixels = 0;   // of all pages
        size_t layouts = 0;  // how many times the pages were laid out anew
    };
    Stats stats() const;
    // The cheap parts of stats(), for every frame's report.
    size_t layouts() const { return layouts_; }
    size_t pagePixels() const { return PagePixels(); }
    int pageSize() const { return size_; }
    // Forgets every picture and page.
    void Clear();

private:
    struct Shelf {
        int y = 0, h = 0;
        int end = 0;                             // first free x past the last spot
        int used = 0;                            // spots on the shelf
        std::vector<std::pair<int, int>> holes;  // freed (x, width) before `end`
    };
    struct Page {
        TexturePtr texture;
        int side = 0;
        std::vector<Shelf> shelves;
        int top = 0;  // first row below the last shelf
    };
    struct Entry {
        std::weak_ptr<const Image> picture;
        int page = 0, shelf = 0, x = 0, w = 0, h = 0;  // the spot with its border
        int64_t lastTurn = 0;                          // the last frame it was asked for, in turns
        uint64_t order = 0;  // when it first got a spot: breaks ties, so the layouts do not hang on addresses
    };
    // What the pictures in use need of a page.
    struct Need {
        size_t area = 0;
        int widest = 0, tallest = 0;
    };

    bool InUse(const Entry& e) const { return e.lastTurn + kInUseFrames >= turn_; }
    bool Fit(Entry& e, int page);
    static bool FitOn(Entry& e, Page& p);
    bool FitAnywhere(Entry& e, bool mayOpenPage);
    bool Reclaim(Entry& e);
    bool OpenPage(int side);
    int MaxSide() const;
    int SideFor(int w, int h, size_t area) const;
    size_t PagePixels() const;
    Need InUseNeed() const;
    std::vector<std::pair<const Image*, Entry>> InUseInLayoutOrder() const;
    int LeanerSide(size_t recentArea) const;
    void Free(const Entry& e);
    void Relayout(int64_t frame, int side = 0);
    void NewFrame(int64_t frame);
    Spot SpotOf(const Entry& e, const ImagePtr& picture) const;
    void Upload(const Entry& e, const ImagePtr& picture);

    int size_;
    size_t budget_;  // pixels
    std::vector<Page> pages_;
    std::unordered_map<const Image*, Entry> entries_;
    int64_t frame_ = -1;
    int64_t turn_ = 0;                  // frames in which pictures were asked for
    int64_t layoutFrame_ = INT64_MIN / 2;  // of the last layout
    unsigned generation_ = 0;
    uint64_t nextOrder_ = 0;
    size_t frameArea_ = 0;   // spot pixels of the pictures asked for in this frame
    size_t recentArea_ = 0;  // the most of them in one frame since the last look at the pages' size
    bool relayoutDue_ = false;
    size_t layouts_ = 0;
};

}  // namespace engine::render
