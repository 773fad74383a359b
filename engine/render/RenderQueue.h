#pragma once
// What renderers fill for one camera (or for the screen-space list): textured/procedural quads
// and lit or unlit triangles, each with its sort keys. The renderer sorts, batches and draws.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Shape.h"
#include "engine/render/Texture.h"
#include "engine/render/WorkRoom.h"

namespace engine::render {

class Renderer;

// One quad as the GPU reads it (one instance of a four-corner strip).
struct QuadInstance {
    float origin[3];   // world position of the quad's bottom-left corner
    float axisX[3];    // from the bottom-left to the bottom-right corner
    float axisY[3];    // from the bottom-left to the top-left corner
    float uv[4];       // u0, v0 (top-left), u1, v1 (bottom-right)
    uint8_t color[4];
    uint8_t color2[4];
    float size[2];     // the shape's size in its own units (for the distance field)
    float shape[4];    // kind, corner radius, thickness, softness
    float shape2[4];   // sides, inner ratio, gradient kind, gradient angle (radians)
    float fill[4];     // method, amount, origin, clockwise
    float clip[4];     // x0, y0, x1, y1 in logical screen pixels
    float flags[2];    // textured, grey
};

// A plain picture (a sprite): a textured, tinted quad with no shape, fill or clip. Kept this small
// because a scene holds thousands; the renderer turns each into four compact vertices.
struct ImageQuad {
    float origin[3];   // as in QuadInstance
    float axisX[3];
    float axisY[3];
    float uv[4];
    float size[2];
    uint8_t color[4];
    uint8_t grey;      // desaturated look
};

struct MeshVertex {
    float pos[3];
    float normal[3];   // zero: unlit
    uint8_t color[4];
};

// A channel in 0..1 to a byte, rounded. Clamped by the forms the processor's minimum and maximum
// take, without branches; the same bytes as clamping first (a channel that is not a number
// gives 0 either way).
inline uint8_t ChannelByte(float v) {
    v = v > 0 ? v : 0;
    v = v < 1 ? v : 1;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

inline void PackColor(uint8_t out[4], const Color& c) {
    out[0] = ChannelByte(c.r);
    out[1] = ChannelByte(c.g);
    out[2] = ChannelByte(c.b);
    out[3] = ChannelByte(c.a);
}

// Fills everything but the corners from a colour and a style; corners from a world matrix and a
// local rectangle (x, y = bottom-left, w, h). Inline: the screen-space list fills one for each of
// its commands, and overwrites some of what it writes.
inline void SetQuadStyle(QuadInstance& q, const Color& color, const ShapeStyle& s, float w, float h) {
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
void SetQuadCorners(QuadInstance& q, const Mat4& m, float x, float y, float w, float h);
void SetQuadCorners(ImageQuad& q, const Mat4& m, float x, float y, float w, float h);
// The same for a matrix that only shifts by (px, py) (an unturned screen command), without the
// matrix: the same bits.
inline void SetShiftedQuadCorners(QuadInstance& q, float px, float py, float x, float y, float w, float h) {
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

class RenderQueue {
public:
    enum class Kind : uint8_t { Quad, Image, Mesh };
    struct Entry {
        int queue;          // the material's render queue
        int layer, order;
        float depth;        // distance along the camera's forward; farther draws first
        uint64_t seq;       // renderer creation order, then submission order
        Kind kind;          // which list `first` points into: quads, images or triangles
        Texture* texture;   // quads and images only
        uint32_t first, count;
        bool mesh() const { return kind == Kind::Mesh; }
    };

    void Begin(const Vec3& cameraPos, const Vec3& cameraForward, bool orthographic);
    // Sort keys come from the renderer; depth from `at`.
    void AddQuad(const Renderer& r, const QuadInstance& q, Texture* texture, const Vec3& at);
    void AddImage(const Renderer& r, const ImageQuad& q, Texture* texture, const Vec3& at);
    // Triangles (three vertices each); opaque ones skip sorting and write depth.
    void AddTriangles(const Renderer& r, const MeshVertex* v, size_t count, bool opaque, const Vec3& at);
    // Screen-space quads: already in drawing order.
    // A screen-space quad, left to the caller to write in its place in the list.
    QuadInstance& AddScreenQuad(Texture* texture) {
        entries.push_back({0, 0, 0, 0, sub_++, Kind::Quad, texture, static_cast<uint32_t>(quads.size()), 1});
        return quads.emplace_back();
    }

    float DepthOf(const Vec3& p) const;
    // The quad an entry of quads or images draws, as the instanced quad pipeline reads it.
    QuadInstance QuadOf(const Entry& e) const;

    std::vector<QuadInstance> quads;
    std::vector<ImageQuad> images;
    std::vector<MeshVertex> triangles;        // transparent and unlit triangles
    std::vector<MeshVertex> opaqueTriangles;  // drawn first, depth-written
    std::vector<Entry> entries;

    // Sorts the entries into drawing order (stable on their keys).
    void Sort();

private:
    struct Key {
        uint64_t high;      // queue, layer, order
        uint32_t depth;     // farther first
        uint32_t index;
    };
    std::vector<Key> keys_, keysTmp_;
    std::vector<Entry> sorted_;
    WorkRoom<8> room_;
    Vec3 camPos_{0}, camFwd_{0, 0, 1};
    bool ortho_ = true;
    uint64_t sub_ = 0;
};

}  // namespace engine::render
