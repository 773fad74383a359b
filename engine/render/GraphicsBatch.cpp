// The renderer's batching: a frame built from the cameras' queues and the screen-space list into
// passes (GraphicsIssue.cpp hands them to GL).
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsParts.h"

namespace engine::render::gfx {

int ProgramFor(const QuadInstance& q) {
    if (g_oneQuadShader) return kShapePrograms + 4 + 2 + 1;  // the build for any quad: any kind, texture, gradient and fill
    auto asInt = [](float v) { return static_cast<int>(v + 0.5f); };
    const int kind = asInt(q.shape[0]), method = asInt(q.fill[0]), gradient = asInt(q.shape2[2]);
    const bool sdf = kind != 0 || q.shape[2] > 0 || q.shape[3] > 0 || q.flags[0] < 0.5f;
    if (!sdf && method == 0 && gradient == 0)
        return NoClip(q.clip) && q.flags[1] < 0.5f ? 1 : 0;
    // Kinds whose outlines differ by a few operations share a build (see shaders::kQuadFragment):
    // the boxes and the stars.
    constexpr int kFamily[7] = {1, 1, 2, 3, 4, 4, 1};
    const int k = kind >= 0 && kind <= 6 ? kFamily[kind] : -1;
    // Most shapes have no clip rectangle, no partial fill and no grey: their build leaves out the
    // tests for those, which a software rasteriser runs at every pixel whatever their outcome.
    const bool lean = NoClip(q.clip) && method == 0 && q.flags[1] < 0.5f;
    return kShapePrograms + (k + 1) * 16 + (lean ? 8 : 0) + (q.flags[0] > 0.5f ? 4 : 0) + (gradient == 1 || gradient == 2 ? 2 : 0) +
           (method == 3 ? 1 : 0);
}

bool SameRuns(const std::vector<Run>& a, const std::vector<Run>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].mesh != b[i].mesh || a[i].texId != b[i].texId || a[i].texRevision != b[i].texRevision ||
            a[i].first != b[i].first || a[i].count != b[i].count || a[i].program != b[i].program)
            return false;
    return true;
}

bool SamePass(const Pass& a, const Pass& b) {
    return std::memcmp(&a.header, &b.header, sizeof a.header) == 0 && SameRuns(a.runs, b.runs) &&
           SameBytes(a.quads, b.quads) && SameBytes(a.images, b.images) && SameBytes(a.tris, b.tris) && SameBytes(a.opaque, b.opaque);
}

bool SameFrame(const Frame& a, const Frame& b) {
    if (a.count != b.count || a.fbW != b.fbW || a.fbH != b.fbH || a.multisample != b.multisample) return false;
    for (size_t i = 0; i < a.count; ++i)
        if (!SamePass(a.passes[i], b.passes[i])) return false;
    return true;
}

// Four more elements at the end of `out` (left for the caller to write), the room growing as
// the vector's own inserts grow it.
template <class V>
V* GrowByFour(std::vector<V>& out) {
    const size_t n = out.size();
    out.resize(n + 4);
    return out.data() + n;
}

void AppendImageCorners(std::vector<ImageVertex>& out, const QuadInstance& q) {
    WriteImageCorners(GrowByFour(out), q, q.flags[1] > 0.5f);
}

void AppendImageCorners(std::vector<ImageVertex>& out, const ImageQuad& q) {
    WriteImageCorners(GrowByFour(out), q, q.grey != 0);
}

void AppendImageCorners(std::vector<ClipVertex>& out, const QuadInstance& q) {
    ImageVertex v[4];
    WriteImageCorners(v, q, q.flags[1] > 0.5f);
    ClipVertex* c = GrowByFour(out);
    for (int k = 0; k < 4; ++k) {
        c[k].v = v[k];
        std::memcpy(c[k].clip, q.clip, sizeof q.clip);
    }
}

// The whole number nearest `v`, halves away from zero, as std::round gives it (but for the sign of
// a zero), worked out from the truncation within a million either way, where the truncation and
// what it leaves are exact.
float RoundedWhole(float v) {
    if (!(v > -1e6f && v < 1e6f)) return std::round(v);
    const float t = static_cast<float>(static_cast<int>(v)), rest = v - t;
    return rest >= 0.5f ? t + 1 : rest <= -0.5f ? t - 1 : t;
}

// A screen-space box of one colour, not turned, whose edges lie on frame-buffer pixel edges (a
// dim, a fader, a bar) covers whole pixels: the shape build's smoothed edge leaves every pixel as
// the solid build draws it (its colour alone, no distance field and no texture read), and that
// build costs a software rasteriser about half as much a pixel.
bool PixelAlignedBox(const QuadInstance& q, float pixelWorld) {
    auto asInt = [](float v) { return static_cast<int>(v + 0.5f); };
    if (pixelWorld <= 0 || q.flags[0] > 0.5f || asInt(q.shape[0]) != 0 || q.shape[2] > 0 || q.shape[3] > 0 ||
        asInt(q.fill[0]) != 0 || asInt(q.shape2[2]) != 0)
        return false;
    if (q.axisX[1] != 0 || q.axisY[0] != 0 || q.axisX[0] <= 0 || q.axisY[1] <= 0) return false;
    auto onEdge = [&](float v) {
        const float px = v / pixelWorld;
        return std::fabs(px - RoundedWhole(px)) < 1e-3f;
    };
    return onEdge(q.origin[0]) && onEdge(q.origin[1]) && onEdge(q.origin[0] + q.axisX[0]) && onEdge(q.origin[1] + q.axisY[1]);
}

// The whole number at or above `v` (`up`), or at or below it, held to a million either way: what
// static_cast<int>(std::clamp(std::ceil(v), -1e6f, 1e6f)) gives (or with std::floor), worked out
// from the truncation within that range, where every float's truncation is exact.
template <bool up>
int ClampedWhole(float v) {
    if (!(v > -1e6f && v < 1e6f)) return static_cast<int>(std::clamp(up ? std::ceil(v) : std::floor(v), -1e6f, 1e6f));
    const int t = static_cast<int>(v);
    const float tf = static_cast<float>(t);
    return up ? t + (tf < v ? 1 : 0) : t - (tf > v ? 1 : 0);
}
template int ClampedWhole<true>(float v);
template int ClampedWhole<false>(float v);

// A big shape of one colour, not turned, with no partial fill (a panel's body, a card, a playing
// field, a round button): every pixel centre a few pixels inside its smoothed edge (and its blur)
// gets the colour exactly (the distance field's alpha is clamped to one there), so the solid build
// draws it there as the shape's own build would. An outlined one (or a ring) draws nothing that far
// inside its outline: its middle is a hole (`hole`). An opaque one with no blur and no outline
// hides what lies below (`hiding`; boxes, rounded boxes and capsules only). That middle in
// frame-buffer pixels, if big enough. A shape cut to a clip rectangle (in a scrolled view) has the
// part of its middle whose pixel centres lie inside the clip, given the screen's pixels a clip
// unit (`clipScale`; 0: a clipped shape has none).
bool SolidMiddle(const QuadInstance& q, const PixelMap& pm, PixelRect& m, bool hiding, bool* hole, float clipScale) {
    auto asInt = [](float v) { return static_cast<int>(v + 0.5f); };
    const int kind = asInt(q.shape[0]);
    const bool round = kind == 2 || kind == 3;  // an ellipse, or an ellipse's ring
    const bool outlined = kind == 3 || q.shape[2] > 0;
    if ((hiding && (q.color[3] != 255 || q.shape[3] > 0 || outlined || round)) || q.color[3] == 0 || q.flags[0] > 0.5f ||
        q.flags[1] > 0.5f || ((kind < 0 || kind > 3) && kind != 6) || (kind == 3 && q.shape[2] <= 0) || asInt(q.fill[0]) != 0 ||
        asInt(q.shape2[2]) != 0 || (!NoClip(q.clip) && clipScale <= 0))
        return false;
    if (q.axisX[1] != 0 || q.axisY[0] != 0 || q.axisX[0] <= 0 || q.axisY[1] <= 0 || q.size[0] <= 0 || q.size[1] <= 0) return false;
    // The middle lies inside the quad: a quad narrower than a middle worth its calls has none.
    constexpr int kWorth = 32;  // smaller middles save less than the shape's three more calls cost
    if (q.axisX[0] * pm.sx < kWorth - 1 || q.axisY[1] * pm.sy < kWorth - 1) return false;
    if (hole) *hole = outlined;
    const float half = 0.5f * std::min(q.size[0], q.size[1]);
    // A blur widens the smoothed edge by its width (in the shape's units), half of it inside the
    // edge; the middle keeps clear of all of it. An outline's inner edge lies its thickness
    // further in (a ring's at most its smaller half-axis in).
    constexpr float kInside = 3;  // pixels: past the smoothed edge, whatever the edge's slope
    const float blur = std::max(q.shape[3], 0.0f);
    const float outline = !outlined ? 0.0f : kind == 3 ? std::min(q.shape[2], half) : q.shape[2];
    const float ux = q.axisX[0] / q.size[0], uy = q.axisY[1] / q.size[1];  // the quad's units a shape unit
    auto middle = [&](float ix, float iy) {
        return PixelRect{ClampedWhole<true>((q.origin[0] + ix) * pm.sx + pm.ox), ClampedWhole<true>((q.origin[1] + iy) * pm.sy + pm.oy),
                         ClampedWhole<false>((q.origin[0] + q.axisX[0] - ix) * pm.sx + pm.ox),
                         ClampedWhole<false>((q.origin[1] + q.axisY[1] - iy) * pm.sy + pm.oy)};
    };
    if (round) {
        // The ellipse's distance is (|p / h| - 1) times its smaller half-axis: a rectangle of the
        // half-axes times k, with k below 1 / sqrt(2), lies that far inside at its corners.
        const float inside = std::max(kInside / (pm.sx * ux), kInside / (pm.sy * uy)) + blur + outline;
        const float k = (1 - inside / half) / std::sqrt(2.0f);
        if (k <= 0) return false;
        m = middle((1 - k) * 0.5f * q.axisX[0], (1 - k) * 0.5f * q.axisY[1]);
    } else {
        // Past the corners' rounding across one way, a few pixels in from the edge the other
        // way: the wider of the two.
        const float radius = kind == 0 ? 0.0f : kind == 6 ? half : std::clamp(q.shape[1], 0.0f, half);  // shape units
        const float rx = radius * ux, ry = radius * uy;
        const float inx = kInside / pm.sx + (blur + outline) * ux, iny = kInside / pm.sy + (blur + outline) * uy;
        const PixelRect wide = middle(rx + inx, iny), tall = middle(inx, ry + iny);
        m = wide.area() >= tall.area() ? wide : tall;
    }
    if (!NoClip(q.clip)) {
        m = m.Intersect({ClampedWhole<true>(q.clip[0] * clipScale), ClampedWhole<true>(q.clip[1] * clipScale),
                         ClampedWhole<false>(q.clip[2] * clipScale), ClampedWhole<false>(q.clip[3] * clipScale)});
    }
    return m.x1 - m.x0 >= kWorth && m.y1 - m.y0 >= kWorth;
}

// A quad or picture of no alpha (a touch area, an item faded out) changes no pixel: its colour
// and, with a gradient, its second colour are see-through. Not drawn.
bool Invisible(const RenderQueue& q, const RenderQueue::Entry& e) {
    if (e.kind == RenderQueue::Kind::Image) return q.images[e.first].color[3] == 0;
    if (e.kind != RenderQueue::Kind::Quad) return false;
    const QuadInstance& quad = q.quads[e.first];
    return quad.color[3] == 0 && (static_cast<int>(quad.shape2[2] + 0.5f) == 0 || quad.color2[3] == 0);
}

// Where a screen-space quad of one colour is drawn opaque: a box on pixel edges everywhere, any
// other shape in its solid middle (see SolidMiddle; not an outline's hole).
bool CoverOf(const QuadInstance& q, const PixelMap& pm, float pixelWorld, PixelRect& m) {
    return CoverOf(q, pm, pixelWorld, m, [&](PixelRect& r, bool* hole) { return SolidMiddle(q, pm, r, false, hole, 1.0f / pixelWorld); });
}

// The topmost cover of pass `p` from quad `lowest` up (and within the quads [from, to)) that
// holds every pixel of `r`, or none.
const Pass::Cover* CoverOver(const Pass& p, const PixelRect& r, size_t lowest, size_t from, size_t to) {
    const size_t floor = std::max(lowest, from);
    for (size_t k = p.covers.size(); k-- > 0;) {
        const Pass::Cover& c = p.covers[k];
        if (c.quad < floor) break;
        if (c.quad < to && c.m.Contains(r)) return &c;
    }
    return nullptr;
}

// Lays the sorted entries out so each run is contiguous: consecutive quads with one texture
// and one shader build make one call, consecutive triangle entries one call. `middles`: big
// opaque shapes that hide shapes below them get solid middles (see SolidMiddle), which cut those.
void Batch(const RenderQueue& q, Pass& p, bool middles) {
    const bool screen = p.header.clear < 0;
    PixelMap pm;
    const bool mapped = middles && pm.Of(p.header);
    // Clipped shapes (in a scrolled view) have middles on the screen-space list, whose clip
    // rectangles are in its units.
    const float clipScale = screen && p.header.pixelWorld > 0 ? 1.0f / p.header.pixelWorld : 0.0f;
    auto addQuad = [&](const QuadInstance& quad, Texture* tex, int program, uint32_t from) {
        if (screen) g_batchFrom.push_back(from);
        if (p.runs.empty() || p.runs.back().mesh || p.runs.back().tex != tex || p.runs.back().program != program)
            p.runs.push_back({false, tex, tex ? tex->id() : 0, tex ? tex->revision() * 2 + (tex->filter == TextureFilter::Nearest) : 0,
                              p.quads.size(), 0, program});
        p.quads.push_back(quad);
        if (screen) p.quadTex.push_back({p.runs.back().texId, p.runs.back().texRevision});
        p.runs.back().count++;
    };
    // Each shape's solid middle (not hiding, see SolidMiddle), worked out once for the occluders,
    // its cover and its own middle, which all ask for it.
    QuadFacts::Middle* kept = mapped ? g_quadFacts.Middles(q, pm, clipScale) : nullptr;
    static std::vector<QuadFacts::Middle> own;
    if (mapped && !kept) {
        own.assign(q.quads.size(), {});
        kept = own.data();
    }
    auto middleOf = [&](size_t index) -> const QuadFacts::Middle& {
        const uint32_t quad = q.entries[index].first;
        QuadFacts::Middle& k = kept[quad];
        if (!k.known) {
            k.ok = SolidMiddle(q.quads[quad], pm, k.m, false, &k.hole, clipScale);
            k.known = true;
        }
        return k;
    };
    // Whether a shape whose middle is solid hides what lies below that middle (see SolidMiddle).
    auto hidesBelow = [](const QuadInstance& s) {
        const int kind = static_cast<int>(s.shape[0] + 0.5f);
        return !(s.color[3] != 255 || s.shape[3] > 0 || kind == 3 || s.shape[2] > 0 || kind == 2);
    };
    // Opaque middles hide the shapes below them that lie inside them or mostly inside them: those
    // are cut by them and get no middle of their own. The biggest few middles serve, from the top
    // of the pass down, each unless it is itself mostly hidden by one above it.
    struct Occluder {
        size_t entry;
        PixelRect m;
        size_t quad = SIZE_MAX;  // its solid quad, once laid out
        bool hides = false;      // a shape below is cut by it
    };
    constexpr size_t kOccluders = 4;
    static std::vector<Occluder> occluders;
    occluders.clear();
    auto mostlyIn = [](const PixelRect& b, const PixelRect& m) {
        const int64_t in = b.Intersect(m).area();
        return b.area() > 0 && (in == b.area() || (b.area() >= 64 * 64 && in * 2 >= b.area()));
    };
    if (mapped && !g_oneQuadShader) {
        for (size_t i = 0; i < q.entries.size(); ++i) {
            const auto& e = q.entries[i];
            PixelRect m;
            if (e.kind != RenderQueue::Kind::Quad || e.texture || !hidesBelow(q.quads[e.first])) continue;
            const QuadFacts::Middle& mid = middleOf(i);
            if (!mid.ok) continue;
            m = mid.m;
            occluders.push_back({i, m});
            std::sort(occluders.begin(), occluders.end(), [](const Occluder& a, const Occluder& b) { return a.m.area() > b.m.area(); });
            if (occluders.size() > kOccluders) occluders.pop_back();
        }
        std::sort(occluders.begin(), occluders.end(), [](const Occluder& a, const Occluder& b) { return a.entry > b.entry; });
        for (size_t k = 0; k < occluders.size();) {
            const PixelRect b = g_quadFacts.Pixels(q, q.entries[occluders[k].entry].first, pm);
            bool hidden = false;
            for (size_t j = 0; j < k; ++j) hidden = hidden || mostlyIn(b, occluders[j].m);
            if (hidden) occluders.erase(occluders.begin() + static_cast<std::ptrdiff_t>(k));
            else ++k;
        }
    }
    // The occluder among the first `above` (those above the entry: the list runs from the top
    // down) that hides quad pixels `b` (the one holding most of them), if any (index in
    // `occluders`).
    auto hiddenBy = [&](size_t above, const PixelRect& b) {
        const int64_t area = b.area();
        size_t best = SIZE_MAX;
        int64_t most = 0;
        if (area <= 0) return best;
        for (size_t k = 0; k < above; ++k) {
            const PixelRect& m = occluders[k].m;
            if (!(b.x0 < m.x1 && m.x0 < b.x1 && b.y0 < m.y1 && m.y0 < b.y1)) continue;  // none of it inside
            const int64_t in = b.Intersect(m).area();
            if (in != area && (area < 64 * 64 || in * 2 < area)) continue;
            if (best == SIZE_MAX || in > most) best = k, most = in;
        }
        return best;
    };
    // Walking down the list of occluders as the entries go up: `above` of them lie above the
    // entry, and the next one is the entry's own when their places meet.
    size_t above = occluders.size();
    PixelRect* const heldPixels = g_quadFacts.HeldPixels(q, pm);
    auto pixelsOf = [&](uint32_t quad) {
        if (!heldPixels) return QuadPixels(q.quads[quad], pm);
        PixelRect& r = heldPixels[quad];
        if (r == Pass::kPixelsUnknown) r = QuadPixels(q.quads[quad], pm);
        return r;
    };
    static std::vector<size_t> pending;  // cuts whose `by` names an occluder until its quad is laid out
    pending.clear();
    for (size_t index = 0; index < q.entries.size(); ++index) {
        const auto& e = q.entries[index];
        if (e.mesh()) {
            if (p.runs.empty() || !p.runs.back().mesh) p.runs.push_back({true, nullptr, 0, 0, p.tris.size(), 0, 0});
            p.tris.insert(p.tris.end(), q.triangles.begin() + e.first, q.triangles.begin() + e.first + e.count);
            p.runs.back().count += e.count;
            continue;
        }
        while (above > 0 && occluders[above - 1].entry <= index) --above;
        if (Invisible(q, e)) continue;
        // A picture without clip is the plain build's, unless every quad takes the one shader.
        const bool image = e.kind == RenderQueue::Kind::Image;
        auto solidMiddle = [&](PixelRect& m, bool* hole) {
            const QuadFacts::Middle& mid = middleOf(index);
            if (mid.ok) m = mid.m;
            if (hole && mid.ok) *hole = mid.hole;
            return mid.ok;
        };
        // Whether the quad is a box on pixel edges, worked out once for its cover and its build.
        int alignedBox = -1;
        auto aligned = [&] {
            if (alignedBox < 0) alignedBox = PixelAlignedBox(q.quads[e.first], p.header.pixelWorld) ? 1 : 0;
            return alignedBox == 1;
        };
        // What an opaque shape hides below it from its first quad on (its solid middle's, if any).
        if (screen && mapped && !g_oneQuadShader && !image && e.kind == RenderQueue::Kind::Quad && !e.texture) {
            PixelRect cover;
            const bool covers = CoverOf(q.quads[e.first], pm, p.header.pixelWorld, cover, solidMiddle, aligned);
            if (covers) p.covers.push_back({p.quads.size(), cover});
            if (e.first < g_batchCovers.size()) g_batchCovers[e.first] = covers ? cover : PixelRect{};
        }
        int program = g_quadFacts.Program(q, e);
        if (screen && !image && !g_oneQuadShader && !IsImageProgram(program) && aligned()) {
            const QuadInstance& b = q.quads[e.first];
            program = !NoClip(b.clip) || b.flags[1] > 0.5f ? 0 : kSolidProgram;
        }
        if (!occluders.empty() && !image && !IsImageProgram(program) && e.kind == RenderQueue::Kind::Quad) {
            const PixelRect b = pixelsOf(e.first);
            if (const size_t k = hiddenBy(above, b); k != SIZE_MAX) {
                const PixelRect& m = occluders[k].m;
                pending.push_back(p.cuts.size());
                occluders[k].hides = true;
                p.cuts.push_back({p.quads.size(), k, m.x0, m.y0, m.x1, m.y1, b.Intersect(m).area() == b.area()});
                addQuad(q.quads[e.first], e.texture, program, e.first);
                continue;
            }
        }
        // A middle of its own for an occluder that hides something, and for any shape whose
        // middle is big: the shape build costs a software rasteriser about twice as much a pixel
        // as the solid one, which pays for the four more calls of the shape drawn around it.
        Occluder* const occluder = above < occluders.size() && occluders[above].entry == index ? &occluders[above] : nullptr;
        PixelRect own;
        bool hole = false;
        constexpr int64_t kOwnMiddle = 128 * 128;  // pixels
        const bool hiding = occluder && occluder->hides;
        const bool ownMiddle = !hiding && !image && !IsImageProgram(program) && mapped && !g_oneQuadShader &&
                               e.kind == RenderQueue::Kind::Quad && !e.texture && solidMiddle(own, &hole) &&
                               own.area() >= kOwnMiddle;
        if (ownMiddle && hole) {  // nothing to draw inside: the shape around it only
            p.cuts.push_back({p.quads.size(), p.quads.size(), own.x0, own.y0, own.x1, own.y1, false});
            addQuad(q.quads[e.first], nullptr, program, e.first);
            continue;
        }
        if (!image && !IsImageProgram(program) && (hiding || ownMiddle)) {
            const PixelRect& m = hiding ? occluder->m : own;
            const QuadInstance& shape = q.quads[e.first];
            QuadInstance mid = shape;
            const float x0 = (static_cast<float>(m.x0) - pm.ox) / pm.sx, x1 = (static_cast<float>(m.x1) - pm.ox) / pm.sx;
            const float y0 = (static_cast<float>(m.y0) - pm.oy) / pm.sy, y1 = (static_cast<float>(m.y1) - pm.oy) / pm.sy;
            mid.origin[0] = x0, mid.origin[1] = y0;
            mid.axisX[0] = x1 - x0, mid.axisY[1] = y1 - y0;
            mid.size[0] = x1 - x0, mid.size[1] = y1 - y0;
            mid.shape[0] = 0;
            addQuad(mid, nullptr, kSolidProgram, UINT32_MAX);
            const size_t by = p.quads.size() - 1;
            if (occluder) occluder->quad = by;
            p.cuts.push_back({p.quads.size(), by, m.x0, m.y0, m.x1, m.y1, false});
            addQuad(shape, nullptr, program, e.first);
            continue;
        }
        const bool prebuilt = Prebuilt(p, program);
        if (p.runs.empty() || p.runs.back().mesh || p.runs.back().tex != e.texture || p.runs.back().program != program)
            p.runs.push_back({false, e.texture, e.texture ? e.texture->id() : 0,
                              e.texture ? e.texture->revision() * 2 + (e.texture->filter == TextureFilter::Nearest) : 0,
                              prebuilt ? p.images.size() / 4 : p.quads.size(), 0, program});
        if (prebuilt && image) AppendImageCorners(p.images, q.images[e.first]);
        else if (prebuilt) AppendImageCorners(p.images, q.quads[e.first]);
        else if (e.kind == RenderQueue::Kind::Quad) p.quads.push_back(q.quads[e.first]);
        else p.quads.push_back(q.QuadOf(e));
        if (screen && !prebuilt) g_batchFrom.push_back(e.kind == RenderQueue::Kind::Quad ? e.first : UINT32_MAX);
        if (screen) p.quadTex.push_back({p.runs.back().texId, p.runs.back().texRevision});
        p.runs.back().count++;
        if (!prebuilt && program == kSolidProgram && occluder)  // a box on pixel edges: solid whole
            occluder->quad = p.quads.size() - 1;
    }
    // The shapes cut by an occluder name its quad now (none when it was not laid out solid).
    for (size_t c : pending) p.cuts[c].by = occluders[p.cuts[c].by].quad;
}

void SetLight(Pass::Header& h) {
    if (Light* light = Light::main()) {
        Vec3 d = light->direction();
        Color c = light->color;
        float v[10] = {1, d.x, d.y, d.z, c.r * light->intensity, c.g * light->intensity, c.b * light->intensity,
                       Light::ambient.r, Light::ambient.g, Light::ambient.b};
        std::memcpy(h.light, v, sizeof v);
    }
}

// Whether a box in local space, carried to clip space by `clip`, lies wholly outside the view,
// with a margin of a few hundredths of it for shapes' smoothed edges.
static bool OutsideView(const Mat4& clip, const Bounds& box) {
    constexpr float kLimit = 1.02f;
    const bool affine = clip[0][3] == 0 && clip[1][3] == 0 && clip[2][3] == 0 && clip[3][3] == 1;
    if (affine) {  // orthographic: the box's centre and reach along each clip axis
        const Vec4 c = clip * Vec4(box.center, 1);
        for (int axis = 0; axis < 3; ++axis) {
            float reach = 0;
            for (int k = 0; k < 3; ++k) reach += std::fabs(clip[k][axis]) * box.extents[k];
            if (std::fabs(c[axis]) - reach > kLimit) return true;
        }
        return false;
    }
    // Perspective: outside when every corner lies beyond one of the clip planes.
    int beyond[6] = {};
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner = box.center + box.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vec4 p = clip * Vec4(corner, 1);
        for (int axis = 0; axis < 3; ++axis) {
            beyond[axis * 2] += p[axis] > kLimit * p.w;
            beyond[axis * 2 + 1] += p[axis] < -kLimit * p.w;
        }
    }
    for (int plane : beyond)
        if (plane == 8) return true;
    return false;
}

// The clip-space matrices of renderers' objects as drawn. Consecutive renderers on children of
// one object (a piece drawn in layers: shadow, body, shine) share the walk up from that object.
class ClipMatrices {
public:
    explicit ClipMatrices(const Mat4& vp) : vp_(vp) {}
    Mat4 Of(const Transform& t) {
        const Transform* p = t.parent();
        if (!known_ || p != parent_) {
            known_ = true;
            parent_ = p;
            parentWorld_ = p ? p->localToWorldMatrix() : Mat4(1);
            const Mat4* shift = p ? p->drawnShift() : nullptr;
            parentClip_ = vp_ * (shift ? *shift * parentWorld_ : parentWorld_);
        }
        if (const Mat4* own = t.ownDrawnShift()) return vp_ * *own * parentWorld_ * t.LocalMatrix();
        return parentClip_ * t.LocalMatrix();
    }

private:
    Mat4 vp_, parentWorld_{1}, parentClip_{1};
    const Transform* parent_ = nullptr;
    bool known_ = false;
};

// An opaque shape of one colour whose solid middle holds the camera's whole view (a playing field
// under a camera inside it) hides everything drawn before it, and gives every pixel of the view
// its colour, as a clear to that colour does: the clear takes its colour, and the shape and all
// below it are left out. A clear costs a software rasteriser a fraction of a drawn pass.
void FoldIntoClear(RenderQueue& q, Pass::Header& h) {
    PixelMap pm;
    if (h.clear != static_cast<int>(ClearFlags::SolidColor) || g_oneQuadShader || !q.opaqueTriangles.empty() || !pm.Of(h)) return;
    const PixelRect view{h.x, h.y, h.x + h.w, h.y + h.h};
    for (size_t i = q.entries.size(); i-- > 0;) {
        const RenderQueue::Entry& e = q.entries[i];
        PixelRect m;
        if (e.kind != RenderQueue::Kind::Quad || e.texture || !SolidMiddle(q.quads[e.first], pm, m, true) || !m.Contains(view)) continue;
        const uint8_t* c = q.quads[e.first].color;
        for (int k = 0; k < 3; ++k) h.bg[k] = static_cast<float>(c[k]) / 255.0f;
        q.entries.erase(q.entries.begin(), q.entries.begin() + static_cast<std::ptrdiff_t>(i + 1));
        return;
    }
}

void BuildCamera(Camera& cam, Frame& f, bool hidden) {
    State& s = S();
    Rect pr = cam.pixelRect();
    float k = static_cast<float>(f.fbW) / Screen::width();
    Pass::Header h;
    h.x = static_cast<GLint>(pr.x * k + 0.5f), h.y = static_cast<GLint>(pr.y * k + 0.5f);
    h.w = static_cast<GLsizei>(pr.w * k + 0.5f), h.h = static_cast<GLsizei>(pr.h * k + 0.5f);
    if (h.w <= 0 || h.h <= 0) return;
    h.clear = static_cast<int>(cam.clearFlags);
    h.bg[0] = cam.backgroundColor.r, h.bg[1] = cam.backgroundColor.g, h.bg[2] = cam.backgroundColor.b;
    Mat4 vp = cam.drawnViewProjection();
    std::memcpy(h.vp, &vp[0][0], sizeof h.vp);
    if (cam.orthographic) h.pixelWorld = 2 * cam.orthographicSize / static_cast<float>(h.h);

    Transform* t = cam.transform();
    RenderQueue& q = s.queue;
    q.Begin(cam.drawnPosition(), glm::normalize(t->forward()), cam.orthographic);
    const std::vector<Renderer*>& all = Renderer::All();
    ClipMatrices clip(vp);
    for (size_t i = 0; !hidden && i < all.size(); ++i) {
        // A long list is mostly left out, each renderer read only for its test: fetch ahead what
        // the test reads, the renderer some places on, then its object, then its transform.
        if (i + 12 < all.size()) __builtin_prefetch(all[i + 12]);
        if (i + 6 < all.size()) __builtin_prefetch(all[i + 6]->gameObject());
        if (i + 3 < all.size()) __builtin_prefetch(all[i + 3]->transform());
        Renderer* r = all[i];
        if (!r->isActiveAndEnabled()) continue;
        int layer = r->gameObject()->layer;
        if (layer < 0 || layer > 31 || !(cam.cullingMask & (1u << layer))) continue;
        // What lies wholly outside the view costs this test and no more.
        if (Bounds box; r->DrawnExtent(box) && OutsideView(clip.Of(*r->transform()), box)) continue;
        r->Collect(q, cam);
    }
    q.Sort();
    FoldIntoClear(q, h);
    PixelMap pm;
    if (pm.Of(h)) g_quadFacts.Begin(q, pm);
    if (g_regroup && pm.Of(h)) Regroup(q, pm);
    Pass& p = f.Next();
    p.header = h;
    if (!q.triangles.empty() || !q.opaqueTriangles.empty()) SetLight(p.header);
    p.opaque.assign(q.opaqueTriangles.begin(), q.opaqueTriangles.end());
    // Opaque meshes in front could hide a cut shape but not the quad cutting it (depth).
    Batch(q, p, p.opaque.empty());
    g_quadFacts.End();
}

// A screen-space command as the quad shader reads it, written into `inst`.
void ScreenInstance(const Draw2D::Item& it, QuadInstance& inst) {
    const Quad2D& c = it.quad;
    SetQuadStyle(inst, c.color, c.style, c.rect.w, c.rect.h);
    Vec2 pivot(c.rect.x + c.pivot.x * c.rect.w, c.rect.y + c.pivot.y * c.rect.h);
    if (c.rotation == 0) {
        SetShiftedQuadCorners(inst, pivot.x, pivot.y, -c.pivot.x * c.rect.w, -c.pivot.y * c.rect.h, c.rect.w, c.rect.h);
    } else {
        const Mat4 m = glm::rotate(glm::translate(Mat4(1), Vec3(pivot, 0)), c.rotation * kDeg2Rad, Vec3(0, 0, 1));
        SetQuadCorners(inst, m, -c.pivot.x * c.rect.w, -c.pivot.y * c.rect.h, c.rect.w, c.rect.h);
    }
    if (c.texture) {
        inst.flags[0] = 1;
        inst.uv[0] = c.uv.x;
        inst.uv[1] = c.uv.y;
        inst.uv[2] = c.uv.z;
        inst.uv[3] = c.uv.w;
    }
    if (it.clipped) {
        inst.clip[0] = it.clip.x;
        inst.clip[1] = it.clip.y;
        inst.clip[2] = it.clip.xMax();
        inst.clip[3] = it.clip.yMax();
    }
}

void BuildScreenList(Frame& f) {
    State& s = S();
    const auto& items = Draw2D::Get().Collect();
    if (items.empty()) return;
    RenderQueue& q = s.screenQueues[s.screenQueue];
    const RenderQueue& last = s.screenQueues[1 - s.screenQueue];
    s.screenQueue = 1 - s.screenQueue;
    q.Begin(Vec3(0), Vec3(0, 0, 1), true);
    for (const auto& it : items) ScreenInstance(it, q.AddScreenQuad(it.quad.texture.get()));
    Pass& p = f.Next();
    p.header.w = f.fbW;
    p.header.h = f.fbH;
    p.header.clear = -1;
    p.header.pixelWorld = static_cast<float>(Screen::width()) / static_cast<float>(f.fbW);
    Mat4 vp = glm::ortho(0.0f, static_cast<float>(Screen::width()), 0.0f, static_cast<float>(Screen::height()), -1.0f, 1.0f);
    std::memcpy(p.header.vp, &vp[0][0], sizeof p.header.vp);
    static std::vector<uint32_t> listedFrom;  // the queue's quad each listed command is
    listedFrom.clear();
    for (const RenderQueue::Entry& e : q.entries) {
        if (Invisible(q, e)) continue;
        const Texture* tex = e.texture;
        p.listed.push_back(q.quads[e.first]);
        p.listedTex.push_back({tex ? tex->id() : 0, tex ? tex->revision() * 2 + (tex->filter == TextureFilter::Nearest) : 0});
        listedFrom.push_back(e.first);
    }
    PixelMap pm;
    const bool mapped = pm.Of(p.header);
    if (mapped) g_quadFacts.BeginCarried(q, last, pm, p.header.pixelWorld > 0 ? 1.0f / p.header.pixelWorld : 0.0f);
    else g_quadFacts.DropCarried();
    if (g_regroup && mapped) RegroupScreenList(q, pm);
    g_batchFrom.clear();
    g_batchCovers.assign(q.quads.size(), Pass::kPixelsUnknown);
    Batch(q, p, true);
    if (p.header.pixelWorld > 0) {
        p.pixelsScale = 1.0f / p.header.pixelWorld;
        p.pixelsFrame = {0, 0, f.fbW, f.fbH};
        p.quadPixels.assign(p.quads.size(), Pass::kPixelsUnknown);
        p.listedPixels.assign(p.listed.size(), Pass::kPixelsUnknown);
        // The planning's pixels are the batching's where the two map alike (one pixel a unit of
        // the list at the frame's scale): those already worked out are taken over.
        const PixelMap planning{p.pixelsScale, 0, p.pixelsScale, 0};
        if (mapped && std::memcmp(&planning, &pm, sizeof pm) == 0) {
            // Each queue quad's, cut to the frame, once.
            static std::vector<PixelRect> known;
            known.resize(q.quads.size());
            if (const PixelRect* held = g_quadFacts.HeldPixels(q, pm)) {  // the facts of this queue: looked up directly
                const PixelRect frame = p.pixelsFrame;
                for (size_t k = 0; k < known.size(); ++k)
                    known[k] = held[k] == Pass::kPixelsUnknown ? Pass::kPixelsUnknown : held[k].Intersect(frame);
            } else {
                for (size_t k = 0; k < known.size(); ++k) {
                    const PixelRect* r = g_quadFacts.Known(k, pm);
                    known[k] = r ? r->Intersect(p.pixelsFrame) : Pass::kPixelsUnknown;
                }
            }
            p.listedCovers.resize(listedFrom.size());
            for (size_t k = 0; k < listedFrom.size(); ++k) {
                p.listedPixels[k] = known[listedFrom[k]];
                p.listedCovers[k] = g_batchCovers[listedFrom[k]];
            }
            if (g_batchFrom.size() == p.quads.size())
                for (size_t k = 0; k < g_batchFrom.size(); ++k)
                    if (g_batchFrom[k] != UINT32_MAX) p.quadPixels[k] = known[g_batchFrom[k]];
        }
    }
    g_quadFacts.EndCarried();
}

// Whether the screen-space list's pass `p` draws every pixel of its frame opaque.
bool HidesFrame(const Pass& p) {
    const PixelRect frame{0, 0, p.header.w, p.header.h};
    if (frame.empty()) return false;
    for (const Pass::Cover& c : p.covers)
        if (c.m.Contains(frame)) return true;
    return false;
}

// Builds the frame's passes (the cameras', then the screen-space list) into `f`.
void BuildFrame(Frame& f, int fw, int fh) {
    State& s = S();
    f.count = 0;
    f.fbW = fw;
    f.fbH = fh;
    f.multisample = false;
    std::vector<Camera*>& cams = s.cameras;
    cams.clear();
    for (Camera* c : Camera::All())
        if (c->isActiveAndEnabled()) {
            cams.push_back(c);
            f.multisample = f.multisample || !c->orthographic;
        }
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // The screen-space list first: where its opaque covers hide the whole frame (a full-screen
    // panel over a game, as a shop or a menu lays), no camera pixel can show, and the cameras'
    // passes are built without their renderers. Their pictures come again, whole, in the frame
    // the panel goes. The list's pass then moves behind the cameras', where it draws.
    BuildScreenList(f);
    const bool listed = f.count == 1;
    const bool hidden = listed && HidesFrame(f.passes[0]);
    s.building.camerasHidden = hidden && !cams.empty();
    for (Camera* c : cams) BuildCamera(*c, f, hidden);
    if (listed && f.count > 1) std::rotate(f.passes.begin(), f.passes.begin() + 1, f.passes.begin() + static_cast<std::ptrdiff_t>(f.count));
}

}  // namespace engine::render::gfx
