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
    // (the screen-space list): the order found for the same quads under the same mapping stands,
    // so an idle screen pays a comparison instead of the overlap tests.
    void RegroupKept(RenderQueue& q, const PixelMap& pm) {
        const size_t n = q.entries.size();
        bool same = keptValid_ && keptOneShader_ == g_oneQuadShader && keptTex_.size() == n &&
                    std::memcmp(&keptPm_, &pm, sizeof pm) == 0;
        for (size_t i = 0; same && i < n; ++i) {
            const RenderQueue::Entry& en = q.entries[i];
            same = en.kind == RenderQueue::Kind::Quad && en.texture == keptTex_[i] &&
                   std::memcmp(&q.quads[en.first], &keptQuads_[i], sizeof(QuadInstance)) == 0;
        }
        if (!same) {
            keptValid_ = false;
            keptTex_.clear();
            keptQuads_.clear();
            for (const RenderQueue::Entry& en : q.entries) {
                if (en.kind != RenderQueue::Kind::Quad) return;  // only quads are kept: the rest stays as it came
                keptTex_.push_back(en.texture);
                keptQuads_.push_back(q.quads[en.first]);
            }
            size_t tests = kTests;
            order_.clear();
            if (n > 2) Order(q, 0, n, pm, tests);
            keptPm_ = pm;
            keptOneShader_ = g_oneQuadShader;
            keptValid_ = true;
        }
        Apply(q, 0, n);
    }

private:
    // The drawing order of entries [b, e) into `order_` (left empty when the order they came in
    // stands).
    void Order(const RenderQueue& q, size_t b, size_t e, const PixelMap& pm, size_t& tests) {
        const size_t n = e - b;
        states_.clear();
        items_.resize(n);
        size_t runs = 0;
        for (size_t i = 0; i < n; ++i) {
            const RenderQueue::Entry& en = q.entries[b + i];
            const DrawState st = StateOf(q, en);
            size_t s = 0;
            while (s < states_.size() && !(states_[s] == st)) ++s;
            if (s == states_.size()) states_.push_back(st);
            items_[i] = {EntryPixels(q, en, pm), static_cast<uint32_t>(s), false};
            runs += i == 0 || items_[i].state != items_[i - 1].state;
        }
        if (runs <= states_.size()) return;  // every build already draws in one run
        // Each build's entries in order; the next to place of a build is its first not placed.
        next_.assign(states_.size(), SIZE_MAX);
        link_.assign(n, SIZE_MAX);
        std::vector<size_t>& last = scratch_;
        last.assign(states_.size(), SIZE_MAX);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t s = items_[i].state;
            if (last[s] == SIZE_MAX) next_[s] = i;
            else link_[last[s]] = i;
            last[s] = i;
        }
        order_.clear();
        size_t low = 0;  // the first entry not placed: it can always go next
        uint32_t current = items_[0].state;
        auto place = [&](size_t i) {
            items_[i].placed = true;
            order_.push_back(i);
            next_[items_[i].state] = link_[i];
            while (low < n && items_[low].placed) ++low;
        };
        // Whether entry `j` may go before every entry not yet placed ahead of it.
        auto free = [&](size_t j) {
            for (size_t i = low; i < j; ++i) {
                if (items_[i].placed) continue;
                if (tests == 0 || Meet(items_[i].px, items_[j].px)) return false;
                --tests;
            }
            return true;
        };
        while (low < n) {
            const size_t j = next_[current];
            if (j != SIZE_MAX && free(j)) {
                place(j);
                continue;
            }
            current = items_[low].state;  // this build is held up: go on with the first waiting
            place(low);
        }
    }

    void Apply(RenderQueue& q, size_t b, size_t e) {
        if (order_.size() != e - b) return;
        sorted_.assign(q.entries.begin() + static_cast<std::ptrdiff_t>(b), q.entries.begin() + static_cast<std::ptrdiff_t>(e));
        for (size_t k = 0; k < order_.size(); ++k) q.entries[b + k] = sorted_[order_[k]];
    }

    struct Item {
        PixelRect px;
        uint32_t state;
        bool placed;
    };
    std::vector<DrawState> states_;
    std::vector<Item> items_;
    std::vector<size_t> next_, link_, order_, scratch_;
    std::vector<RenderQueue::Entry> sorted_;
    // What RegroupKept last ordered: its quads, their pictures and the mapping.
    std::vector<QuadInstance> keptQuads_;
    std::vector<const Texture*> keptTex_;
    PixelMap keptPm_;
    bool keptOneShader_ = false, keptValid_ = false;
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
