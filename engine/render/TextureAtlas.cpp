#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Gl.h"
#include "engine/runtime/Time.h"

namespace engine::render {

TextureAtlas::TextureAtlas(int pageSize, int maxPages)
    : size_(std::max(16, pageSize)), budget_(static_cast<size_t>(size_) * static_cast<size_t>(size_) * static_cast<size_t>(std::max(1, maxPages))) {}

TextureAtlas& TextureAtlas::Labels() {
    static TextureAtlas atlas(512, 16);
    return atlas;
}

TextureAtlas::Stats TextureAtlas::stats() const {
    Stats s;
    s.pages = pages_.size();
    s.pixels = PagePixels();
    for (const auto& [key, e] : entries_)
        if (!e.picture.expired()) ++s.pictures;
    s.layouts = layouts_;
    return s;
}

void TextureAtlas::Clear() {
    pages_.clear();
    entries_.clear();
    relayoutDue_ = false;
    frameArea_ = recentArea_ = 0;
}

bool TextureAtlas::Fit(Entry& e, int page) {
    if (!FitOn(e, pages_[static_cast<size_t>(page)])) return false;
    e.page = page;
    return true;
}

// A spot for e.w x e.h on the page: a hole or the free end of a shelf about as tall as the
// picture (the lowest such shelf), else a new shelf, else any empty shelf tall enough, else room on
// any shelf tall enough.
bool TextureAtlas::FitOn(Entry& e, Page& p) {
    const int side = p.side;
    if (e.w > side) return false;  // a new shelf is as wide as the page
    int best = -1, bestX = 0, bestHole = -1;
    // The lowest shelf at least as tall as the picture with room for it (in a hole or at its end),
    // only among shelves not much taller when `close`.
    auto lowestShelf = [&](bool close) {
        for (size_t i = 0; i < p.shelves.size(); ++i) {
            const Shelf& s = p.shelves[i];
            if (s.h < e.h || (close && s.h > e.h + e.h / 4 + 4)) continue;
            if (best >= 0 && p.shelves[static_cast<size_t>(best)].h <= s.h) continue;
            int hole = -1;
            for (size_t k = 0; k < s.holes.size() && hole < 0; ++k)
                if (s.holes[k].second >= e.w) hole = static_cast<int>(k);
            if (hole < 0 && s.end + e.w > side) continue;
            best = static_cast<int>(i);
            bestHole = hole;
            bestX = hole >= 0 ? s.holes[static_cast<size_t>(hole)].first : s.end;
        }
    };
    lowestShelf(true);
    if (best < 0) {
        const int h = std::min(side - p.top, (e.h + 3) / 4 * 4);  // rounded up, so like heights share shelves
        if (h >= e.h) {
            p.shelves.push_back({p.top, h, 0, 0, {}});
            p.top += h;
            best = static_cast<int>(p.shelves.size() - 1);
            bestX = 0;
        } else {
            for (size_t i = 0; i < p.shelves.size() && best < 0; ++i)
                if (p.shelves[i].used == 0 && p.shelves[i].h >= e.h) best = static_cast<int>(i), bestX = 0;
            // Else room on a shelf of taller pictures (the lowest such): a few tall labels would
            // otherwise leave the page too fragmented to take a short one.
            lowestShelf(false);
            if (best < 0) return false;
        }
    }
    Shelf& s = p.shelves[static_cast<size_t>(best)];
    if (bestHole >= 0) {
        auto& hole = s.holes[static_cast<size_t>(bestHole)];
        hole.first += e.w;
        hole.second -= e.w;
        if (hole.second == 0) s.holes.erase(s.holes.begin() + bestHole);
    } else {
        s.end = bestX + e.w;
    }
    ++s.used;
    e.shelf = best;
    e.x = bestX;
    return true;
}

bool TextureAtlas::FitAnywhere(Entry& e, bool mayOpenPage) {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (Fit(e, static_cast<int>(i))) return true;
    if (!mayOpenPage || !OpenPage(SideFor(e.w, e.h, 0))) return false;
    return Fit(e, static_cast<int>(pages_.size() - 1));
}

int TextureAtlas::MaxSide() const {
    int side = size_;
    for (int k = 0; k < 2; ++k)
        if (static_cast<size_t>(side) * 2 * static_cast<size_t>(side) * 2 <= budget_) side *= 2;
    return side;
}

// The smallest page side (the page size doubled up to twice) that takes a spot of w x h and holds
// `area` spot pixels at most three quarters full; the largest side when none does.
int TextureAtlas::SideFor(int w, int h, size_t area) const {
    const int most = MaxSide();
    int side = size_;
    while (side < most && (side < w || side < 2 * h || area * 4 > static_cast<size_t>(side) * static_cast<size_t>(side) * 3))
        side *= 2;
    return side;
}

size_t TextureAtlas::PagePixels() const {
    size_t n = 0;
    for (const Page& p : pages_) n += static_cast<size_t>(p.side) * static_cast<size_t>(p.side);
    return n;
}

TextureAtlas::Need TextureAtlas::InUseNeed() const {
    Need n;
    for (const auto& [key, e] : entries_) {
        if (!InUse(e) || e.picture.expired()) continue;
        n.area += static_cast<size_t>(e.w) * static_cast<size_t>(e.h);
        n.widest = std::max(n.widest, e.w);
        n.tallest = std::max(n.tallest, e.h);
    }
    return n;
}

// The pictures in use, in the order a layout places them: tallest first (shelves fill best that
// way), then those asked for last, then the oldest.
std::vector<std::pair<const Image*, TextureAtlas::Entry>> TextureAtlas::InUseInLayoutOrder() const {
    std::vector<std::pair<const Image*, Entry>> keep;
    for (const auto& [key, e] : entries_)
        if (!e.picture.expired() && InUse(e)) keep.emplace_back(key, e);
    std::sort(keep.begin(), keep.end(), [](const auto& a, const auto& b) {
        if (a.second.h != b.second.h) return a.second.h > b.second.h;
        if (a.second.lastTurn != b.second.lastTurn) return a.second.lastTurn > b.second.lastTurn;
        return a.second.order < b.second.order;
    });
    return keep;
}

// The pages hold more than the pictures in use need: those pictures, and the most asked for in
// one frame of the last second (`recentArea`, so that a gap between two panels does not count as
// the screen that needed them gone), would fill one page of some side at most three quarters, the
// pages hold more pixels than that one page, and a layout would place every picture in use on it.
// Returns that side, 0 when the pages are as small as they can be. A screen's own labels often fill
// more than half of a small page, and a page added when the pictures did not find room stayed as
// long as they did, so the pages stayed at twice or four times what the screen needs; the quarter
// left free takes the labels whose text changes, and a page overflows (and grows) only once the
// pictures in use fill it.
int TextureAtlas::LeanerSide(size_t recentArea) const {
    if (pages_.empty()) return 0;
    const Need n = InUseNeed();
    const int side = SideFor(n.widest, n.tallest, std::max(n.area, recentArea));
    if (PagePixels() <= static_cast<size_t>(side) * static_cast<size_t>(side)) return 0;
    Page trial;
    trial.side = side;
    for (auto& [key, e] : InUseInLayoutOrder())
        if (!FitOn(e, trial)) return 0;
    return side;
}

bool TextureAtlas::OpenPage(int side) {
    if (PagePixels() + static_cast<size_t>(side) * static_cast<size_t>(side) > budget_) return false;
    pages_.push_back({Texture::CreateBlank(side, side), side, {}, 0});
    return true;
}

void TextureAtlas::Free(const Entry& e) {
    Page& p = pages_[static_cast<size_t>(e.page)];
    Shelf& s = p.shelves[static_cast<size_t>(e.shelf)];
    if (--s.used == 0) {
        s.holes.clear();
        s.end = 0;
    } else {
        s.holes.emplace_back(e.x, e.w);
        std::sort(s.holes.begin(), s.holes.end());
        std::vector<std::pair<int, int>> merged;
        for (const auto& h : s.holes) {
            if (!merged.empty() && merged.back().first + merged.back().second == h.first)
                merged.back().second += h.second;
            else
                merged.push_back(h);
        }
        if (!merged.empty() && merged.back().first + merged.back().second == s.end) {
            s.end = merged.back().first;
            merged.pop_back();
        }
        s.holes = std::move(merged);
    }
    while (!p.shelves.empty() && p.shelves.back().used == 0) {
        p.top = p.shelves.back().y;
        p.shelves.pop_back();
    }
}

// Gives the spots of pictures not in use to `e`, those of pictures gone and then those asked for
// longest ago first, until one of the pages they free takes it.
bool TextureAtlas::Reclaim(Entry& e) {
    std::vector<std::tuple<int64_t, uint64_t, const Image*>> idle;
    for (const auto& [key, x] : entries_) {
        if (x.picture.expired()) idle.emplace_back(INT64_MIN, x.order, key);
        else if (!InUse(x)) idle.emplace_back(x.lastTurn, x.order, key);
    }
    std::sort(idle.begin(), idle.end());
    for (const auto& [turn, order, key] : idle) {
        auto it = entries_.find(key);
        const int page = it->second.page;
        Free(it->second);
        entries_.erase(it);
        if (Fit(e, page)) return true;
    }
    return false;
}

// Lays the pages out anew with the pictures in use, on pages of `side` (0: on one large page where
// one small page would be more than three quarters full); the rest lose their spots, and pages
// left empty are given up.
void TextureAtlas::Relayout(int64_t frame, int side) {
    std::vector<std::pair<const Image*, Entry>> keep = InUseInLayoutOrder();
    if (side == 0) {
        const Need need = InUseNeed();
        side = SideFor(need.widest, need.tallest, need.area);
    }
    entries_.clear();
    // Pages of the chosen side are kept (their textures cleared of meaning), others given up.
    std::erase_if(pages_, [&](const Page& p) { return p.side != side; });
    for (Page& p : pages_) {
        p.shelves.clear();
        p.top = 0;
        p.texture->Repaint();  // pictures move: quads drawn from the page before are not the same any more
    }
    for (auto& [key, e] : keep) {
        ImagePtr picture = e.picture.lock();
        if (!picture) continue;
        bool fits = false;
        for (size_t i = 0; i < pages_.size() && !fits; ++i) fits = Fit(e, static_cast<int>(i));
        if (!fits && OpenPage(side)) fits = Fit(e, static_cast<int>(pages_.size() - 1));
        if (!fits) continue;
        Upload(e, picture);
        entries_.emplace(key, e);
    }
    while (!pages_.empty() && pages_.back().shelves.empty()) pages_.pop_back();
    layoutFrame_ = frame;
    ++layouts_;
}

// A frame's first ask: the layout that fell due, or pages larger than the pictures in use need
// (looked at once a second), if the last layout was long enough ago.
void TextureAtlas::NewFrame(int64_t frame) {
    if (frame == frame_) return;
    frame_ = frame;
    ++turn_;
    recentArea_ = std::max(recentArea_, frameArea_);
    frameArea_ = 0;
    const bool look = turn_ % kLayoutFrames == 0;
    const size_t recent = recentArea_;
    if (look) recentArea_ = 0;
    if (frame - layoutFrame_ < kLayoutFrames) return;
    if (relayoutDue_) {
        relayoutDue_ = false;
        Relayout(frame);
    } else if (const int side = look ? LeanerSide(recent) : 0) {
        Relayout(frame, side);
    }
}

void TextureAtlas::Upload(const Entry& e, const ImagePtr& picture) {
    const Page& p = pages_[static_cast<size_t>(e.page)];
    const Shelf& s = p.shelves[static_cast<size_t>(e.shelf)];
    p.texture->Paste(e.x + kBorder, s.y + kBorder, picture, kBorder);
}

TextureAtlas::Spot TextureAtlas::SpotOf(const Entry& e, const ImagePtr& picture) const {
    const Page& p = pages_[static_cast<size_t>(e.page)];
    const Shelf& s = p.shelves[static_cast<size_t>(e.shelf)];
    const float inv = 1.0f / static_cast<float>(p.side);
    const float x = static_cast<float>(e.x + kBorder), y = static_cast<float>(s.y + kBorder);
    return {p.texture, Vec4(x * inv, y * inv, (x + static_cast<float>(picture->width)) * inv,
                            (y + static_cast<float>(picture->height)) * inv)};
}

TextureAtlas::Spot TextureAtlas::Place(const ImagePtr& picture) {
    if (!picture || picture->empty()) return {};
    if (gl::Available() && generation_ != gl::Generation()) {  // the pages' pixels went with the old context
        Clear();
        generation_ = gl::Generation();
    }
    NewFrame(Time::frameCount());
    auto it = entries_.find(picture.get());
    if (it != entries_.end()) {
        // The address may belong to a new picture after the old one died: only the same owner counts.
        if (it->second.picture.lock() == picture) {
            Entry& e = it->second;
            if (e.lastTurn != turn_) frameArea_ += static_cast<size_t>(e.w) * static_cast<size_t>(e.h);
            e.lastTurn = turn_;
            return SpotOf(e, picture);
        }
        Free(it->second);
        entries_.erase(it);
    }
    Entry e;
    e.picture = picture;
    e.w = picture->width + 2 * kBorder;
    e.h = picture->height + 2 * kBorder;
    e.lastTurn = turn_;
    e.order = nextOrder_++;
    // A picture wider than a small page (or taller than half of one) is drawn from a texture of
    // its own: one wide title would otherwise take the labels onto a page four times the pixels
    // for as long as it is shown (the arena's loss panel: 4 MB against 1 for a 548-pixel title).
    if (e.w > size_ || e.h > size_ / 2) return {};
    frameArea_ += static_cast<size_t>(e.w) * static_cast<size_t>(e.h);
    if (!FitAnywhere(e, false) && !Reclaim(e)) {
        // The pictures in use fill the pages: laid out anew once the last layout is long enough
        // ago (the first page is simply opened).
        if (!pages_.empty()) relayoutDue_ = true;
        if (!FitAnywhere(e, true)) return {};
    }
    Upload(e, picture);
    auto [pos, added] = entries_.emplace(picture.get(), e);
    return SpotOf(pos->second, picture);
}

}  // namespace engine::render
