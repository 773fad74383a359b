/*
 * Collects what one view draws and puts it in drawing order. Begin comes first: it empties the
 * lists and sets the camera that DepthOf measures from. Each Add method for sorted items appends
 * the data to its own list and an Entry with the sort keys and the index of that data. Sort moves
 * only the entries, so the indices stay valid and the larger vertex and quad data stays put.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/render/Renderer.h"

namespace engine::render {

namespace {

// The axes are whole edges with the matrix's scale and turn in them, so the other corners are the
// origin plus one or both.
void SetCorners(float origin[3], float axisX[3], float axisY[3], const Mat4& m, float x, float y, float w, float h) {
    Vec3 o = Vec3(m * Vec4(x, y, 0, 1));
    Vec3 ax = Vec3(m[0]) * w;
    Vec3 ay = Vec3(m[1]) * h;
    std::memcpy(origin, &o[0], 3 * sizeof(float));
    std::memcpy(axisX, &ax[0], 3 * sizeof(float));
    std::memcpy(axisY, &ay[0], 3 * sizeof(float));
}

// The bits of a float as an unsigned integer that sorts as the floats do; -0 and +0 alike.
uint32_t OrderedBits(float f) {
    // Negative zero equals zero, so this turns it into positive zero.
    if (f == 0) f = 0;
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    // Flipping all bits of a negative reverses its order, and the set top bit puts positives
    // above: -1 becomes 0x407fffff and 1 becomes 0xbf800000.
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

bool FitsInt16(int v) { return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max(); }

}  // namespace

void SetQuadCorners(QuadInstance& q, const Mat4& m, float x, float y, float w, float h) {
    SetCorners(q.origin, q.axisX, q.axisY, m, x, y, w, h);
}

void SetQuadCorners(ImageQuad& q, const Mat4& m, float x, float y, float w, float h) {
    SetCorners(q.origin, q.axisX, q.axisY, m, x, y, w, h);
}

void RenderQueue::Begin(const Vec3& cameraPos, const Vec3& cameraForward, bool orthographic) {
    room_.Note(quads, images, triangles, opaqueTriangles, entries, keys_, keysTmp_, sorted_);
    quads.clear();
    images.clear();
    triangles.clear();
    opaqueTriangles.clear();
    entries.clear();
    camPos_ = cameraPos;
    camFwd_ = cameraForward;
    ortho_ = orthographic;
    sub_ = 0;
}

float RenderQueue::DepthOf(const Vec3& p) const {
    // Orthographic depth runs along the view direction and is negative behind the camera;
    // perspective depth is the straight distance.
    return ortho_ ? glm::dot(p - camPos_, camFwd_) : glm::length(p - camPos_);
}

void RenderQueue::AddQuad(const Renderer& r, const QuadInstance& q, Texture* texture, const Vec3& at) {
    // The renderer's number sits above 20 bits of a counter shared by the whole queue: renderer 3
    // with counter 5 gives 3145733. The index is the list's size before the push below, so the two
    // must stay in this order.
    entries.push_back({r.renderQueue(), r.sortingLayer, r.sortingOrder, DepthOf(at), (r.seq_ << 20) + (sub_++ & 0xfffff), Kind::Quad, texture,
                       static_cast<uint32_t>(quads.size()), 1});
    quads.push_back(q);
}

void RenderQueue::AddImage(const Renderer& r, const ImageQuad& q, Texture* texture, const Vec3& at) {
    entries.push_back({r.renderQueue(), r.sortingLayer, r.sortingOrder, DepthOf(at), (r.seq_ << 20) + (sub_++ & 0xfffff), Kind::Image, texture,
                       static_cast<uint32_t>(images.size()), 1});
    images.push_back(q);
}

// Widens a small picture into a full quad. SetQuadStyle must run first, because it also writes the
// colours, uv and flags that are replaced after it. The packed colour bytes are copied over
// unchanged.
QuadInstance RenderQueue::QuadOf(const Entry& e) const {
    if (e.kind != Kind::Image) return quads[e.first];
    const ImageQuad& m = images[e.first];
    QuadInstance q;
    ShapeStyle style;
    style.grey = m.grey != 0;
    SetQuadStyle(q, Color::White(), style, m.size[0], m.size[1]);
    std::memcpy(q.color, m.color, sizeof q.color);
    std::memcpy(q.color2, m.color, sizeof q.color2);
    std::memcpy(q.origin, m.origin, sizeof q.origin);
    std::memcpy(q.axisX, m.axisX, sizeof q.axisX);
    std::memcpy(q.axisY, m.axisY, sizeof q.axisY);
    std::memcpy(q.uv, m.uv, sizeof q.uv);
    q.flags[0] = 1;
    return q;
}

void RenderQueue::AddTriangles(const Renderer& r, const MeshVertex* v, size_t count, bool opaque, const Vec3& at) {
    // Opaque triangles get no entry, so the renderer's sort keys and the depth point play no part
    // for them.
    if (opaque) {
        opaqueTriangles.insert(opaqueTriangles.end(), v, v + count);
        return;
    }
    entries.push_back({r.renderQueue(), r.sortingLayer, r.sortingOrder, DepthOf(at), (r.seq_ << 20) + (sub_++ & 0xfffff), Kind::Mesh, nullptr,
                       static_cast<uint32_t>(triangles.size()), static_cast<uint32_t>(count)});
    triangles.insert(triangles.end(), v, v + count);
}

void RenderQueue::Sort() {
    const size_t n = entries.size();
    if (n < 2) return;
    // The keys packed into integers and sorted by radix, which is stable: entries submitted in
    // sequence order (the cameras collect renderers in creation order) keep it among equal keys.
    // Other submission orders, queues or layers beyond 16 bits and undefined depths take the
    // comparison sort.
    bool packed = true;
    keys_.resize(n);
    for (size_t i = 0; i < n && packed; ++i) {
        const Entry& e = entries[i];
        // A depth that is not a number differs from itself and fails here. The first entry that
        // does not fit ends the loop.
        packed = FitsInt16(e.queue) && FitsInt16(e.layer) && e.depth == e.depth && (i == 0 || entries[i - 1].seq <= e.seq);
        // Flipping the sign bit makes signed values sort as unsigned: layer -1 becomes 0x7fff,
        // below layer 0 at 0x8000.
        const uint64_t high = uint64_t(uint16_t(e.queue) ^ 0x8000u) << 48 | uint64_t(uint16_t(e.layer) ^ 0x8000u) << 32 |
                              (uint32_t(e.order) ^ 0x80000000u);
        // Inverted, so that the farthest sorts first.
        keys_[i] = {high, ~OrderedBits(e.depth), static_cast<uint32_t>(i)};
    }
    if (packed) {
        // Least significant byte first: the depth's four, then the high key's eight. A byte every
        // key shares changes nothing and is skipped.
        constexpr int kDigits = 12;
        auto digit = [](const Key& k, int d) {
            return static_cast<uint32_t>(d < 4 ? (k.depth >> (8 * d)) & 0xff : (k.high >> (8 * (d - 4))) & 0xff);
        };
        // A bit set in some key but not in all ends up different in the two masks.
        uint64_t highAny = 0, highAll = ~uint64_t(0);
        uint32_t depthAny = 0, depthAll = ~0u;
        for (const Key& k : keys_) {
            highAny |= k.high, highAll &= k.high;
            depthAny |= k.depth, depthAll &= k.depth;
        }
        const Key differ{highAny ^ highAll, depthAny ^ depthAll, 0};  // the bits that differ somewhere
        keysTmp_.resize(n);
        for (int d = 0; d < kDigits; ++d) {
            if (digit(differ, d) == 0) continue;
            uint32_t c[256] = {};
            for (const Key& k : keys_) c[digit(k, d)]++;
            uint32_t sum = 0;
            // Turns counts into start positions: counts 2, 0, 3 become 0, 2, 2.
            for (int v = 0; v < 256; ++v) {
                const uint32_t t = c[v];
                c[v] = sum;
                sum += t;
            }
            // Going through the keys in their present order keeps equal digits in order, which the
            // later passes rely on.
            for (const Key& k : keys_) keysTmp_[c[digit(k, d)]++] = k;
            keys_.swap(keysTmp_);
        }
        sorted_.resize(n);
        // Entries are copied once, after all passes; until then only the small keys move.
        for (size_t i = 0; i < n; ++i) sorted_[i] = entries[keys_[i].index];
        entries.swap(sorted_);
        return;
    }
    // The same order as the packed keys, but with seq compared outright, since submission order
    // may not follow it here.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.seq < b.seq;
    });
}

}  // namespace engine::render
