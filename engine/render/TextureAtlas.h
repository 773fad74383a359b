#pragma once
// Pages that many small pictures share (the label texts): each picture is copied once into a free
// spot of a page, so quads drawing consecutive pictures bind one texture and batch into one draw
// call. A picture is sampled exactly at its own texels (its edge repeated into a border around
// it), so it looks as it would from a texture of its own.
//
// A picture keeps its spot while it is drawn. Spots of pictures not asked for in the last
// kKeepFrames frames, or that nobody holds any more, go to new pictures when the pages run out of
// room, and a page is added while the pages stay within their budget; when any of that was needed,
// the pages are laid out anew at the start of the next frame with only the pictures asked for
// lately, on one page as large as they need (doubling the side once or twice, while the budget
// allows), so a screen's labels stay on one texture and a small screen on a small page. A spot handed out in a frame
// keeps its pixels until the next frame has begun. Main thread only; works without GL (nothing is
// uploaded then, and the pages start afresh once a context exists).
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
    static constexpr int64_t kKeepFrames = 60;   // a picture not asked for this long may lose its spot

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
    // empty picture, one larger than a page takes (wider than the largest page or taller than half
    // of one),
    // or when every page is full of pictures in use: draw it from a texture of its own then.
    Spot Place(const ImagePtr& picture);

    struct Stats {
        size_t pages = 0, pictures = 0;
        size_t pixels = 0;   // of all pages
        size_t layouts = 0;  // how many times the pages were laid out anew
    };
    Stats stats() const;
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
        int64_t lastFrame = 0;
    };

    bool Fit(Entry& e, int page);
    bool FitAnywhere(Entry& e, bool mayOpenPage);
    bool OpenPage(int side);
    int MaxSide() const;
    int SideFor(int w, int h, size_t area) const;
    size_t PagePixels() const;
    void Free(const Entry& e);
    size_t Sweep(int64_t frame);
    void Relayout(int64_t frame);
    Spot SpotOf(const Entry& e, const ImagePtr& picture) const;
    void Upload(const Entry& e, const ImagePtr& picture);

    int size_;
    size_t budget_;  // pixels
    std::vector<Page> pages_;
    std::unordered_map<const Image*, Entry> entries_;
    int64_t frame_ = -1;
    unsigned generation_ = 0;
    bool relayoutDue_ = false;
    size_t layouts_ = 0;
};

}  // namespace engine::render
