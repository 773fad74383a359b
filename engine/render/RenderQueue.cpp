#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Renderer.h"

namespace engine::render {

void PackColor(uint8_t out[4], const Color& c) {
    out[0] = static_cast<uint8_t>(Clamp01(c.r) * 255.0f + 0.5f);
    out[1] = static_cast<uint8_t>(Clamp01(c.g) * 255.0f + 0.5f);
    out[2] = static_cast<uint8_t>(Clamp01(c.b) * 255.0f + 0.5f);
    out[3] = static_cast<uint8_t>(Clamp01(c.a) * 255.0f + 0.5f);
}

void SetQuadStyle(QuadInstance& q, const Color& color, const ShapeStyle& s, float w, float h) {
    PackColor(q.color, color);
    PackColor(q.color2, s.gradient == Gradient::None ? color : s.color2 * Color(1, 1, 1, color.a));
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

void SetQuadCorners(QuadInstance& q, const Mat4& m, float x, float y, float w, float h) {
    Vec3 o = Vec3(m * Vec4(x, y, 0, 1));
    Vec3 ax = Vec3(m[0]) * w;
    Vec3 ay = Vec3(m[1]) * h;
    std::memcpy(q.origin, &o[0], sizeof q.origin);
    std::memcpy(q.axisX, &ax[0], sizeof q.axisX);
    std::memcpy(q.axisY, &ay[0], sizeof q.axisY);
}

void RenderQueue::Begin(const Vec3& cameraPos, const Vec3& cameraForward, bool orthographic) {
    quads.clear();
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
    entries.push_back({r.renderQueue(), r.sortingLayer, r.sortingOrder, DepthOf(at), (r.seq_ << 20) + (sub_++ & 0xfffff), false, texture,
                       static_cast<uint32_t>(quads.size()), 1});
    quads.push_back(q);
}

void RenderQueue::AddTriangles(const Renderer& r, const MeshVertex* v, size_t count, bool opaque, const Vec3& at) {
    if (opaque) {
        opaqueTriangles.insert(opaqueTriangles.end(), v, v + count);
        return;
    }
    entries.push_back({r.renderQueue(), r.sortingLayer, r.sortingOrder, DepthOf(at), (r.seq_ << 20) + (sub_++ & 0xfffff), true, nullptr,
                       static_cast<uint32_t>(triangles.size()), static_cast<uint32_t>(count)});
    triangles.insert(triangles.end(), v, v + count);
}

void RenderQueue::AddScreenQuad(const QuadInstance& q, Texture* texture) {
    entries.push_back({0, 0, 0, 0, sub_++, false, texture, static_cast<uint32_t>(quads.size()), 1});
    quads.push_back(q);
}

void RenderQueue::Sort() {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.seq < b.seq;
    });
}

}  // namespace engine::render
