// A closed opaque mesh's faces hidden behind its own (looking away from the camera, no corner on a
// face looking towards it) are left out, as points, so the triangles keep their places; every
// other face is kept, and an open quad, a see-through mesh and a mesh the near plane cuts keep all. Meshes drawn again in part (many triangles, a
// see-through one after the opaque ones in the same pass) look as drawn whole.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "GraphicsFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

using namespace engine;
using namespace engine::render;

namespace {

class MeshFacesTest : public testing_support::GraphicsTest {};

Vec3 At(const MeshVertex& v) { return {v.pos[0], v.pos[1], v.pos[2]}; }
Vec3 Normal(const MeshVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

TEST_F(MeshFacesTest, FacesHiddenBehindTheirOwnAreLeftOutOfClosedOpaqueMeshesSeenFromOutside) {
    struct Case {
        const char* what;
        PrimitiveType mesh;
        bool perspective;
        Vec3 scale;
        float alpha;
        float cameraZ;     // the mesh sits at the origin, the camera looks along +z from here
        bool leavesOut;    // some faces
    };
    const Case cases[] = {
        {"sphere, orthographic", PrimitiveType::Sphere, false, Vec3(2), 1, -10, true},
        {"sphere, perspective", PrimitiveType::Sphere, true, Vec3(2), 1, -6, true},
        {"cylinder, mirrored", PrimitiveType::Cylinder, false, Vec3(-1, 2, 1), 1, -10, true},
        {"cube: each face looking away has a corner on the outline", PrimitiveType::Cube, true, Vec3(-1.5f, 1, -2), 1, -8, false},
        {"quad, seen from both sides", PrimitiveType::Quad, false, Vec3(2), 1, -10, false},
        {"see-through sphere", PrimitiveType::Sphere, false, Vec3(2), 0.5f, -10, false},
        {"sphere the near plane cuts", PrimitiveType::Sphere, true, Vec3(2), 1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
        cam->orthographic = !c.perspective;
        cam->transform()->setPosition({0, 0, c.cameraZ});
        GameObject* go = CreatePrimitive(c.mesh);
        go->transform()->setLocalScale(c.scale);
        go->transform()->setEulerAngles({25, 40, 10});
        auto* r = go->GetComponent<MeshRenderer>();
        // Every face, as a see-through mesh keeps them: which way each really looks.
        r->setColor(Color(0.4f, 0.5f, 0.9f, 0.5f));
        RenderQueue all;
        r->Collect(all, *cam);
        r->setColor(Color(0.4f, 0.5f, 0.9f, c.alpha));
        RenderQueue q;
        r->Collect(q, *cam);
        const std::vector<MeshVertex>& v = c.alpha < 1 ? q.triangles : q.opaqueTriangles;
        ASSERT_EQ(v.size(), all.triangles.size());
        // How squarely each face looks towards the camera (1) or away (-1); 0 for no area.
        const size_t triangles = v.size() / 3;
        std::vector<float> facing(triangles, 0);
        for (size_t t = 0; t < triangles; ++t) {
            const MeshVertex* w = &all.triangles[t * 3];
            const Vec3 edges = glm::cross(At(w[1]) - At(w[0]), At(w[2]) - At(w[0]));
            if (glm::length(edges) < 1e-6f) continue;
            const Vec3 out = glm::dot(edges, Normal(w[0]) + Normal(w[1]) + Normal(w[2])) > 0 ? edges : -edges;
            const Vec3 toEye = cam->orthographic ? Vec3(0, 0, -1) : cam->transform()->position() - At(w[0]);
            facing[t] = glm::dot(glm::normalize(out), glm::normalize(toEye));
        }
        // Whether a corner of face `t` is a corner of a face looking towards the camera by more than `bound`.
        auto touchesSeen = [&](size_t t, float bound) {
            for (size_t u = 0; u < triangles; ++u)
                if (facing[u] > bound)
                    for (int j = 0; j < 3; ++j)
                        for (int k = 0; k < 3; ++k)
                            if (At(all.triangles[t * 3 + j]) == At(all.triangles[u * 3 + k])) return true;
            return false;
        };
        size_t leftOut = 0;
        for (size_t t = 0; t < triangles; ++t) {
            const Vec3 p = At(v[t * 3]);
            const bool point = p == At(v[t * 3 + 1]) && p == At(v[t * 3 + 2]) && facing[t] != 0;
            leftOut += point;
            if (point) {
                EXPECT_LT(facing[t], 0) << "triangle " << t << " looks towards the camera";
                EXPECT_FALSE(touchesSeen(t, 0.01f)) << "triangle " << t << " is at the outline";
            } else if (facing[t] < -0.01f && !(c.alpha < 1 || c.mesh == PrimitiveType::Quad || c.cameraZ > -2)) {
                EXPECT_TRUE(touchesSeen(t, -0.01f)) << "triangle " << t << " is hidden but drawn";
            }
        }
        EXPECT_EQ(leftOut > 0, c.leavesOut);
    }
}

TEST_F(MeshFacesTest, MeshesOfManyTrianglesDrawnAgainInPartLookAsDrawnWhole) {
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->transform()->setPosition({0, 0, -10});
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = Color(0.1f, 0.12f, 0.25f, 1);
    auto mesh = [](PrimitiveType type, Vec3 at, float size, Color c) {
        GameObject* go = CreatePrimitive(type);
        go->transform()->setPosition(at);
        go->transform()->setLocalScale(Vec3(size));
        go->GetComponent<MeshRenderer>()->setColor(c);
        return go->transform();
    };
    // Two spheres far apart (each a few hundred triangles), a cylinder through one, and a
    // see-through sphere drawn after them in the same pass.
    Transform* left = mesh(PrimitiveType::Sphere, {-2, 4, 0}, 1.5f, Color(0.3f, 0.4f, 0.8f, 1));
    Transform* right = mesh(PrimitiveType::Sphere, {2, -4, 0}, 1.5f, Color(0.8f, 0.4f, 0.3f, 1));
    Transform* spike = mesh(PrimitiveType::Cylinder, {2, -4, 0}, 0.4f, Color(0.9f, 0.9f, 0.3f, 1));
    Transform* glass = mesh(PrimitiveType::Sphere, {-2, -1, 0}, 2, Color(0.2f, 0.9f, 0.5f, 0.5f));
    struct Step {
        const char* what;
        std::function<void()> change;
        bool part;
    };
    const Step steps[] = {
        {"first frame", [] {}, false},
        {"both spheres turn", [&] { left->setEulerAngles({10, 20, 0}), right->setEulerAngles({0, 35, 15}); }, true},
        {"the spike turns through its sphere", [&] { spike->setEulerAngles({0, 0, 60}); }, true},
        {"the see-through sphere moves", [&] { glass->setPosition({-1.5f, -1.2f, 0}); }, true},
        {"one sphere turns, the see-through one over it", [&] {
             left->setEulerAngles({40, 70, 5});
             glass->setPosition({-2, 3, -3});
         }, true},
    };
    for (const Step& st : steps) {
        st.change();
        Frames(1);
        ASSERT_TRUE(Graphics::lastFrameDrawn()) << st.what;
        EXPECT_EQ(Graphics::lastFrameStats().redrawnShare < 1, st.part) << st.what;
        EXPECT_EQ(DifferFromWhole(), 0u) << st.what;
        // The see-through sphere is drawn of its own triangles: green over what lies behind.
        const Vec3 centre = glass->position();
        Image img = Graphics::ReadFrame();
        const uint8_t* px = img.at(360 + static_cast<int>(centre.x * 100), 640 - static_cast<int>(centre.y * 100));
        EXPECT_GT(px[1], px[0] + 40) << st.what;
        EXPECT_GT(px[1], px[2]) << st.what;
    }
}

}  // namespace
