/*
 * Turns a polyline into a flat band of triangles facing the camera. Collect moves the points to
 * world space and gives each its blended width and colour, then BuildBand writes two triangles per
 * segment for the queue.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/runtime/Transform.h"

namespace engine::render {

// Appends to `out` without clearing it; `widths` and `colors` need an entry for every point.
void BuildBand(const std::vector<Vec3>& pts, const std::vector<float>& widths, const std::vector<Color>& colors,
               const Vec3& viewDir, bool loop, std::vector<MeshVertex>& out) {
    size_t n = pts.size();
    if (n < 2) return;
    // Half-width offset at a point, square to both the view and the line between its neighbours.
    // Coinciding neighbours or a line along the view would give a zero vector to normalize, hence
    // the fixed fallbacks.
    auto side = [&](size_t i) {
        Vec3 prev = i > 0 ? pts[i - 1] : (loop ? pts[n - 1] : pts[i]);
        Vec3 next = i + 1 < n ? pts[i + 1] : (loop ? pts[0] : pts[i]);
        Vec3 t = next - prev;
        if (glm::dot(t, t) < 1e-12f) t = Vec3(1, 0, 0);
        Vec3 s = glm::cross(glm::normalize(t), viewDir);
        if (glm::dot(s, s) < 1e-12f) s = Vec3(0, 1, 0);
        return glm::normalize(s) * (widths[i] * 0.5f);
    };
    auto vert = [&](const Vec3& p, const Color& c) {
        MeshVertex v{};
        v.pos[0] = p.x;
        v.pos[1] = p.y;
        v.pos[2] = p.z;
        PackColor(v.color, c);
        out.push_back(v);
    };
    // Three points make two segments, or three when looped, the last running from point 2 to (2 +
    // 1) % 3 = 0.
    size_t segs = loop ? n : n - 1;
    Vec3 s0 = side(0);
    for (size_t i = 0; i < segs; ++i) {
        size_t j = (i + 1) % n;
        Vec3 s1 = side(j);
        Vec3 a = pts[i] - s0, b = pts[i] + s0, c = pts[j] + s1, d = pts[j] - s1;
        vert(a, colors[i]);
        vert(b, colors[i]);
        vert(c, colors[j]);
        vert(a, colors[i]);
        vert(c, colors[j]);
        vert(d, colors[j]);
        // Sharing the offset at the joint leaves no gap between segments.
        s0 = s1;
    }
}

void LineRenderer::Collect(RenderQueue& q, const Camera& cam) {
    size_t n = positions.size();
    if (n < 2 || drawColor().a <= 0) return;
    thread_local std::vector<Vec3> pts;
    thread_local std::vector<float> widths;
    thread_local std::vector<Color> colors;
    thread_local std::vector<MeshVertex> out;
    pts.resize(n);
    widths.resize(n);
    colors.resize(n);
    out.clear();
    Mat4 m = useWorldSpace ? Mat4(1) : transform()->drawnMatrix();
    Vec3 centre(0);
    for (size_t i = 0; i < n; ++i) {
        // Blends by index, not distance: of five points, the second is at 0.25 however far away it
        // lies.
        float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
        pts[i] = Vec3(m * Vec4(positions[i], 1));
        widths[i] = Lerp(startWidth, endWidth, t);
        colors[i] = Lerp(startColor, endColor, t) * drawColor();
        centre += pts[i];
    }
    BuildBand(pts, widths, colors, glm::normalize(cam.transform()->forward()), loop, out);
    q.AddTriangles(*this, out.data(), out.size(), false, centre / static_cast<float>(n));
}

}  // namespace engine::render
