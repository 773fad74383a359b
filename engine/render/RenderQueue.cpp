#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/render/Renderer.h"

namespace engine::render {

namespace {
// A channel in 0..1 to a byte, rounded. Clamped by the forms the processor's minimum and maximum
// take, without branches; the same bytes as clamping first (a channel that is not a number
// gives 0 either way).
uint8_t ChannelByte(float v) {
    v = v > 0 ? v : 0;
    v = v < 1 ? v : 1;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}
}  // namespace

void PackColor(uint8_t out[4], const Color& c) {
    out[0] = ChannelByte(c.r);
    out[1] = ChannelByte(c.g);
    out[2] = ChannelByte(c.b);
    out[3] = ChannelByte(c.a);
}

void SetQuadStyle(QuadInstance& q, const Color& color, const ShapeStyle& s, float w, float h) {
    PackColor(q.color, color);
    if (s.gradient == Gradient::None) std::memcpy(q.color2, q.color, sizeof q.color2);
    else PackColor(q.color2, s.color2 * Color(1, 1, 1, color.a));
    q.size[0] = w;
    q.size[1] = h;
    q.shape[0] = static_cast<float>(s.kind);
    q.shape[1] = s.cornerRadius;
    q.shape[2] = s.thickness;
    q.shape[3] = s.softness;
    q.shape2[0] = static_cast<float>(std::max(3, s.sides));
    q.shape2[1] = s.innerRatio;
    q.shape2[2] = static_cast<float>(s.gradient);
    q.shape2[3] = s.gradientAngle * kDeg2Rad;
    q.fill[0] = static_cast<float>(s.fillMethod);
    q.fill[1] = Clamp01(s.fillAmount);
    q.fill[2] = static_cast<float>(s.fillOrigin);
    q.fill[3] = s.fillClockwise ? 1.0f : 0.0f;
    q.clip[0] = q.clip[1] = -1e9f;
    q.clip[2] = q.clip[3] = 1e9f;
    q.uv[0] = 0;
    q.uv[1] = 0;
    q.uv[2] = 1;
    q.uv[3] = 1;
    q.flags[0] = 0;
    q.flags[1] = s.grey ? 1.0f : 0.0f;
}

namespace {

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
    if (f == 0) f = 0;
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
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

void SetShiftedQuadCorners(QuadInstance& q, float px, float py, float x, float y, float w, float h) {
    // Each product and sum of the matrix's own arithmetic, in its order, written out: the ones and
    // zeros of a shift fold away only where that gives the same bits (a product by one), so the
    // corners are bit for bit those of the matrix, at any values.
    constexpr float one = 1, zero = 0;
    const float t0 = ((one * px + zero * py) + zero * zero) + zero;
    const float t1 = ((zero * px + one * py) + zero * zero) + zero;
    const float t2 = ((zero * px + zero * py) + one * zero) + zero;
    q.origin[0] = (one * x + zero * y) + (zero * zero + t0 * one);
    q.origin[1] = (zero * x + one * y) + (zero * zero + t1 * one);
    q.origin[2] = (zero * x + zero * y) + (one * zero + t2 * one);
    q.axisX[0] = one * w;
    q.axisX[1] = zero * w;
    q.axisX[2] = zero * w;
    q.axisY[0] = zero * h;
    q.axisY[1] = one * h;
    q.axisY[2] = zero * h;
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
    return ortho_ ? glm::dot(p - camPos_, camFwd_) : glm::length(p - camPos_);
}

void RenderQueue::AddQuad(const Renderer& r, const QuadInstance& q, Texture* texture, const Vec3& at) {
    entries.push_back({r.renderQueue(), r.sortingLayer, r.sortingOrder, DepthOf(at), (r.seq_ << 20) + (sub_++ & 0xfffff), Kind::Quad, texture,
                       static_cast<uint32_t>(quads.size()), 1});
    quads.push_back(q);
}

void RenderQueue::AddImage(const Renderer& r, const ImageQuad& q, Texture* texture, const Vec3& at) {
    entries.push_back({r.renderQueue(), r.sortingLayer, r.sortingOrder, DepthOf(at), (r.seq_ << 20) + (sub_++ & 0xfffff), Kind::Image, texture,
                       static_cast<uint32_t>(images.size()), 1});
    images.push_back(q);
}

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
        packed = FitsInt16(e.queue) && FitsInt16(e.layer) && e.depth == e.depth && (i == 0 || entries[i - 1].seq <= e.seq);
        const uint64_t high = uint64_t(uint16_t(e.queue) ^ 0x8000u) << 48 | uint64_t(uint16_t(e.layer) ^ 0x8000u) << 32 |
                              (uint32_t(e.order) ^ 0x80000000u);
        keys_[i] = {high, ~OrderedBits(e.depth), static_cast<uint32_t>(i)};
    }
    if (packed) {
        // Least significant byte first: the depth's four, then the high key's eight. A byte every
        // key shares changes nothing and is skipped.
        constexpr int kDigits = 12;
        auto digit = [](const Key& k, int d) {
            return static_cast<uint32_t>(d < 4 ? (k.depth >> (8 * d)) & 0xff : (k.high >> (8 * (d - 4))) & 0xff);
        };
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
            for (int v = 0; v < 256; ++v) {
                const uint32_t t = c[v];
                c[v] = sum;
                sum += t;
            }
            for (const Key& k : keys_) keysTmp_[c[digit(k, d)]++] = k;
            keys_.swap(keysTmp_);
        }
        sorted_.resize(n);
        for (size_t i = 0; i < n; ++i) sorted_[i] = entries[keys_[i].index];
        entries.swap(sorted_);
        return;
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.seq < b.seq;
    });
}

}  // namespace engine::render
