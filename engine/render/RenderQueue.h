#pragma once
// What renderers fill for one camera (or for the screen-space list): textured/procedural quads
// and lit or unlit triangles, each with its sort keys. The renderer sorts, batches and draws.
#include <cstdint>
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

void PackColor(uint8_t out[4], const Color& c);
// Fills everything but the corners from a colour and a style; corners from a world matrix and a
// local rectangle (x, y = bottom-left, w, h).
void SetQuadStyle(QuadInstance& q, const Color& color, const ShapeStyle& s, float w, float h);
void SetQuadCorners(QuadInstance& q, const Mat4& m, float x, float y, float w, float h);
void SetQuadCorners(ImageQuad& q, const Mat4& m, float x, float y, float w, float h);
// The same for a matrix that only shifts by (px, py) (an unturned screen command), without the
// matrix: the same bits.
void SetShiftedQuadCorners(QuadInstance& q, float px, float py, float x, float y, float w, float h);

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
