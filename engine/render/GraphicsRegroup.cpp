// The renderer's run order within one sorting key (a camera's entries of one order, or the whole
// screen-space list, which comes in drawing order): entries whose pixels do not meet may draw in
// any order, so those of one shader build and picture are brought together into one run; entries
// that overlap keep their order. The picture is the same, drawn in fewer calls (a board of tiles
// with a glyph on each, drawn tile, glyph, tile, glyph..., becomes two runs; a menu's row of
// shadowed tiles with their glyphs, three).
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsParts.h"

namespace engine::render::gfx {

namespace {

// What an entry is drawn with, as Batch chooses it: one run holds one build and one picture.
struct DrawState {
    const Texture* tex;
    int program;
    bool operator==(const DrawState&) const = default;
};

DrawState StateOf(const RenderQueue& q, const RenderQueue::Entry& e) {
    return {e.texture, g_quadFacts.Program(q, e)};
}

// Every pixel an entry can touch (an empty rectangle for one that draws nothing).
PixelRect EntryPixels(const RenderQueue& q, const RenderQueue::Entry& e, const PixelMap& pm) {
    if (Invisible(q, e)) return {};
    if (e.kind == RenderQueue::Kind::Quad) return g_quadFacts.Pixels(q, e.first, pm);
    const ImageQuad& m = q.images[e.first];  // a plain picture is not grown
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (float cx : {0.0f, 1.0f})
        for (float cy : {0.0f, 1.0f})
            for (int i = 0; i < 2; ++i) {
                const float v = m.origin[i] + cx * m.axisX[i] + cy * m.axisY[i];
                lo[i] = std::min(lo[i], v), hi[i] = std::max(hi[i], v);
            }
    auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    return {px(lo[0] * pm.sx + pm.ox) - 2, px(lo[1] * pm.sy + pm.oy) - 2, px(hi[0] * pm.sx + pm.ox) + 3, px(hi[1] * pm.sy + pm.oy) + 3};
}

bool Meet(const PixelRect& a, const PixelRect& b) {
    return !a.empty() && !b.empty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool SameKey(const RenderQueue::Entry& a, const RenderQueue::Entry& b) {
    return a.queue == b.queue && a.layer == b.layer && a.order == b.order;
}

// Overlap tests a frame may spend; past them the rest keeps its order (a huge stretch of many
// builds costs no more than this).
constexpr size_t kTests = size_t(1) << 17;

class Stretch {
public:
    // Reorders entries [b, e) of `q`; `tests` is the frame's remaining budget.
    void Regroup(RenderQueue& q, size_t b, size_t e, const PixelMap& pm, size_t& tests) {
        order_.clear();
        Order(q, b, e, pm, tests);
        Apply(q, b, e);
    }

    // The same for a whole queue of quads that mostly comes again unchanged from frame to frame
    // (the screen-space list). The order found stands while each entry's build is the same and
    // every overlap test that made it comes out as it did (the same pixels, or, where the tests
    // were all kept, the same entries drawing nothing and moves that meet and miss as before): the
    // placing would go the same way step by step, so an idle or scrolled screen pays a check
    // instead of the placing.
    void RegroupKept(RenderQueue& q, const PixelMap& pm) {
        const size_t n = q.entries.size();
        for (const RenderQueue::Entry& en : q.entries)
            if (en.kind != RenderQueue::Kind::Quad) {  // only quads are regrouped: the rest stays as it came
                keptValid_ = false;
                return;
            }
        if (n <= 2) {
            keptValid_ = false;
            return;
        }
        Build(q, 0, n, pm);
        bool same = keptValid_ && SameBytes(state_, keptState_) && states_ == keptStates_;
        if (same) same = keptTraced_ ? SameBytes(drawn_, keptDrawn_) && TestsHold(keptTrace_) : SameBytes(px_, keptPx_);
        if (!same) {
            size_t tests = kTests;
            order_.clear();
            Place(n, tests, true);
            state_.swap(keptState_);
            px_.swap(keptPx_);
            states_.swap(keptStates_);
            drawn_.swap(keptDrawn_);
            trace_.swap(keptTrace_);
            keptTraced_ = traced_;
            keptValid_ = true;
        }
        Apply(q, 0, n);
    }

private:
    // The drawing order of entries [b, e) into `order_` (left empty when the order they came in
    // stands).
    void Order(const RenderQueue& q, size_t b, size_t e, const PixelMap& pm, size_t& tests) {
        Build(q, b, e, pm);
        Place(e - b, tests, false);
    }

    // The order of the `n` entries built. `alone`: the budget is this stretch's own, so what is
    // left of it afterwards does not matter.
    void Place(size_t n, size_t& tests, bool alone) {
        trace_.clear();
        traced_ = true;
        size_t runs = 1;
        for (size_t i = 1; i < n; ++i) runs += state_[i] != state_[i - 1];
        if (runs <= states_.size()) return;  // every build already draws in one run
        // Each build's entries in order; the next to place of a build is its first not placed.
        next_.assign(states_.size(), kNone);
        link_.assign(n, kNone);
        std::vector<uint32_t>& last = scratch_;
        last.assign(states_.size(), kNone);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t s = state_[i];
            if (last[s] == kNone) next_[s] = static_cast<uint32_t>(i);
            else link_[last[s]] = static_cast<uint32_t>(i);
            last[s] = static_cast<uint32_t>(i);
        }
        placed_.assign(n, 0);
        // Each test places one entry and passes only entries not yet placed, so a stretch spends
        // at most n (n - 1) / 2 tests: within the budget, no test is refused and any way of
        // finding the entries in the way gives the same order.
        if (alone && n * (n - 1) / 2 <= tests) PlaceUnbounded(n);
        else PlaceBounded(n, tests), traced_ = false;
    }

    // Each entry's pixels and build; builds are numbered in the order they first come.
    void Build(const RenderQueue& q, size_t b, size_t e, const PixelMap& pm) {
        const size_t n = e - b;
        states_.clear();
        px_.resize(n);
        state_.resize(n);
        drawn_.resize(n);
        slots_.assign(std::max(slots_.size(), kSlots0), kNone);
        PixelRect* const held = g_quadFacts.HeldPixels(q, pm);
        int* const programs = g_quadFacts.HeldPrograms(q);
        uint32_t s = kNone;  // the last entry's build
        for (size_t i = 0; i < n; ++i) {
            const RenderQueue::Entry& en = q.entries[b + i];
            DrawState st;
            if (programs && en.kind == RenderQueue::Kind::Quad) {
                int& k = programs[en.first];
                if (k < 0) k = ProgramFor(q.quads[en.first]);
                st = {en.texture, k};
            } else {
                st = StateOf(q, en);
            }
            if (s == kNone || !(states_[s] == st)) {
                uint32_t* slot = Slot(st);
                if (*slot != kNone) s = *slot;
                else {
                    s = *slot = static_cast<uint32_t>(states_.size());
                    states_.push_back(st);
                    if (states_.size() * 2 > slots_.size()) Rehash();
                }
            }
            state_[i] = s;
            if (held && en.kind == RenderQueue::Kind::Quad && !Invisible(q, en)) {
                PixelRect& r = held[en.first];
                if (r == Pass::kPixelsUnknown) r = QuadPixels(q.quads[en.first], pm);
                px_[i] = r;
            } else {
                px_[i] = EntryPixels(q, en, pm);
            }
            drawn_[i] = !px_[i].empty();
        }
    }
    static size_t Hash(const DrawState& st) {
        const uint64_t k = (reinterpret_cast<uintptr_t>(st.tex) >> 4) ^ (static_cast<uint64_t>(static_cast<uint32_t>(st.program)) << 40);
        return static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> 32);
    }
    // The slot of build `st` in the open table: its number, or kNone where it would go.
    uint32_t* Slot(const DrawState& st) {
        const size_t mask = slots_.size() - 1;
        for (size_t h = Hash(st) & mask;; h = (h + 1) & mask)
            if (slots_[h] == kNone || states_[slots_[h]] == st) return &slots_[h];
    }
    void Rehash() {
        slots_.assign(slots_.size() * 2, kNone);
        for (size_t s = 0; s < states_.size(); ++s) *Slot(states_[s]) = static_cast<uint32_t>(s);
    }

    // Places every entry: the current build's next entry goes when no entry not yet placed ahead
    // of it meets it; otherwise the first waiting goes, and its build becomes the current one.
    // Within the budget: entries that draw nothing and those placed are passed over at no cost.
    void PlaceUnbounded(size_t n) {
        // The entries not yet placed that draw something, in order (`ahead_` links them).
        ahead_.resize(n);
        behind_.resize(n);
        uint32_t first = static_cast<uint32_t>(n), back = kNone;
        for (size_t i = 0; i < n; ++i) {
            if (!drawn_[i]) continue;
            behind_[i] = back;
            if (back == kNone) first = static_cast<uint32_t>(i);
            else ahead_[back] = static_cast<uint32_t>(i);
            back = static_cast<uint32_t>(i);
        }
        if (back != kNone) ahead_[back] = static_cast<uint32_t>(n);
        size_t low = 0;
        auto place = [&](size_t i) {
            placed_[i] = 1;
            order_.push_back(i);
            next_[state_[i]] = link_[i];
            if (drawn_[i]) {
                const uint32_t a = ahead_[i], p = behind_[i];
                if (p == kNone) first = a;
                else ahead_[p] = a;
                if (a < n) behind_[a] = p;
            }
            while (low < n && placed_[low]) ++low;
        };
        auto free = [&](uint32_t j) {
            if (!drawn_[j]) return true;
            const PixelRect r = px_[j];
            for (uint32_t i = first; i < j; i = ahead_[i]) {
                const bool meet = Overlap(px_[i], r);
                trace_.push_back({i, j | (meet ? kMet : 0)});
                if (meet) return false;
            }
            return true;
        };
        Greedy(n, low, free, place);
    }

    // Whether two rectangles that draw something share a pixel.
    static bool Overlap(const PixelRect& a, const PixelRect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
    struct Test {
        uint32_t i, j;  // kMet set in `j`: the two met
    };
    static constexpr uint32_t kMet = 1u << 31;
    // Whether every test of `trace` comes out as it did with the pixels now built.
    bool TestsHold(const std::vector<Test>& trace) const {
        for (const Test& t : trace)
            if (Overlap(px_[t.i], px_[t.j & ~kMet]) != ((t.j & kMet) != 0)) return false;
        return true;
    }

    // The same within a budget of overlap tests: once it is spent, entries keep their order.
    void PlaceBounded(size_t n, size_t& tests) {
        size_t low = 0;  // the first entry not placed: it can always go next
        auto place = [&](size_t i) {
            placed_[i] = 1;
            order_.push_back(i);
            next_[state_[i]] = link_[i];
            while (low < n && placed_[low]) ++low;
        };
        // Whether entry `j` may go before every entry not yet placed ahead of it.
        auto free = [&](size_t j) {
            for (size_t i = low; i < j; ++i) {
                if (placed_[i]) continue;
                if (tests == 0 || Meet(px_[i], px_[j])) return false;
                --tests;
            }
            return true;
        };
        Greedy(n, low, free, place);
    }

    // The placing both ways share: the current build's next entry goes when `free` lets it;
    // otherwise the first waiting (`low`, which `place` moves on) goes, and its build becomes the
    // current one.
    template <class Free, class Put>
    void Greedy(size_t n, const size_t& low, Free& free, Put& place) {
        uint32_t current = state_[0];
        while (low < n) {
            const uint32_t j = next_[current];
            if (j != kNone && free(j)) {
                place(j);
                continue;
            }
            current = state_[low];  // this build is held up: go on with the first waiting
            place(low);
        }
    }

    void Apply(RenderQueue& q, size_t b, size_t e) {
        if (order_.size() != e - b) return;
        if (b == 0 && e == q.entries.size()) {  // the whole queue: laid out anew and taken over
            sorted_.resize(e);
            for (size_t k = 0; k < e; ++k) sorted_[k] = q.entries[order_[k]];
            q.entries.swap(sorted_);
            return;
        }
        sorted_.assign(q.entries.begin() + static_cast<std::ptrdiff_t>(b), q.entries.begin() + static_cast<std::ptrdiff_t>(e));
        for (size_t k = 0; k < order_.size(); ++k) q.entries[b + k] = sorted_[order_[k]];
    }

    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr size_t kSlots0 = 64;
    std::vector<DrawState> states_;
    std::vector<uint32_t> slots_;  // open table of builds by hash, numbers into states_
    std::vector<PixelRect> px_;
    std::vector<uint32_t> state_, next_, link_, scratch_, ahead_, behind_;
    std::vector<uint8_t> placed_, drawn_;  // drawn_: the entry's pixels are not empty
    std::vector<Test> trace_;              // the overlap tests of the last unbounded placing, in order
    bool traced_ = false;                  // the last placing's order follows from its builds, drawn_ and trace_
    std::vector<size_t> order_;
    std::vector<RenderQueue::Entry> sorted_;
    // What RegroupKept last ordered: each entry's build and pixels, and the builds.
    std::vector<uint32_t> keptState_;
    std::vector<PixelRect> keptPx_;
    std::vector<DrawState> keptStates_;
    std::vector<uint8_t> keptDrawn_;
    std::vector<Test> keptTrace_;
    bool keptTraced_ = false, keptValid_ = false;
};

}  // namespace

void Regroup(RenderQueue& q, const PixelMap& pm) {
    static Stretch stretch;  // keeps its lists' storage from frame to frame
    size_t tests = kTests;
    auto& entries = q.entries;
    for (size_t b = 0; b < entries.size();) {
        if (entries[b].mesh()) {  // triangles keep their place, and nothing passes them
            ++b;
            continue;
        }
        size_t e = b + 1;
        while (e < entries.size() && !entries[e].mesh() && SameKey(entries[e], entries[b])) ++e;
        if (e - b > 2) stretch.Regroup(q, b, e, pm, tests);
        b = e;
    }
}

void RegroupScreenList(RenderQueue& q, const PixelMap& pm) {
    static Stretch stretch;
    stretch.RegroupKept(q, pm);
}

}  // namespace engine::render::gfx
