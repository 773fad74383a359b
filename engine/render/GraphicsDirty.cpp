// The renderer's planning: what changed since the frame before, and what to draw again of it
// (GraphicsRedraw.cpp draws it).
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsParts.h"
#include "engine/render/GraphicsRegionFeed.h"

#include <emmintrin.h>

namespace engine::render::gfx {

namespace {
// The length of a quad's axis: screen and world sizes, so the plain sum of squares neither
// overflows nor underflows (std::hypot's care for that costs several times as much).
float Length3(const float v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Whether two rectangles share a pixel (`!a.Intersect(b).empty()`, for the loops that ask it of
// every command of a list).
inline bool Meets(const PixelRect& a, const PixelRect& b) {
    return std::max(a.x0, b.x0) < std::min(a.x1, b.x1) && std::max(a.y0, b.y0) < std::min(a.y1, b.y1);
}
}  // namespace

// Every frame-buffer pixel a quad of a pass so mapped can touch: its corners grown as the quad
// vertex shader grows them (soft edges, the smoothed outline), cut to its clip, plus a margin for
// the edge's smoothing.
PixelRect QuadPixels(const QuadInstance& q, const PixelMap& m) {
    const float sx = std::max(q.size[0], 1e-6f), sy = std::max(q.size[1], 1e-6f);
    float gx = 0.5f * q.shape[3] / sx, gy = 0.5f * q.shape[3] / sy;
    if (q.flags[0] < 0.5f) {
        const float lx = Length3(q.axisX), ly = Length3(q.axisY);
        gx += std::min(1 / m.sx / std::max(lx, 1e-6f), 4.0f);
        gy += std::min(1 / m.sy / std::max(ly, 1e-6f), 4.0f);
    }
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (float cx : {-gx, 1 + gx})
        for (float cy : {-gy, 1 + gy})
            for (int i = 0; i < 2; ++i) {
                const float v = q.origin[i] + cx * q.axisX[i] + cy * q.axisY[i];
                lo[i] = std::min(lo[i], v), hi[i] = std::max(hi[i], v);
            }
    lo[0] = std::max(lo[0], q.clip[0]), lo[1] = std::max(lo[1], q.clip[1]);
    hi[0] = std::min(hi[0], q.clip[2]), hi[1] = std::min(hi[1], q.clip[3]);
    if (!(hi[0] > lo[0] && hi[1] > lo[1])) return {};
    auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    return {px(lo[0] * m.sx + m.ox) - 2, px(lo[1] * m.sy + m.oy) - 2, px(hi[0] * m.sx + m.ox) + 3, px(hi[1] * m.sy + m.oy) + 3};
}

// The same for a screen-space quad, within the frame.
PixelRect ScreenQuadPixels(const QuadInstance& q, float pixelScale, const PixelRect& frame) {
    return QuadPixels(q, PixelMap{pixelScale, 0, pixelScale, 0}).Intersect(frame);
}

PassPixels::PassPixels(const Pass& p, bool listed, float pixelScale, const PixelRect& frame)
    : quads_(listed ? &p.listed : &p.quads), scale_(pixelScale), frame_(frame) {
    std::vector<PixelRect>& kept = listed ? p.listedPixels : p.quadPixels;
    if (kept.size() == quads_->size() && p.pixelsScale == pixelScale && p.pixelsFrame == frame) kept_ = kept.data();
}

PixelRect PassQuadPixels(const Pass& p, size_t i, float pixelScale, const PixelRect& frame) {
    return PassPixels(p, false, pixelScale, frame)[i];
}

PixelRect ListedPixels(const Pass& p, size_t i, float pixelScale, const PixelRect& frame) {
    return PassPixels(p, true, pixelScale, frame)[i];
}

CoversWithin::CoversWithin(const Pass& p, const PixelRect& within, size_t from, size_t to)
    : covers_([]() -> std::vector<Pass::Cover>& {
          static std::vector<Pass::Cover> room;
          return room;
      }()) {
    // A cover holds a rectangle inside `within` only with its own part there.
    covers_.clear();
    for (const Pass::Cover& c : p.covers)
        if (c.quad >= from && c.quad < to)
            if (const PixelRect m = c.m.Intersect(within); !m.empty()) covers_.push_back({c.quad, m});
}

bool ListedCoverOf(const Pass& p, size_t i, PixelRect& m) {
    if (p.listedCovers.size() == p.listed.size() && !(p.listedCovers[i] == Pass::kPixelsUnknown)) {
        m = p.listedCovers[i];
        return !m.empty();
    }
    const float world = p.header.pixelWorld;
    return CoverOf(p.listed[i], PixelMap{1 / world, 0, 1 / world, 0}, world, m);
}

namespace {

// Whether two quads' bytes from byte `from` on are the same, sixteen at a time in place (the
// comparison runs over a few hundred quads a frame).
bool SameBytesFrom(const QuadInstance& a, const QuadInstance& b, size_t from = 0) {
    static_assert(sizeof(QuadInstance) >= 16 + 8);
    const char *x = reinterpret_cast<const char*>(&a), *y = reinterpret_cast<const char*>(&b);
    auto eq = [&](size_t at) { return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x + at)),
                                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + at))); };
    constexpr size_t kLast = sizeof(QuadInstance) - 16;  // the last sixteen, overlapping those before
    __m128i same = eq(kLast);
    for (size_t at = from; at < kLast; at += 16) same = _mm_and_si128(same, eq(at));
    return _mm_movemask_epi8(same) == 0xFFFF;
}

bool SameQuad(const Pass& a, size_t i, const Pass& b, size_t j) {
    return a.quadTex[i] == b.quadTex[j] && SameBytesFrom(a.quads[i], b.quads[j]);
}

bool SameListed(const Pass& a, size_t i, const Pass& b, size_t j) {
    return a.listedTex[i] == b.listedTex[j] && SameBytesFrom(a.listed[i], b.listed[j]);
}

// Long stretches of lists that are mostly the same are compared a block at a time first (one
// memcmp of its quads' bytes and of their textures' each), then, where a block differs, one by one.
constexpr size_t kSameBlock = 16;
static_assert(sizeof(TexKey) == 2 * sizeof(uint64_t));  // no padding: equal exactly when its bytes are

bool SameQuads(const Pass& a, size_t i, const Pass& b, size_t j, size_t count) {
    return std::memcmp(&a.quads[i], &b.quads[j], count * sizeof(QuadInstance)) == 0 &&
           std::memcmp(&a.quadTex[i], &b.quadTex[j], count * sizeof(TexKey)) == 0;
}

bool SameListedRun(const Pass& a, size_t i, const Pass& b, size_t j, size_t count) {
    return std::memcmp(&a.listed[i], &b.listed[j], count * sizeof(QuadInstance)) == 0 &&
           std::memcmp(&a.listedTex[i], &b.listedTex[j], count * sizeof(TexKey)) == 0;
}

// The commands lists `a` and `b` share at their start and end.
void FindEnds(const Pass& a, const Pass& b, ListEnds& e) {
    const size_t n = a.listed.size(), m = b.listed.size();
    size_t lead = 0, tail = 0;
    while (lead + kSameBlock <= std::min(n, m) && SameListedRun(a, lead, b, lead, kSameBlock)) lead += kSameBlock;
    while (lead < n && lead < m && SameListed(a, lead, b, lead)) ++lead;
    const size_t rest = std::min(n, m) - lead;  // what the tail can take
    while (tail + kSameBlock <= rest && SameListedRun(a, n - tail - kSameBlock, b, m - tail - kSameBlock, kSameBlock)) tail += kSameBlock;
    while (tail < rest && SameListed(a, n - 1 - tail, b, m - 1 - tail)) ++tail;
    e = {&a, &b, n, m, lead, tail};
}

// The covers (see Pass::Cover) of screen-space list `a`, as the commands came, that `b` has too
// at the same place of its list, with the index in `a`'s list: those of the commands the two
// share at their start and end, and of a list as long as the other those not among `changed`
// (rising), from index `from` on. A change below such a cover, inside it, changes no pixel.
void ListedCovers(const Pass& a, const ListEnds& e, const std::vector<uint32_t>& changed, size_t from, std::vector<ListedCover>& out) {
    out.clear();
    const float world = a.header.pixelWorld;
    if (world <= 0 || g_oneQuadShader) return;
    const size_t n = e.n;
    const bool kept = a.listedCovers.size() == n;
    auto take = [&](size_t c) {
        if (kept) {  // as the batching found it
            if (const PixelRect& r = a.listedCovers[c]; !(r == Pass::kPixelsUnknown)) {
                if (!r.empty()) out.push_back({c, r});
                return;
            }
        }
        if (PixelRect r; ListedCoverOf(a, c, r)) out.push_back({c, r});
    };
    size_t c = from;
    if (n == e.m) {  // every command but those of `changed` (the first from `from` on, and after)
        for (auto k = std::lower_bound(changed.begin(), changed.end(), from); k != changed.end(); ++c, ++k)
            for (; c < *k; ++c) take(c);
    } else {  // the shared start, then the shared end
        for (; c < e.lead; ++c) take(c);
        c = std::max(c, n - e.tail);
    }
    for (; c < n; ++c) take(c);
}

// The pixels of changed commands, each with the lowest list index a cover must have to hide it,
// added to `out` in turn unless a cover hides them all.
struct Changed {
    PixelRect r;
    size_t lowest;
};

void AddUnhidden(const std::vector<Changed>& rects, const std::vector<ListedCover>& covers, DirtyRegion& out) {
    // A cover holds a rectangle only where it meets the rectangles' union: the others are left
    // out of every walk.
    PixelRect all{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const Changed& c : rects)
        if (!c.r.empty())
            all = {std::min(all.x0, c.r.x0), std::min(all.y0, c.r.y0), std::max(all.x1, c.r.x1), std::max(all.y1, c.r.y1)};
    static std::vector<ListedCover> near;
    near.clear();
    for (const ListedCover& c : covers)
        if (Meets(c.m, all)) near.push_back(c);
    RegionFeed feed(out);
    for (const Changed& c : rects) {
        if (c.r.empty()) continue;  // adds nothing
        bool hidden = false;  // as Hidden finds it
        for (size_t k = near.size(); k-- > 0 && near[k].index >= c.lowest && !hidden;) hidden = near[k].m.Contains(c.r);
        if (!hidden) feed.Add(c.r);
    }
    feed.Flush();
}

}  // namespace

// Whether a cover at list index `lowest` or above holds every pixel of `r`.
bool Hidden(const std::vector<ListedCover>& covers, const PixelRect& r, size_t lowest) {
    for (size_t k = covers.size(); k-- > 0 && covers[k].index >= lowest;)
        if (covers[k].m.Contains(r)) return true;
    return false;
}

// Where frame `now` can differ from frame `before` when only their screen-space lists differ:
// false when more changed (a camera pass, the buffer's size, multisampling), so the whole frame
// is drawn. Each quad's pixels depend only on the quads drawn before it over the same pixels, so
// a pixel that no changed, added or removed quad touches keeps its colour.
// The pixels where screen-space list `a` can differ from `b`, compared in the order their
// commands came (see Pass::listed); `head`: their leading quads as drawn that are the same.
void ScreenListChanges(const Pass& a, const Pass& b, const PixelRect& frame, DirtyRegion& out, size_t& head,
                       std::vector<ListedCover>* covers, ListEnds* ends) {
    const float world = a.header.pixelWorld, scale = world > 0 ? 1.0f / world : 1.0f;
    head = 0;
    const size_t quads = std::min(a.quads.size(), b.quads.size());
    while (head + kSameBlock <= quads && SameQuads(a, head, b, head, kSameBlock)) head += kSameBlock;
    while (head < quads && SameQuad(a, head, b, head)) ++head;
    ListEnds e;
    FindEnds(a, b, e);
    if (ends) *ends = e;
    const size_t n = e.n, m = e.m, lead = e.lead, tail = e.tail;
    // Of lists as long as each other, the commands between their shared ends that differ.
    static std::vector<uint32_t> changed;
    changed.clear();
    if (n == m)
        for (size_t i = lead; i < n - tail;) {
            if (i + kSameBlock <= n - tail && SameListedRun(a, i, b, i, kSameBlock)) {
                i += kSameBlock;
                continue;
            }
            for (const size_t end = std::min(i + kSameBlock, n - tail); i < end; ++i)
                if (!SameListed(a, i, b, i)) changed.push_back(static_cast<uint32_t>(i));
        }
    static std::vector<ListedCover> own;
    std::vector<ListedCover>& shared = covers ? *covers : own;
    // Only the covers above the lowest change can hide one (the caller's, any change of its own).
    const size_t above = covers ? 0 : n != m ? n - tail : changed.empty() ? n : changed.front() + 1;
    ListedCovers(a, e, changed, above, shared);
    // A command's pixels count unless a cover above it in both lists hides them all.
    const PassPixels pa(a, true, scale, frame), pb(b, true, scale, frame);
    static std::vector<Changed> rects;
    rects.clear();
    if (n == m) {
        for (uint32_t i : changed) {
            rects.push_back({pa[i], i + 1});
            rects.push_back({pb[i], i + 1});
        }
    } else {  // only the shared tail lies above every change in both
        for (size_t i = lead; i < n - tail; ++i) rects.push_back({pa[i], n - tail});
        for (size_t i = lead; i < m - tail; ++i) rects.push_back({pb[i], n - tail});
    }
    AddUnhidden(rects, shared, out);
}

bool ChangedPixels(const Frame& now, const Frame& before, DirtyRegion& out, size_t& head, ListEnds* ends) {
    if (now.count != before.count || now.count == 0 || now.fbW != before.fbW || now.fbH != before.fbH || now.multisample ||
        before.multisample)
        return false;
    for (size_t i = 0; i + 1 < now.count; ++i)
        if (!SamePass(now.passes[i], before.passes[i])) return false;
    const Pass& a = now.passes[now.count - 1];
    const Pass& b = before.passes[before.count - 1];
    if (a.header.clear != -1 || b.header.clear != -1) return false;
    if (std::memcmp(&a.header, &b.header, sizeof a.header) != 0 || !a.tris.empty() || !b.tris.empty()) return false;
    ScreenListChanges(a, b, PixelRect{0, 0, now.fbW, now.fbH}, out, head, nullptr, ends);
    return true;
}

// The first camera's pass as the base layer was made of it (its leading `cameraRuns` runs).
Pass& KeptCamera() {
    static Pass p;
    return p;
}

// The number of leading runs of camera pass `a` that equal those of `b`: the same builds,
// textures and contents, under the same header.
size_t SameLeadingRuns(const Pass& a, const Pass& b) {
    if (std::memcmp(&a.header, &b.header, sizeof a.header) != 0) return 0;
    size_t n = 0;
    for (; n < a.runs.size() && n < b.runs.size(); ++n) {
        const Run &x = a.runs[n], &y = b.runs[n];
        if (x.mesh || y.mesh || x.program != y.program || x.texId != y.texId || x.texRevision != y.texRevision || x.first != y.first ||
            x.count != y.count)
            break;
        const bool same = Prebuilt(a, x.program)
                              ? std::memcmp(&a.images[x.first * 4], &b.images[y.first * 4], x.count * 4 * sizeof(ImageVertex)) == 0
                              : std::memcmp(&a.quads[x.first], &b.quads[y.first], x.count * sizeof(QuadInstance)) == 0;
        if (!same) break;
    }
    return n;
}

// Whether the first pass can leave its leading runs to the base layer: a camera's pass over the
// whole frame that clears it to a colour, with no opaque meshes (drawn first, before every run).
bool CameraBaseFits(const Frame& f) {
    const Pass::Header& h = f.passes[0].header;
    PixelMap pm;
    return h.clear == static_cast<int>(ClearFlags::SolidColor) && h.x == 0 && h.y == 0 && h.w == f.fbW && h.h == f.fbH &&
           f.passes[0].opaque.empty() && pm.Of(h);
}

// The frame-buffer pixels picture `i` of a camera's pass (a run's quad, or a picture made into
// corners) can touch.
PixelRect ElementPixels(const Pass& p, const Run& run, size_t i, const PixelMap& pm) {
    if (!Prebuilt(p, run.program)) return QuadPixels(p.quads[i], pm);
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], p.images[i * 4 + c].pos[k]), hi[k] = std::max(hi[k], p.images[i * 4 + c].pos[k]);
    auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    return {px(lo[0] * pm.sx + pm.ox) - 2, px(lo[1] * pm.sy + pm.oy) - 2, px(hi[0] * pm.sx + pm.ox) + 3, px(hi[1] * pm.sy + pm.oy) + 3};
}

// The frame-buffer pixels picture `i` of a turned orthographic camera's pass can touch: its
// corners (a quad's grown as the quad vertex shader grows them) put in pixels by the camera's
// affine map, with a pixel's margin all round.
PixelRect TurnedElementPixels(const Pass& p, const Run& run, size_t i, const AffineMap& am) {
    float corners[4][3];
    if (Prebuilt(p, run.program)) {
        for (int c = 0; c < 4; ++c) std::memcpy(corners[c], p.images[i * 4 + c].pos, sizeof corners[c]);
    } else {
        const QuadInstance& q = p.quads[i];
        const float sx = std::max(q.size[0], 1e-6f), sy = std::max(q.size[1], 1e-6f);
        float gx = 0.5f * q.shape[3] / sx, gy = 0.5f * q.shape[3] / sy;
        if (q.flags[0] < 0.5f) {
            const float lx = Length3(q.axisX), ly = Length3(q.axisY);
            gx += std::min(p.header.pixelWorld / std::max(lx, 1e-6f), 4.0f);
            gy += std::min(p.header.pixelWorld / std::max(ly, 1e-6f), 4.0f);
        }
        int c = 0;
        for (float cx : {-gx, 1 + gx})
            for (float cy : {-gy, 1 + gy}) {
                for (int k = 0; k < 3; ++k) corners[c][k] = q.origin[k] + cx * q.axisX[k] + cy * q.axisY[k];
                ++c;
            }
    }
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (const float* v : corners) {
        const Vec4 n = am.m * Vec4(v[0], v[1], v[2], 1);
        const float px[2] = {am.x + (n.x + 1) * am.hw, am.y + (n.y + 1) * am.hh};
        for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], px[k]), hi[k] = std::max(hi[k], px[k]);
    }
    auto at = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f))); };
    return {at(lo[0]) - 2, at(lo[1]) - 2, at(hi[0]) + 3, at(hi[1]) + 3};
}

// About how many frame-buffer pixels the first `runs` runs of a camera's pass cover (overlaps
// counted again): whether keeping them is worth a copy of the whole frame.
int64_t RunsCover(const Pass& p, size_t runs) {
    PixelMap pm;
    if (!pm.Of(p.header)) return 0;
    const PixelRect frame{p.header.x, p.header.y, p.header.x + p.header.w, p.header.y + p.header.h};
    int64_t area = 0;
    for (size_t r = 0; r < runs && r < p.runs.size(); ++r) {
        const Run& run = p.runs[r];
        if (run.mesh) continue;
        for (size_t i = run.first; i < run.first + run.count; ++i) area += ElementPixels(p, run, i, pm).Intersect(frame).area();
    }
    return area;
}

// Where the triangles of `a` can differ from those of `b` (of one camera's pass), added to `out`:
// each triangle that changed, old and new, or all of both when their number changed.
void TrianglesChanged(const std::vector<MeshVertex>& a, const std::vector<MeshVertex>& b, const AffineMap& am,
                      const PixelRect& frame, DirtyRegion& out) {
    if (a.size() != b.size()) {
        for (const auto* list : {&a, &b})
            for (size_t i = 0; i + 2 < list->size(); i += 3) out.Add(am.Triangle(&(*list)[i]).Intersect(frame));
        return;
    }
    for (size_t i = 0; i + 2 < a.size(); i += 3)
        if (std::memcmp(&a[i], &b[i], 3 * sizeof(MeshVertex)) != 0) {
            out.Add(am.Triangle(&a[i]).Intersect(frame));
            out.Add(am.Triangle(&b[i]).Intersect(frame));
        }
}

// Where frame `now` can differ from frame `before` when the first camera's pass, under the same
// camera, changed only after its first `runs` runs (those the base layer holds; 0: any run), its
// other passes are the same and the screen-space list changed as ChangedPixels allows: false when
// more changed. Opaque meshes are compared triangle by triangle (a camera's moving cube) and its
// quads and pictures one by one (the labels on a board's tiles), where the camera is orthographic,
// turned or not. What changed in the camera's pass under an opaque cover of the screen-space list
// (a panel over the whole view) changes no pixel.
bool CameraChangedPixels(const Frame& now, const Frame& before, size_t runs, DirtyRegion& out, bool* seen, ListEnds* ends) {
    if (now.count != before.count || now.count == 0 || now.fbW != before.fbW || now.fbH != before.fbH || now.multisample ||
        before.multisample)
        return false;
    const Pass &a = now.passes[0], &b = before.passes[0];
    if (std::memcmp(&a.header, &b.header, sizeof a.header) != 0) return false;
    PixelMap pm;
    AffineMap am;
    const bool mapped = pm.Of(a.header);
    const size_t lead = SameLeadingRuns(a, b);
    if (lead < runs || !am.Of(a.header)) return false;
    const PixelRect frame{0, 0, now.fbW, now.fbH};
    DirtyRegion camera;
    TrianglesChanged(a.opaque, b.opaque, am, frame, camera);
    TrianglesChanged(a.tris, b.tris, am, frame, camera);
    // Run by run where both lay their runs out alike from there on, else all of both.
    bool alike = a.runs.size() == b.runs.size();
    for (size_t r = lead; alike && r < a.runs.size(); ++r) {
        const Run &x = a.runs[r], &y = b.runs[r];
        alike = x.mesh == y.mesh && x.first == y.first && x.count == y.count &&
                (x.mesh || (x.program == y.program && x.texId == y.texId && x.texRevision == y.texRevision));
    }
    auto add = [&](const Pass& p, const Run& run, size_t i) {
        camera.Add((mapped ? ElementPixels(p, run, i, pm) : TurnedElementPixels(p, run, i, am)).Intersect(frame));
    };
    if (!alike) {
        // Where the see-through triangles' runs moved in the list, what they are drawn over changed.
        if (!a.tris.empty() || !b.tris.empty()) return false;
        for (const Pass* p : {&a, &b})
            for (size_t r = lead; r < p->runs.size(); ++r)
                for (size_t i = p->runs[r].first; i < p->runs[r].first + p->runs[r].count; ++i) add(*p, p->runs[r], i);
    } else {
        for (size_t r = lead; r < a.runs.size(); ++r) {
            const Run& run = a.runs[r];
            if (run.mesh) continue;  // compared above
            const bool pre = Prebuilt(a, run.program);
            for (size_t i = run.first; i < run.first + run.count; ++i) {
                const bool same = pre ? std::memcmp(&a.images[i * 4], &b.images[i * 4], 4 * sizeof(ImageVertex)) == 0
                                      : std::memcmp(&a.quads[i], &b.quads[i], sizeof(QuadInstance)) == 0;
                if (same) continue;
                add(a, run, i);
                add(b, run, i);
            }
        }
    }
    for (size_t i = 1; i < now.count; ++i) {
        const Pass &x = now.passes[i], &y = before.passes[i];
        if (x.header.clear != -1 || y.header.clear != -1) {
            if (!SamePass(x, y)) return false;
            continue;
        }
        if (std::memcmp(&x.header, &y.header, sizeof x.header) != 0 || !x.tris.empty() || !y.tris.empty()) return false;
        size_t head = 0;
        static std::vector<ListedCover> covers;
        ScreenListChanges(x, y, frame, out, head, &covers, i + 1 == now.count ? ends : nullptr);
        if (i + 1 == now.count) {  // the screen-space list, over every camera
            DirtyRegion seen;
            for (size_t k = 0; k < camera.size(); ++k)
                if (!Hidden(covers, camera[k], 0)) seen.Add(camera[k]);
            camera = seen;
        }
    }
    for (size_t k = 0; k < camera.size(); ++k) out.Add(camera[k]);
    if (seen) *seen = camera.size() > 0;
    return true;
}

namespace {

// Whether screen quad `a` is quad `b` moved by (dx, dy) frame-buffer pixels and nothing else.
bool MovedBy(const QuadInstance& a, const TexKey& ta, const QuadInstance& b, const TexKey& tb, float dx, float dy) {
    constexpr float kTolerance = 1e-3f;  // frame-buffer pixels: far below what a pixel's colour shows
    if (!(ta == tb) || !(std::fabs(a.origin[0] - b.origin[0] - dx) < kTolerance) ||
        !(std::fabs(a.origin[1] - b.origin[1] - dy) < kTolerance))
        return false;
    // Every byte after the place the same.
    static_assert(offsetof(QuadInstance, origin) == 0);
    return SameBytesFrom(a, b, 2 * sizeof(float));
}

// The frame-buffer pixels whose centres lie inside clip rectangle `c` (screen units, `scale`
// pixels a unit): what a clipped quad can change.
PixelRect ClipPixels(const float c[4], float scale, const PixelRect& frame) {
    auto lo = [&](float v) { return static_cast<int>(std::ceil(std::clamp(v * scale - 0.5f, -1e6f, 1e6f))); };
    auto hi = [&](float v) { return static_cast<int>(std::floor(std::clamp(v * scale - 0.5f, -1e6f, 1e6f))) + 1; };
    return PixelRect{lo(c[0]), lo(c[1]), hi(c[2]), hi(c[3])}.Intersect(frame);
}

// The largest part of `r` that lies outside `o` (all of it when they do not meet).
PixelRect Outside(const PixelRect& r, const PixelRect& o) {
    if (!Meets(r, o)) return r;
    const PixelRect parts[4] = {{r.x0, r.y0, r.x1, o.y0}, {r.x0, o.y1, r.x1, r.y1}, {r.x0, r.y0, o.x0, r.y1}, {o.x1, r.y0, r.x1, r.y1}};
    PixelRect best;
    for (const PixelRect& p : parts)
        if (PixelRect q = p.Intersect(r); q.area() > best.area()) best = q;
    return best;
}

}  // namespace

// A scrolled view: between the frame the buffer holds (`before`) and `now`, only the screen-space
// commands cut to one clip rectangle (a list's content under its mask) changed, those that stay
// moved by the same whole number of frame-buffer pixels, and some came into the view or left it.
// Where what lies under them is of one colour (inside the solid middles of the shapes below, or
// an opaque one's, down to a camera pass that draws nothing) and nothing above them is drawn, the
// moved pixels are the held picture's moved too: they are copied (`shiftTo`, from `shift` pixels
// away), and only the rest of the view, and what came in or left, is drawn (`dirty`). False when
// the frames differ otherwise, or too little would be copied to pay.
bool ShiftedView(const Frame& now, const Frame& before, Plan& plan, const ListEnds* ends) {
    const Pass& a = now.passes[now.count - 1];
    const Pass& b = before.passes[before.count - 1];
    const float world = a.header.pixelWorld;
    if (a.header.clear != -1 || world <= 0 || g_oneQuadShader) return false;
    const float scale = 1.0f / world;
    ListEnds e;
    if (ends && ends->Of(a, b)) e = *ends;
    else FindEnds(a, b, e);
    const size_t n = e.n, lead = e.lead, tail = e.tail;
    const size_t aEnd = n - tail, bEnd = e.m - tail;
    if (lead == aEnd || lead == bEnd) return false;
    // Every command that changed is cut to one clip rectangle.
    const float* clip = a.listed[lead].clip;
    if (NoClip(clip)) return false;
    for (size_t i = lead; i < aEnd; ++i)
        if (std::memcmp(a.listed[i].clip, clip, sizeof a.listed[i].clip) != 0) return false;
    for (size_t j = lead; j < bEnd; ++j)
        if (std::memcmp(b.listed[j].clip, clip, sizeof b.listed[j].clip) != 0) return false;
    const PixelRect frame{0, 0, now.fbW, now.fbH};
    const PixelRect view = ClipPixels(clip, scale, frame);
    if (view.empty()) return false;
    const PassPixels pa(a, true, scale, frame), pb(b, true, scale, frame);
    // How far the content moved: the first of the new list's that one of the old matches but for
    // its place, by whole pixels (those that came into the view at its start come first).
    float dx = 0, dy = 0;
    bool found = false;
    for (size_t i = lead; i < aEnd && i < lead + 4 && !found; ++i)
        for (size_t j = lead; j < bEnd && j < lead + 64 && !found; ++j) {
            const float x = (a.listed[i].origin[0] - b.listed[j].origin[0]) * scale, y = (a.listed[i].origin[1] - b.listed[j].origin[1]) * scale;
            if ((x == 0 && y == 0) || std::fabs(x - std::round(x)) > 1e-3f || std::fabs(y - std::round(y)) > 1e-3f) continue;
            if (MovedBy(a.listed[i], a.listedTex[i], b.listed[j], b.listedTex[j], std::round(x) * world, std::round(y) * world))
                dx = std::round(x), dy = std::round(y), found = true;
        }
    if (!found) return false;
    // What lies under the content is of one colour where it is to be copied.
    PixelRect still = view;
    const PixelMap pm{scale, 0, scale, 0};
    bool floor = false;
    for (size_t k = lead; k-- > 0 && !still.empty();) {
        const QuadInstance& q = a.listed[k];
        const PixelRect drawn = pa[k];
        if (!Meets(drawn, still)) continue;
        PixelRect r;
        if (ListedCoverOf(a, k, r) && r.Contains(still)) {
            floor = true;
            break;
        }
        // Inside a shape's solid middle it is of one colour; else the copy keeps off it.
        bool hole = false;
        const PixelRect off = Outside(still, drawn);
        if (a.listedTex[k].id == 0 && SolidMiddle(q, pm, r, false, &hole, scale) && !hole && still.Intersect(r).area() > off.area())
            still = still.Intersect(r);
        else
            still = off;
    }
    if (still.empty()) return false;
    for (size_t i = 0; !floor && i + 1 < now.count; ++i)  // the cameras' passes: cleared, nothing drawn
        if (!now.passes[i].runs.empty() || !now.passes[i].opaque.empty() || now.passes[i].header.clear != static_cast<int>(ClearFlags::SolidColor))
            return false;
    // Nothing above the content is drawn there.
    for (size_t t = aEnd; t < n && !still.empty(); ++t)
        if (const PixelRect r = pa[t]; Meets(still, r)) still = Outside(still, r);
    const int ix = static_cast<int>(dx), iy = static_cast<int>(dy);
    const PixelRect to = still.Intersect({still.x0 + ix, still.y0 + iy, still.x1 + ix, still.y1 + iy});
    if (to.area() * 2 < view.area()) return false;
    // The rest of the view is drawn, and where a command came in (its pixels now) or left (where
    // the copy put its pixels), matched in order.
    DirtyRegion dirty;
    const PixelRect rest[4] = {{view.x0, view.y0, view.x1, to.y0}, {view.x0, to.y1, view.x1, view.y1},
                               {view.x0, to.y0, to.x0, to.y1}, {to.x1, to.y0, view.x1, to.y1}};
    // (The bands around the copy only meet at their edges: kept apart, not merged into one.)
    for (const PixelRect& r : rest) dirty.Add(r.Intersect(view), false);
    auto came = [&](size_t i) { dirty.Add(pa[i].Intersect(view), false); };
    auto left = [&](size_t j) {
        const PixelRect r = pb[j];
        dirty.Add(PixelRect{r.x0 + ix, r.y0 + iy, r.x1 + ix, r.y1 + iy}.Intersect(view), false);
    };
    auto moved = [&](size_t i, size_t j) { return MovedBy(a.listed[i], a.listedTex[i], b.listed[j], b.listedTex[j], dx * world, dy * world); };
    // Where the two stop matching, the nearest match ahead in either list: the commands skipped
    // in the old list left (a row scrolled out), those in the new one came (a row scrolled in).
    constexpr size_t kLookAhead = 64;
    size_t i = lead, j = lead;
    while (i < aEnd && j < bEnd) {
        if (moved(i, j)) {
            ++i, ++j;
            continue;
        }
        size_t skipB = 0, skipA = 0;
        for (size_t k = 1; k <= kLookAhead && !skipA && !skipB; ++k) {
            if (j + k < bEnd && moved(i, j + k)) skipB = k;
            else if (i + k < aEnd && moved(i + k, j)) skipA = k;
        }
        if (skipB) while (skipB--) left(j++);
        else if (skipA) while (skipA--) came(i++);
        else came(i++), left(j++);
    }
    while (i < aEnd) came(i++);
    while (j < bEnd) left(j++);
    if (dirty.area() * 10 > view.area() * 7) return false;
    plan.dirty = dirty;
    plan.shifted = true;
    plan.shiftTo = to;
    plan.shiftX = ix, plan.shiftY = iy;
    return true;
}

// Moves the pixels of a shifted view (see ShiftedView) within the frame buffer, through the
// scratch buffer.
void ShiftPixels(const Plan& plan) {
    State& s = S();
    const PixelRect& to = plan.shiftTo;
    const int w = to.x1 - to.x0, h = to.y1 - to.y0;
    if (w > s.scratchW || h > s.scratchH) {
        ReleaseScratch(true);
        s.scratchW = std::max(w, s.scratchW), s.scratchH = std::max(h, s.scratchH);
        s.scratchColor = ColorTexture(s.scratchW, s.scratchH, true);
        glGenFramebuffers(1, &s.scratchFbo);
        KeepTopRowFirst(s.scratchFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, s.scratchFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.scratchColor, 0);
    }
    s.scratchIdle = 0;
    glDisable(GL_SCISSOR_TEST);
    const int fx = to.x0 - plan.shiftX, fy = to.y0 - plan.shiftY;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.scratchFbo);
    glBlitFramebuffer(fx, fy, fx + w, fy + h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.scratchFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.fbo);
    glBlitFramebuffer(0, 0, w, h, to.x0, to.y0, to.x1, to.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
}

// Lets the scratch buffer go: at once, or after a second of frames that did not use it.
void ReleaseScratch(bool now) {
    State& s = S();
    if (!s.scratchFbo || (!now && ++s.scratchIdle < 60)) return;
    glDeleteFramebuffers(1, &s.scratchFbo);
    glDeleteTextures(1, &s.scratchColor);
    s.scratchFbo = s.scratchColor = 0;
    s.scratchW = s.scratchH = s.scratchIdle = 0;
}

// Decides the plan, and keeps the base layer's bookkeeping (whether it still holds).
Plan PlanFrame(const Frame& f, const Frame& last, bool always) {
    State& s = S();
    Plan plan;
    const int fw = f.fbW, fh = f.fbH;
    plan.same = !always && !s.forceDraw && s.frameDrawn && SameFrame(f, last);
    // Only the pixels that can differ from the picture the frame buffer holds are drawn again,
    // unless most of the screen changed anyway.
    ListEnds ends;  // the screen-space lists' shared ends, once compared
    plan.screenOnly =
        !plan.same && s.frameDrawn && s.fbo && fw == s.fbW && fh == s.fbH && ChangedPixels(f, last, plan.dirty, plan.head, &ends);
    plan.partial = plan.screenOnly && !always && !s.forceDraw && plan.dirty.area() * 10 < int64_t(fw) * fh * 7;
    // A scrolled view's moved pixels are copied instead, where that leaves less to draw.
    if (plan.screenOnly && !always && !s.forceDraw && !f.multisample) {
        Plan shifted = plan;
        if (ShiftedView(f, last, shifted, &ends) && shifted.dirty.area() < plan.dirty.area()) {
            plan = shifted;
            plan.partial = true;
        }
    }
    // The base layer holds while the quads it was made of lead the list unchanged. It is made
    // anew when a change over most of the screen has left the same leading quads alone for two
    // frames running (smaller changes are cheaper drawn in place than with a new base layer), if
    // it is worth keeping: eight quads or more, or a camera's pass under the screen-space list.
    if (!plan.same && (!plan.screenOnly || plan.head < s.baseQuads)) s.baseValid = false;
    const size_t lastHead = s.lastHead;
    if (!plan.same) s.lastHead = plan.screenOnly ? plan.head : 0;
    plan.makeBase = plan.screenOnly && !always && (plan.head >= 8 || f.count > 1) && lastHead >= plan.head &&
                    (!s.baseValid || plan.head > s.baseQuads) && plan.dirty.area() * 10 > int64_t(fw) * fh * 6;
    // A first camera's pass that changed, but not in its leading runs (a still backdrop under what
    // moves): those can be kept in the base layer instead. (A frame drawn whole on request, as for
    // a screenshot, leaves this alone.)
    if (plan.same || always || s.forceDraw) return plan;
    const size_t lastLead = s.lastLeadRuns;
    s.lastLeadRuns = 0;
    if (plan.screenOnly || !s.frameDrawn || f.multisample || f.count < 1 || last.count < 1 || fw != s.fbW || fh != s.fbH)
        return plan;
    if (CameraBaseFits(f)) {
        if (s.cameraBaseValid && SameLeadingRuns(f.passes[0], KeptCamera()) >= s.cameraRuns) {
            plan.overCamera = true;
            plan.cameraPartial = CameraChangedPixels(f, last, s.cameraRuns, plan.dirty) && plan.dirty.area() * 10 < int64_t(fw) * fh * 7;
            return plan;
        }
        s.cameraBaseValid = false;
        const size_t lead = SameLeadingRuns(f.passes[0], last.passes[0]);
        s.lastLeadRuns = lead;
        if (lead > 0 && lastLead >= lead && RunsCover(f.passes[0], lead) * 2 >= int64_t(fw) * fh) {
            plan.makeCamera = lead;
            return plan;
        }
    }
    // Else only the pixels where the first camera's pass (under the same camera) and the
    // screen-space list changed, when they are few; where nothing the camera changed is seen (under
    // a panel over it), a scrolled view's moved pixels may be copied.
    bool seen = true;
    plan.partial = CameraChangedPixels(f, last, 0, plan.dirty, &seen, &ends) && plan.dirty.area() * 10 < int64_t(fw) * fh * 7;
    if (plan.partial && !seen) {
        Plan shifted = plan;
        if (ShiftedView(f, last, shifted, &ends) && shifted.dirty.area() < plan.dirty.area()) plan = shifted;
    }
    return plan;
}

}  // namespace engine::render::gfx
