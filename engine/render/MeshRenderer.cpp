#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderQueue.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace engine::render {
namespace {

struct Vtx {
    Vec3 p, n;
};
using Mesh = std::vector<Vtx>;  // triangle list

void Quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    for (Vec3 p : {a, b, c, a, c, d}) m.push_back({p, n});
}

Mesh MakeCube() {
    Mesh m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f}) {
            Vec3 n(0);
            n[axis] = s;
            Vec3 u(0), v(0);
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            Vec3 c = n * h;
            Quad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    return m;
}

Mesh MakeSphere() {
    Mesh m;
    const int rings = 16, segs = 24;
    auto at = [&](int r, int s) {
        float th = kPi * r / rings, ph = 2 * kPi * s / segs;
        return Vec3(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segs; ++s) {
            Vec3 a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
            for (Vec3 p : {a, b, c, a, c, d}) m.push_back({p * 0.5f, p});
        }
    return m;
}

Mesh MakeCylinder() {
    Mesh m;
    const int segs = 32;
    const float r = 0.5f, h = 1.0f;
    for (int s = 0; s < segs; ++s) {
        float a0 = 2 * kPi * s / segs, a1 = 2 * kPi * (s + 1) / segs;
        Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        Vec3 b0 = d0 * r - Vec3(0, h, 0), b1 = d1 * r - Vec3(0, h, 0);
        Vec3 t0 = d0 * r + Vec3(0, h, 0), t1 = d1 * r + Vec3(0, h, 0);
        m.push_back({b0, d0});
        m.push_back({b1, d1});
        m.push_back({t1, d1});
        m.push_back({b0, d0});
        m.push_back({t1, d1});
        m.push_back({t0, d0});
        m.push_back({Vec3(0, h, 0), Vec3(0, 1, 0)});
        m.push_back({t0, Vec3(0, 1, 0)});
        m.push_back({t1, Vec3(0, 1, 0)});
        m.push_back({Vec3(0, -h, 0), Vec3(0, -1, 0)});
        m.push_back({b1, Vec3(0, -1, 0)});
        m.push_back({b0, Vec3(0, -1, 0)});
    }
    return m;
}

Mesh MakeQuad() {
    Mesh m;
    Quad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return m;
}

const Mesh& MeshOf(PrimitiveType t) {
    static const std::array<Mesh, 4> meshes{MakeCube(), MakeSphere(), MakeCylinder(), MakeQuad()};
    return meshes[static_cast<size_t>(t)];
}

// A closed mesh's faces: for each triangle, which way its corners turn about the side its normals
// point to (out of the mesh): +1 where the cross product of its edges points out, -1 where it
// points in, 0 where that cannot be told (a triangle of no area at a sphere's pole); and for each
// corner, which point of the mesh it is (corners at one place share it). None for the quad, which
// is seen from both sides.
struct Faces {
    std::vector<int8_t> turn;
    std::vector<uint32_t> point;
    uint32_t points = 0;
};

Faces FacesOf(const Mesh& m) {
    Faces f;
    std::vector<Vec3> seen;
    for (size_t i = 0; i + 2 < m.size(); i += 3) {
        const Vec3 c = glm::cross(m[i + 1].p - m[i].p, m[i + 2].p - m[i].p), n = m[i].n + m[i + 1].n + m[i + 2].n;
        const float d = glm::dot(c, n), bound = 1e-4f * glm::length(c) * glm::length(n);
        f.turn.push_back(static_cast<int8_t>(d > bound ? 1 : d < -bound ? -1 : 0));
    }
    for (const Vtx& v : m) {
        const auto at = std::find(seen.begin(), seen.end(), v.p);
        f.point.push_back(static_cast<uint32_t>(at - seen.begin()));
        if (at == seen.end()) seen.push_back(v.p);
    }
    f.points = static_cast<uint32_t>(seen.size());
    return f;
}

const Faces& FacesOf(PrimitiveType t) {
    static const std::array<Faces, 4> faces{FacesOf(MeshOf(PrimitiveType::Cube)), FacesOf(MeshOf(PrimitiveType::Sphere)),
                                            FacesOf(MeshOf(PrimitiveType::Cylinder)), Faces{}};
    return faces[static_cast<size_t>(t)];
}

// An opaque closed mesh (all of ours are convex) seen from outside, wholly beyond the camera's
// near plane: a face that looks away from the camera and has no corner on a face that looks
// towards it lies behind those, well inside their outline, so the depth test never lets it
// through; it is left out. (A face looking away at the outline is kept: it may own a pixel
// there that no face looking towards the camera covers.) It stays in the list as a point (it
// draws no pixel), so the triangles after it keep their places and the frame's change-finding
// still matches them one by one. `v` is the mesh's triangles in world space.
void LeaveOutHiddenFaces(std::vector<MeshVertex>& v, const Faces& faces, const Mat4& model, const Camera& cam) {
    if (faces.turn.size() * 3 != v.size()) return;
    const float det = glm::determinant(glm::mat3(model));
    if (det == 0 || !std::isfinite(det)) return;
    const Mat4 toWorld = glm::inverse(cam.drawnWorldToCameraMatrix());
    const Vec3 eye(toWorld[3]), ahead = -glm::normalize(Vec3(toWorld[2]));  // the view looks along its -z
    auto pos = [&](size_t i) { return Vec3(v[i].pos[0], v[i].pos[1], v[i].pos[2]); };
    for (size_t i = 0; i < v.size(); ++i)  // a mesh the near plane cuts open shows faces from inside
        if (!(glm::dot(pos(i) - eye, ahead) > cam.nearClipPlane)) return;
    const float sign = det > 0 ? 1.0f : -1.0f;
    thread_local std::vector<uint8_t> away, seenPoint;
    away.assign(faces.turn.size(), 0);
    seenPoint.assign(faces.points, 0);
    for (size_t t = 0; t < faces.turn.size(); ++t) {
        if (faces.turn[t] == 0) continue;  // no area: covers nothing
        const size_t i = t * 3;
        const Vec3 p0 = pos(i), c = glm::cross(pos(i + 1) - p0, pos(i + 2) - p0) * (sign * faces.turn[t]);
        const Vec3 view = cam.orthographic ? ahead : p0 - eye;
        // Turned clearly away; one seen edge on counts as looking towards the camera.
        const float d = glm::dot(c, view);
        away[t] = d > 0 && d * d > 1e-6f * glm::dot(c, c) * glm::dot(view, view);
        if (!away[t])
            for (size_t k = i; k < i + 3; ++k) seenPoint[faces.point[k]] = 1;
    }
    for (size_t t = 0; t < faces.turn.size(); ++t) {
        const size_t i = t * 3;
        if (away[t] && !seenPoint[faces.point[i]] && !seenPoint[faces.point[i + 1]] && !seenPoint[faces.point[i + 2]])
            v[i + 1] = v[i + 2] = v[i];
    }
}

}  // namespace

Bounds MeshRenderer::localBounds() const {
    switch (mesh) {
        case PrimitiveType::Cube:
        case PrimitiveType::Sphere: return {Vec3(0), Vec3(0.5f)};
        case PrimitiveType::Cylinder: return {Vec3(0), Vec3(0.5f, 1, 0.5f)};
        case PrimitiveType::Quad: return {Vec3(0), Vec3(0.5f, 0.5f, 0)};
    }
    return {};
}

// The faces of a textured cube or quad that look towards the camera, as textured quads shaded
// as the mesh light shades a face.
void MeshRenderer::CollectTextured(RenderQueue& q, const Camera& cam, Texture* texture, const Color& color) {
    static const Vec3 kCubeNormals[] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    static const Vec3 kQuadNormal[] = {{0, 0, -1}};
    const bool cube = mesh == PrimitiveType::Cube;
    const Mat4 m = transform()->drawnMatrix();
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    const Light* light = lit ? Light::main() : nullptr;
    const Vec3 camPos = cam.drawnPosition(), camFwd = glm::normalize(cam.transform()->forward());
    for (const Vec3& n : cube ? std::span<const Vec3>(kCubeNormals) : std::span<const Vec3>(kQuadNormal)) {
        const Vec3 up = n.y == 0 ? Vec3(0, 1, 0) : Vec3(0, 0, n.y > 0 ? 1 : -1);
        const Vec3 right = glm::cross(up, -n);
        const Vec3 centre = cube ? n * 0.5f : Vec3(0);
        const Vec3 wc = Vec3(m * Vec4(centre, 1));
        const Vec3 wn = glm::normalize(nm * n);
        if (glm::dot(wn, cam.orthographic ? camFwd : wc - camPos) >= 0) continue;  // faces away
        Color c = color;
        if (light) {
            const float diffuse = std::max(glm::dot(wn, -light->direction()), 0.0f);
            const Color lc = light->color;
            const float k = light->intensity;
            c.r *= Light::ambient.r + lc.r * k * diffuse;
            c.g *= Light::ambient.g + lc.g * k * diffuse;
            c.b *= Light::ambient.b + lc.b * k * diffuse;
        }
        const Vec3 o = Vec3(m * Vec4(centre - right * 0.5f - up * 0.5f, 1));
        const Vec3 ax = Vec3(m * Vec4(right, 0)), ay = Vec3(m * Vec4(up, 0));
        QuadInstance inst;
        SetQuadStyle(inst, c, ShapeStyle{}, glm::length(ax), glm::length(ay));
        std::memcpy(inst.origin, &o[0], sizeof inst.origin);
        std::memcpy(inst.axisX, &ax[0], sizeof inst.axisX);
        std::memcpy(inst.axisY, &ay[0], sizeof inst.axisY);
        inst.flags[0] = 1;
        q.AddQuad(*this, inst, texture, wc);
    }
}

void MeshRenderer::Collect(RenderQueue& q, const Camera& cam) {
    const Color color = drawColor();
    if (sharedMaterial && sharedMaterial->texture && (mesh == PrimitiveType::Cube || mesh == PrimitiveType::Quad)) {
        if (color.a > 0) CollectTextured(q, cam, sharedMaterial->texture.get(), color);
        return;
    }
    if (color.a <= 0 && (!sharedMaterial || sharedMaterial->blend != BlendMode::Opaque)) return;
    const Mesh& mesh = MeshOf(this->mesh);
    Mat4 m = transform()->drawnMatrix();
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    uint8_t c[4];
    PackColor(c, color);
    const BlendMode blend = sharedMaterial ? sharedMaterial->blend : BlendMode::Auto;
    const bool opaque = blend == BlendMode::Opaque || (blend == BlendMode::Auto && color.a >= 1.0f);
    if (opaque) c[3] = 255;
    thread_local std::vector<MeshVertex> out;
    out.resize(mesh.size());
    for (size_t i = 0; i < mesh.size(); ++i) {
        Vec3 p = Vec3(m * Vec4(mesh[i].p, 1));
        Vec3 n = lit ? glm::normalize(nm * mesh[i].n) : Vec3(0);
        MeshVertex& v = out[i];
        v.pos[0] = p.x;
        v.pos[1] = p.y;
        v.pos[2] = p.z;
        v.normal[0] = n.x;
        v.normal[1] = n.y;
        v.normal[2] = n.z;
        for (int k = 0; k < 4; ++k) v.color[k] = c[k];
    }
    if (opaque) LeaveOutHiddenFaces(out, FacesOf(this->mesh), m, cam);
    q.AddTriangles(*this, out.data(), out.size(), opaque, Vec3(m[3]));
}

GameObject* CreatePrimitive(PrimitiveType type, const std::string& name, Transform* parent) {
    static const char* names[] = {"Cube", "Sphere", "Cylinder", "Quad"};
    GameObject* go = GameObject::Create(name.empty() ? names[static_cast<int>(type)] : name, parent);
    go->AddComponent<MeshRenderer>()->mesh = type;
    return go;
}

}  // namespace engine::render
