/*
 * Records where an object has been and turns that path into a band of triangles. LateUpdate
 * appends new points at the back of points_ and drops expired ones from the front, so the list
 * stays in order of birth. Collect leaves the list alone and walks it backwards, starting from the
 * object's current position.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace engine::render {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    double now = Time::timeAsDouble();
    while (!points_.empty() && now - points_.front().born > time) points_.erase(points_.begin());
    // Expiry has already run, so a trail that stops emitting still shrinks away.
    if (!emitting) return;
    Vec3 p = transform()->position();
    if (points_.empty() || glm::distance(points_.back().pos, p) >= minVertexDistance) points_.push_back({p, now});
}

void TrailRenderer::Collect(RenderQueue& q, const Camera& cam) {
    // The test of time also keeps the age below from dividing by zero.
    if (drawColor().a <= 0 || time <= 0) return;
    thread_local std::vector<Vec3> pts;
    thread_local std::vector<float> widths;
    thread_local std::vector<Color> colors;
    thread_local std::vector<MeshVertex> out;
    pts.clear();
    widths.clear();
    colors.clear();
    out.clear();
    double now = Time::timeAsDouble();
    auto add = [&](const Vec3& p, double born) {
        float age = Clamp01(static_cast<float>((now - born) / time));  // 0 at the object, 1 at the tail's end
        pts.push_back(p);
        // A point 0.25 s old with time 0.5 has age 0.5: widths 0.2 to 0 give 0.1.
        widths.push_back(Lerp(startWidth, endWidth, age));
        colors.push_back(Lerp(startColor, endColor, age) * drawColor());
    };
    // From the object back to the oldest point.
    Vec3 head = transform()->position();
    add(head, now);
    // Points that coincide with the last one added are skipped, since a segment without length has
    // no direction.
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        if (glm::distance(it->pos, pts.back()) > 1e-6f) add(it->pos, it->born);
    if (pts.size() < 2) return;
    BuildBand(pts, widths, colors, glm::normalize(cam.transform()->forward()), false, out);
    q.AddTriangles(*this, out.data(), out.size(), false, head);
}

}  // namespace engine::render
