#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct Recorder : Component {
    std::vector<std::string> calls;
    std::vector<Collision> collisions;
    void Add(const char* kind, Collider* o) { calls.push_back(std::string(kind) + ":" + o->gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override { Add("enter", c.collider); collisions.push_back(c); }
    void OnCollisionStay(const Collision& c) override { Add("stay", c.collider); }
    void OnCollisionExit(const Collision& c) override { Add("exit", c.collider); }
    void OnTriggerEnter(Collider* o) override { Add("tenter", o); }
    void OnTriggerStay(Collider* o) override { Add("tstay", o); }
    void OnTriggerExit(Collider* o) override { Add("texit", o); }
    int Count(const std::string& s) const { return static_cast<int>(std::count(calls.begin(), calls.end(), s)); }
};

struct SwitchSelfOff : Component {
    void OnCollisionEnter(const Collision&) override { gameObject()->SetActive(false); }
};

enum class Shape { Box, Sphere, Cylinder };

GameObject* Make(Shape shape, const std::string& name, Vec3 at, Vec3 size) {
    auto* go = GameObject::Create(name);
    go->transform()->setPosition(at);
    switch (shape) {
        case Shape::Box: go->AddComponent<BoxCollider>()->setSize(size); break;
        case Shape::Sphere: go->AddComponent<SphereCollider>()->setRadius(size.x); break;
        case Shape::Cylinder: {
            auto* c = go->AddComponent<CylinderCollider>();
            c->setRadius(size.x);
            c->setHeight(size.y);
            break;
        }
    }
    return go;
}

void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

using Physics3DTest = EngineTest;

TEST_F(Physics3DTest, RaysMeetEachShapeWhereItStands) {
    struct Case {
        const char* what;
        Shape shape;
        Vec3 at, size, euler, scale;
        Vec3 origin, dir;
        float maxDistance;
        bool hit;
        float distance;
        Vec3 normal;
    };
    const Vec3 one(1), none(0), fwd(0, 0, 1);
    const float far = 100;
    const Case cases[] = {
        {"box face", Shape::Box, {0, 0, 5}, {2, 2, 2}, none, one, none, fwd, far, true, 4, {0, 0, -1}},
        {"turned box", Shape::Box, {0, 0, 5}, {1, 4, 1}, {90, 0, 0}, one, none, fwd, far, true, 3, {0, 0, -1}},
        {"scaled box", Shape::Box, {5, 0, 0}, one, none, {2, 1, 1}, none, {1, 0, 0}, far, true, 4, {-1, 0, 0}},
        {"box beside the ray", Shape::Box, {1.6f, 0, 5}, {2, 2, 2}, none, one, none, fwd, far, false, 0, none},
        {"sphere", Shape::Sphere, {0, 0, 5}, {1, 0, 0}, none, one, none, fwd, far, true, 4, {0, 0, -1}},
        {"scaled sphere", Shape::Sphere, {0, 0, 5}, {1, 0, 0}, none, {1, 2, 1}, none, fwd, far, true, 3, {0, 0, -1}},
        {"sphere missed", Shape::Sphere, {1.5f, 0, 5}, {1, 0, 0}, none, one, none, fwd, far, false, 0, none},
        {"sphere out of reach", Shape::Sphere, {0, 0, 5}, {1, 0, 0}, none, one, none, fwd, 3.9f, false, 0, none},
        {"from inside a sphere", Shape::Sphere, {0, 0, 0.5f}, {1, 0, 0}, none, one, none, fwd, far, false, 0, none},
        {"sphere behind", Shape::Sphere, {0, 0, -5}, {1, 0, 0}, none, one, none, fwd, far, false, 0, none},
        {"cylinder side", Shape::Cylinder, {0, 0, 5}, {1, 2, 0}, none, one, none, fwd, far, true, 4, {0, 0, -1}},
        {"cylinder top", Shape::Cylinder, {0, 0, 5}, {1, 2, 0}, none, one, {0, 10, 5}, {0, -1, 0}, far, true, 9, {0, 1, 0}},
        {"cylinder bottom", Shape::Cylinder, {0, 0, 5}, {1, 2, 0}, none, one, {0.5f, -4, 5}, {0, 1, 0}, far, true, 3, {0, -1, 0}},
        {"past the round edge", Shape::Cylinder, {0, 0, 5}, {1, 2, 0}, none, one, {0.8f, 10, 5.8f}, {0, -1, 0}, far, false, 0, none},
        {"above the cylinder", Shape::Cylinder, {0, 0, 5}, {1, 2, 0}, none, one, {0, 1.5f, 0}, fwd, far, false, 0, none},
        {"from inside a cylinder", Shape::Cylinder, {0, 0, 0}, {1, 2, 0}, none, one, none, fwd, far, false, 0, none},
        // A wall of depth 0 is met by rays a little off its plane too; they missed unless at exactly 0.
        {"flat wall in its plane", Shape::Box, {2, 0, 0}, {0.16f, 2.1f, 0}, none, one, none, {1, 0, 0}, far, true, 1.92f, {-1, 0, 0}},
        {"flat wall just off its plane", Shape::Box, {2, 0, 0}, {0.16f, 2.1f, 0}, none, one, {0, 0.5f, 0.004f}, {1, 0, 0}, far, true, 1.92f, {-1, 0, 0}},
        {"flat wall from the other side", Shape::Box, {2, 0, 0}, {0.16f, 2.1f, 0}, none, one, {4, 0, -0.008f}, {-1, 0, 0}, far, true, 1.92f, {1, 0, 0}},
        {"flat wall well off its plane", Shape::Box, {2, 0, 0}, {0.16f, 2.1f, 0}, none, one, {0, 0, 0.05f}, {1, 0, 0}, far, false, 0, none},
        {"flat wall face on", Shape::Box, {0, 0, 5}, {2, 2, 0}, none, one, none, fwd, far, true, 5, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        GameObject* go = Make(c.shape, "Target", c.at, c.size);
        go->transform()->setEulerAngles(c.euler);
        go->transform()->setLocalScale(c.scale);
        RaycastHit hit = Physics::Raycast(Ray(c.origin, c.dir), c.maxDistance);
        ASSERT_EQ(static_cast<bool>(hit), c.hit);
        if (!c.hit) continue;
        EXPECT_EQ(hit.gameObject, go);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        ExpectVec(hit.normal, c.normal);
        ExpectVec(hit.point, c.origin + glm::normalize(c.dir) * c.distance);
    }
}

TEST_F(Physics3DTest, MasksChooseWhatRaysSee) {
    LayerMask::SetLayerName(8, "Hitable");
    GameObject* near = Make(Shape::Box, "Near", {0, 0, 2}, Vec3(1));
    near->layer = 9;
    GameObject* far = Make(Shape::Sphere, "Far", {0, 0, 6}, Vec3(1));
    far->layer = 8;
    far->tag = "Jump_Stage";
    GameObject* hidden = Make(Shape::Box, "Hidden", {0, 0, 1}, Vec3(0.5f));
    hidden->layer = LayerMask::kIgnoreRaycast;
    hidden->GetComponent<BoxCollider>()->setIsTrigger(true);
    struct Case { uint32_t mask; const char* first; };
    const Case cases[] = {
        {LayerMask::kDefaultRaycastLayers, "Near"},
        {LayerMask::GetMask({"Hitable"}), "Far"},
        {~(1u << 9), "Hidden"},  // triggers count, the ignore layer only by its bit
        {LayerMask::GetMask({"NoSuchLayer"}), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit = Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100, c.mask);
        if (!c.first) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.gameObject->name, c.first);
    }
    EXPECT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100, LayerMask::GetMask({"Hitable"})).gameObject->CompareTag("Jump_Stage"));
    auto all = Physics::RaycastAll(Ray(Vec3(0), Vec3(0, 0, 1)), 100, LayerMask::kAll);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject, hidden);
    EXPECT_EQ(all[1].gameObject, near);
    EXPECT_EQ(all[2].gameObject, far);
    near->SetActive(false);
    EXPECT_EQ(Physics::Raycast(Vec3(0), Vec3(0, 0, 1)).gameObject, far);
}

TEST_F(Physics3DTest, PickingThroughACameraRayFindsTheObjectUnderThePointer) {
    // A perspective camera above and behind a row of cells; the pointer's ray comes from it.
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->setPosition(Vec3(0, 8, -6));
    eye->transform()->LookAt(Vec3(0, 0, 0));
    auto* cam = eye->AddComponent<render::Camera>();
    cam->orthographic = false;
    auto pick = [&](Vec2 screen) {
        render::Ray r = cam->ScreenPointToRay(screen);
        return Physics::Raycast(Ray(r.origin, r.direction));
    };
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(Make(Shape::Box, "Cell" + std::to_string(i), {i - 1.0f, 0, 0}, {0.9f, 0.2f, 0.9f}));
    for (GameObject* cell : cells) {
        Vec3 s = cam->WorldToScreenPoint(cell->transform()->position());
        RaycastHit hit = pick(Vec2(s));
        ASSERT_TRUE(hit) << cell->name;
        EXPECT_EQ(hit.gameObject, cell);
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);  // met from above
    }
    EXPECT_FALSE(pick({10, 1270}));  // the top corner shows only sky
}

TEST_F(Physics3DTest, BodiesFallRestAndReportContacts) {
    struct Case { bool gravity, kinematic; float endY; };
    const Case cases[] = {{true, false, 1.0f}, {false, false, 3.0f}, {true, true, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gravity * 10 + c.kinematic);
        World::Reset();
        GameObject* stage = Make(Shape::Cylinder, "Stage", {0, 0, 0}, {1, 1, 0});
        auto* stageLog = stage->AddComponent<Recorder>();
        GameObject* piece = Make(Shape::Box, "Piece", {0.3f, 3, 0}, {0.5f, 1, 0.5f});
        auto* rb = piece->AddComponent<Rigidbody>();
        rb->setUseGravity(c.gravity);
        rb->setIsKinematic(c.kinematic);
        auto* pieceLog = piece->AddComponent<Recorder>();
        Frames(120);
        EXPECT_NEAR(piece->transform()->position().y, c.endY, 0.02f);
        bool lands = c.gravity && !c.kinematic;
        EXPECT_EQ(pieceLog->Count("enter:Stage"), lands ? 1 : 0);
        EXPECT_EQ(stageLog->Count("enter:Piece"), lands ? 1 : 0);
        if (!lands) continue;
        EXPECT_NEAR(rb->velocity().y, 0, 1e-3f);
        EXPECT_GT(pieceLog->Count("stay:Stage"), 30);
        ASSERT_EQ(pieceLog->collisions.size(), 1u);
        EXPECT_NEAR(pieceLog->collisions[0].GetContact(0).normal.y, 1, 1e-4f);
        EXPECT_NEAR(stageLog->collisions[0].GetContact(0).normal.y, -1, 1e-4f);
        EXPECT_GT(pieceLog->collisions[0].relativeVelocity.y, 3.0f);  // the stage rushes up at the piece
        EXPECT_LT(stageLog->collisions[0].relativeVelocity.y, -3.0f);
        // Gravity off and kinematic again: it stays where it is and the contact ends.
        piece->transform()->setPosition(Vec3(0.3f, 3, 0));
        rb->setIsKinematic(true);
        Frames(5);
        EXPECT_EQ(pieceLog->Count("exit:Stage"), 1);
    }
}

// A ball whose centre came into a wall of depth 0 was pushed out through the wall's face, off the
// plane the game plays in; it leaves through the wall's side, whatever its depth near the plane.
TEST_F(Physics3DTest, FlatWallsPushBodiesOutAlongTheirPlane) {
    struct Case {
        float x, z;  // the ball's start, the wall standing at x = 2
        float endX;
    } cases[] = {{2.02f, 0, 2.48f}, {1.97f, 0, 1.52f}, {2.03f, 0.004f, 2.48f}, {1.99f, -0.006f, 1.52f}};
    for (Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.z);
        World::Reset();
        Physics::gravity = Vec3(0);
        GameObject* wall = Make(Shape::Box, "Wall", {2, 0, 0}, {0.16f, 2.1f, 0});
        auto* wallLog = wall->AddComponent<Recorder>();
        GameObject* ball = Make(Shape::Sphere, "Ball", {c.x, 0, c.z}, Vec3(0.4f));
        ball->AddComponent<Rigidbody>();
        Frames(5);
        Vec3 p = ball->transform()->position();
        EXPECT_NEAR(p.x, c.endX, 0.01f);
        EXPECT_NEAR(p.z, c.z, 1e-4f);
        ASSERT_EQ(wallLog->collisions.size(), 1u);
        Vec3 n = wallLog->collisions[0].GetContact(0).normal;
        EXPECT_NEAR(std::fabs(n.x), 1, 1e-3f);
        EXPECT_NEAR(n.z, 0, 1e-3f);
    }
    // Two flat walls in one plane overlapping side by side part along the plane too.
    World::Reset();
    Physics::gravity = Vec3(0);
    Make(Shape::Box, "Wall", {0, 0, 0}, {1, 2, 0});
    GameObject* plate = Make(Shape::Box, "Plate", {0.8f, 0, 0}, {1, 2, 0});
    plate->AddComponent<Rigidbody>();
    Frames(2);
    EXPECT_NEAR(plate->transform()->position().x, 1.0f, 0.01f);
    EXPECT_NEAR(plate->transform()->position().z, 0, 1e-4f);
}

TEST_F(Physics3DTest, MovingBodyMeetsTriggersAndBlocksFromBelow) {
    Physics::gravity = Vec3(0);
    GameObject* pickup = Make(Shape::Box, "Pickup", {0, 2, 0}, Vec3(1));
    pickup->GetComponent<BoxCollider>()->setIsTrigger(true);
    GameObject* block = Make(Shape::Box, "Block", {0, 5, 0}, {2, 1, 1});
    auto* blockLog = block->AddComponent<Recorder>();
    GameObject* ball = Make(Shape::Sphere, "Ball", {0, 0, 0}, Vec3(0.4f));
    auto* rb = ball->AddComponent<Rigidbody>();
    auto* ballLog = ball->AddComponent<Recorder>();
    // A collider without a body inside the trigger, off the ball's path: never reported.
    GameObject* still = Make(Shape::Sphere, "Still", {0.45f, 2, 0.45f}, Vec3(0.04f));
    auto* stillLog = still->AddComponent<Recorder>();
    for (int i = 0; i < 120; ++i) {
        rb->setVelocity({0, 5, 0});  // set every step, as a steered ball does
        Frames(1);
    }
    EXPECT_EQ(ballLog->Count("tenter:Pickup"), 1);
    EXPECT_EQ(ballLog->Count("texit:Pickup"), 1);
    EXPECT_GT(ballLog->Count("tstay:Pickup"), 0);
    EXPECT_TRUE(stillLog->calls.empty());
    EXPECT_NEAR(ball->transform()->position().y, 5 - 0.5f - 0.4f, 0.02f);  // held under the block
    ASSERT_EQ(blockLog->collisions.size(), 1u);
    Vec3 n = blockLog->collisions[0].GetContact(0).normal;  // as the block sees it: the ball came from below
    EXPECT_GT(n.y, 0);
    EXPECT_LT(std::fabs(n.x), std::fabs(n.y));
    EXPECT_GT(blockLog->Count("stay:Ball"), 10);
    // A hook that switches its own object off keeps the later hooks of that object from running.
    World::Reset();
    Make(Shape::Box, "Floor", {0, 0, 0}, {4, 1, 4});
    GameObject* drop = Make(Shape::Sphere, "Drop", {0, 1, 0}, Vec3(0.4f));
    drop->AddComponent<Rigidbody>();
    drop->AddComponent<SwitchSelfOff>();
    auto* dropLog = drop->AddComponent<Recorder>();
    Frames(30);
    EXPECT_FALSE(drop->activeSelf());
    EXPECT_TRUE(dropLog->calls.empty());
}

TEST_F(Physics3DTest, AmongManyStillCollidersOnlyPairsWithABodyReportAndTwoBodiesMeetOnce) {
    Physics::gravity = Vec3(0);
    // A field of still boxes touching their neighbours (as a board of cells does): never reported.
    std::vector<Recorder*> field;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j)
            field.push_back(Make(Shape::Box, "Cell", {i * 1.0f, j * 1.0f, 0}, Vec3(1.05f))->AddComponent<Recorder>());
    // Two bodies resting in each other over one of the boxes, a third one far off.
    GameObject* a = Make(Shape::Sphere, "A", {5, 5, 0.6f}, Vec3(0.5f));
    a->AddComponent<Rigidbody>()->setIsKinematic(true);
    GameObject* b = Make(Shape::Sphere, "B", {5.6f, 5, 0.6f}, Vec3(0.5f));
    b->AddComponent<Rigidbody>()->setIsKinematic(true);
    a->GetComponent<SphereCollider>()->setIsTrigger(true);
    auto* aLog = a->AddComponent<Recorder>();
    auto* bLog = b->AddComponent<Recorder>();
    Make(Shape::Sphere, "Far", {50, 50, 50}, Vec3(0.5f))->AddComponent<Rigidbody>();
    Frames(2);
    EXPECT_EQ(aLog->Count("tenter:B"), 1);
    EXPECT_EQ(bLog->Count("tenter:A"), 1);
    EXPECT_GT(aLog->Count("tenter:Cell"), 0);  // the trigger body over the boxes meets them
    int fieldWithA = 0;
    for (Recorder* r : field) {
        fieldWithA += r->Count("tenter:A");
        for (const std::string& call : r->calls) EXPECT_EQ(call.substr(call.size() - 2), ":A") << call;  // never box with box
    }
    EXPECT_EQ(fieldWithA, aLog->Count("tenter:Cell"));
}

}  // namespace

namespace {

TEST_F(Physics3DTest, BodiesOverAnEdgeTipOverAndFallWhileSupportedOnesStayUpright) {
    struct Case {
        const char* name;
        Shape shape;
        float x;         // the stage's edge is at x = 1
        bool frozen;
        bool tips;
    } cases[] = {
        {"box well on the stage", Shape::Box, 0.4f, false, false},
        {"box over the edge", Shape::Box, 1.3f, false, true},
        {"box over the edge, rotation frozen", Shape::Box, 1.3f, true, false},
        {"cylinder over the edge", Shape::Cylinder, 1.2f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Reset();
        Make(Shape::Box, "Stage", {0, 0, 0}, {2, 1, 2});
        GameObject* piece = c.shape == Shape::Box ? Make(Shape::Box, "Piece", {c.x, 1.2f, 0}, {1, 1, 1})
                                                  : Make(Shape::Cylinder, "Piece", {c.x, 1.2f, 0}, {0.3f, 1, 0});
        auto* rb = piece->AddComponent<Rigidbody>();
        rb->setFreezeRotation(c.frozen);
        Frames(180);
        const float angle = QuatAngle(Quat(1, 0, 0, 0), piece->transform()->rotation());
        const float y = piece->transform()->position().y;
        if (c.tips) {
            EXPECT_GT(angle, 45);
            EXPECT_LT(y, 0);  // off the stage, below its top
            EXPECT_LT(rb->angularVelocity().x * rb->angularVelocity().x + rb->angularVelocity().y * rb->angularVelocity().y, 0.01f);
        } else {
            EXPECT_LT(angle, 0.5f);
            EXPECT_NEAR(y, 1.0f, 0.02f);  // resting on the stage's top
        }
    }
}

TEST_F(Physics3DTest, TorquesTurnABodyAboutWorldAxes) {
    GameObject* cube = Make(Shape::Box, "Cube", {0, 0, 0}, {1, 1, 1});
    auto* rb = cube->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setAngularDrag(0);
    EXPECT_NEAR(rb->inverseInertia(), 6.0f, 1e-3f);  // a unit cube of mass 1: I = 1/6
    rb->AddTorque({0, 0, 1}, ForceMode::Impulse);
    EXPECT_NEAR(rb->angularVelocity().z, 6.0f, 1e-4f);
    Frames(30);  // half a second: 3 radians about z
    EXPECT_NEAR(QuatAngle(Quat(1, 0, 0, 0), cube->transform()->rotation()), 3.0f * kRad2Deg, 2.0f);
    EXPECT_GT(cube->transform()->TransformDirection({1, 0, 0}).y, 0);  // counter-clockwise seen from +z
    rb->setAngularDrag(5);
    Frames(60);
    EXPECT_LT(rb->angularVelocity().z, 0.1f);
    rb->setFreezeRotation(true);
    rb->AddTorque({0, 10, 0}, ForceMode::VelocityChange);
    const Quat before = cube->transform()->rotation();
    Frames(10);
    EXPECT_LT(QuatAngle(before, cube->transform()->rotation()), 1e-3f);
}

}  // namespace
