#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <array>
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
    q.AddTriangles(*this, out.data(), out.size(), opaque, Vec3(m[3]));
}

GameObject* CreatePrimitive(PrimitiveType type, const std::string& name, Transform* parent) {
    static const char* names[] = {"Cube", "Sphere", "Cylinder", "Quad"};
    GameObject* go = GameObject::Create(name.empty() ? names[static_cast<int>(type)] : name, parent);
    go->AddComponent<MeshRenderer>()->mesh = type;
    return go;
}

}  // namespace engine::render
