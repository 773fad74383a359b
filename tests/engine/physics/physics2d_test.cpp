/*
 * Builds small 2D scenes in code, steps them frame by frame and checks where bodies end up, which
 * contact hooks arrive and what rays and point queries find. The fixture's helpers make balls with
 * a rigidbody and boxes or an edge floor without one, which therefore stand still. Recorder
 * components on either side of a contact keep the hooks as text for later comparison. Tests that
 * run several cases reset the world before each scene, so object pointers are good for one pass
 * only. Sixty frames make one second, and expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Writes every contact hook it receives as "kind:other", with the fixed step it came in.
struct Recorder : Component {
    std::vector<std::string> calls;
    std::vector<Collision2D> collisions;
    // The other object's name is copied into the text at once, so the record stays readable after
    // that object has been destroyed.
    void Add(const char* kind, Collider2D* other) { calls.push_back(std::string(kind) + ":" + other->gameObject()->name); }
    // Only the enter hook keeps the whole Collision2D, for tests that look at normals, points and
    // velocities; stay and exit leave just their text.
    void OnCollisionEnter2D(const Collision2D& c) override { Add("enter", c.collider); collisions.push_back(c); }
    void OnCollisionStay2D(const Collision2D& c) override { Add("stay", c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("exit", c.collider); }
    void OnTriggerEnter2D(Collider2D* o) override { Add("tenter", o); }
    void OnTriggerStay2D(Collider2D* o) override { Add("tstay", o); }
    void OnTriggerExit2D(Collider2D* o) override { Add("texit", o); }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

// Switches an object off from its first collision hook.
struct SwitchOff : Component {
    // Must be set before the first collision, as the hook uses it unchecked. It may be the
    // component's own object.
    GameObject* target = nullptr;
    void OnCollisionEnter2D(const Collision2D&) override { target->SetActive(false); }
};

class Physics2DTest : public EngineTest {
protected:
    // The body type is left at its default, which falls under gravity; tests that need another
    // type set it afterwards.
    GameObject* Ball(const std::string& name, Vec2 at, float radius = 0.5f) {
        auto* go = GameObject::Create(name);
        go->transform()->setPosition(Vec3(at, 0));
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->setRadius(radius);
        return go;
    }
    // Without a Rigidbody2D the box is static: it blocks, triggers and answers queries but does
    // not fall.
    GameObject* Box(const std::string& name, Vec2 at, Vec2 size, int layer = 0) {
        auto* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->setPosition(Vec3(at, 0));
        go->AddComponent<BoxCollider2D>()->setSize(size);
        return go;
    }
    GameObject* Floor() {
        auto* go = GameObject::Create("Floor");
        go->AddComponent<EdgeCollider2D>()->setPoints({{-20, 0}, {20, 0}});
        return go;
    }
    static float Y(GameObject* go) { return go->transform()->position().y; }
};

TEST_F(Physics2DTest, ElasticBallKeepsItsBounceHeight) {
    Floor()->GetComponent<EdgeCollider2D>()->setSharedMaterial({0, 1});
    GameObject* ball = Ball("Ball", {0, 5.5f});
    ball->GetComponent<CircleCollider2D>()->setSharedMaterial({0, 1});
    std::vector<float> peaks;
    float last = Y(ball), prev = last;
    bool rising = false;
    // Twelve seconds. The ball's centre drops 5 units to y = 0.5, about 1.01 s, so a full bounce
    // takes about 2.02 s and some five peaks fit; the check below asks for at least four.
    for (int i = 0; i < 60 * 12; ++i) {
        Frames(1);
        float y = Y(ball);
        if (y > last) rising = true;
        // A peak is the first frame that goes down after rising, and the higher of the two samples
        // before it is kept. The first fall adds none, because rising is still false then.
        if (rising && y < last) {
            peaks.push_back(prev > last ? prev : last);
            rising = false;
        }
        prev = last;
        last = y;
    }
    ASSERT_GE(peaks.size(), 4u);
    for (float p : peaks) EXPECT_NEAR(p, 5.5f, 0.1f);
    EXPECT_GT(Y(ball), 0.4f);  // never sank through the edge
}

TEST_F(Physics2DTest, TriggerReportsEnterOnceThenStayThenExit) {
    // The zone covers y from -0.5 to 0.5, so a ball of radius 0.25 touches it while its centre
    // lies between 0.75 and -0.75. Two seconds of falling from y = 2 take it right through.
    auto* zone = Box("Zone", {0, 0}, {4, 1});
    zone->GetComponent<BoxCollider2D>()->setIsTrigger(true);
    auto* zoneLog = zone->AddComponent<Recorder>();
    GameObject* ball = Ball("Ball", {0, 2}, 0.25f);
    auto* ballLog = ball->AddComponent<Recorder>();
    Frames(120);
    EXPECT_LT(Y(ball), -1.0f);  // a trigger does not stop it
    for (auto* log : {zoneLog, ballLog}) {
        const char* other = log == zoneLog ? "Ball" : "Zone";
        ASSERT_GE(log->calls.size(), 3u);
        EXPECT_EQ(log->calls.front(), std::string("tenter:") + other);
        EXPECT_EQ(log->calls.back(), std::string("texit:") + other);
        EXPECT_EQ(log->Count(std::string("tenter:") + other), 1);
        EXPECT_EQ(log->Count(std::string("texit:") + other), 1);
        // Taking the one enter and the one exit from the total must leave only stays, so a hook of
        // any other kind would break the sum.
        EXPECT_EQ(log->Count(std::string("tstay:") + other), static_cast<int>(log->calls.size()) - 2);
        EXPECT_EQ(log->Count(std::string("enter:") + other), 0);
    }
}

TEST_F(Physics2DTest, LeavingTheGameEndsContactsForTheOtherSide) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*leave)(GameObject* ball);
    };
    const Case cases[] = {
        {"switched off", [](GameObject* b) { b->SetActive(false); }},
        {"collider disabled", [](GameObject* b) { b->GetComponent<CircleCollider2D>()->setEnabled(false); }},
        {"object destroyed", [](GameObject* b) { Destroy(b); }},
        {"collider destroyed", [](GameObject* b) { Destroy(b->GetComponent<CircleCollider2D>()); }},
        {"parent destroyed", [](GameObject* b) {
             // The parent is created only at the moment of leaving, when the contacts already
             // exist, so this case shows that destroying an object also ends the contacts of its
             // children.
             auto* parent = GameObject::Create("Parent");
             b->transform()->SetParent(parent->transform());
             Destroy(parent);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Reset();
        auto* zone = Box("Zone", {0, 0}, {4, 4});
        zone->GetComponent<BoxCollider2D>()->setIsTrigger(true);
        auto* zoneLog = zone->AddComponent<Recorder>();
        // The wall's top is at -1.25 and the ball's lowest point starts at -1.4, so they overlap
        // from the first step. The zone spans -2 to 2 and holds the ball as well, which gives both
        // logs their enter within ten frames.
        auto* wall = Box("Wall", {0, -1.5f}, {4, 0.5f});
        auto* wallLog = wall->AddComponent<Recorder>();
        GameObject* ball = Ball("Ball", {0, -0.9f}, 0.5f);
        Frames(10);
        ASSERT_EQ(zoneLog->Count("tenter:Ball"), 1);
        ASSERT_EQ(wallLog->Count("enter:Ball"), 1);
        c.leave(ball);
        Frames(3);
        EXPECT_EQ(zoneLog->Count("texit:Ball"), 1);
        EXPECT_EQ(wallLog->Count("exit:Ball"), 1);
        // Nothing may follow the exit, such as a stay for a ball that has already left.
        EXPECT_EQ(zoneLog->calls.back(), "texit:Ball");
    }
}

TEST_F(Physics2DTest, RaycastSkipsMaskedLayers) {
    Box("Near", {2, 0}, {1, 1}, 8);
    Box("Middle", {5, 0}, {1, 1}, 9);
    Box("Far", {8, 0}, {1, 1}, 10);
    // A set bit lets the ray meet that layer. The boxes are one unit wide, so their near sides lie
    // at 1.5, 4.5 and 7.5; clearing bit 8 makes the ray pass Near and stop at Middle. A null name
    // means no hit is expected.
    struct Case { uint32_t mask; const char* hit; float distance; };
    const Case cases[] = {
        {LayerMask::kAll, "Near", 1.5f},
        {~(1u << 8), "Middle", 4.5f},
        {1u << 10, "Far", 7.5f},
        {~((1u << 8) | (1u << 9) | (1u << 10)), nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 20, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject()->name, c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        // The fraction is the part of the ray's length used up: 1.5 of 20 gives 0.075.
        EXPECT_NEAR(hit.fraction, c.distance / 20, 0.002f);
        EXPECT_NEAR(hit.point.x, c.distance, 0.02f);
        EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    }
    // With Middle's layer masked out, the remaining hits come sorted from near to far.
    auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 20, ~(1u << 9));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject()->name, "Near");
    EXPECT_EQ(all[1].collider->gameObject()->name, "Far");
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f, LayerMask::kAll));  // too short
}

TEST_F(Physics2DTest, ACastThatStartsInsideAColliderMeetsItThereUnlessToldToSkipIt) {
    GameObject* wall = Box("Wall", {0, 0}, {2, 2}, 8);
    GameObject* round = GameObject::Create("Round");
    round->transform()->setPosition(Vec3(0.5f, 0, 0));
    auto* zone = round->AddComponent<CircleCollider2D>();
    zone->setRadius(0.8f);
    zone->setIsTrigger(true);
    GameObject* notch = GameObject::Create("Notch");  // concave: held by one of its pieces
    notch->transform()->setPosition(Vec3(0, 6, 0));
    // The outline is an upright arm from x = 0 to 1 on a foot that is half a unit high. The empty
    // notch lies at x < 0 above the foot, whose top is at y = 5.5 in the world.
    notch->AddComponent<PolygonCollider2D>()->setPoints({{-1, -1}, {1, -1}, {1, 1}, {0, 1}, {0, -0.5f}, {-1, -0.5f}});
    Box("Far", {6, 0}, {1, 1}, 9);
    struct Case {
        const char* what;
        Vec2 origin, direction;
        uint32_t mask;
        Physics2D::StartInside start;
        const char* hit;
        float distance;
    };
    using S = Physics2D::StartInside;
    // Far's near side is at x = 5.5, so a ray from x = -0.5 that passes the wall travels 6. The
    // wall ends at x = 1, and a start exactly on that edge counts as inside. From (-0.5, 6.5) in
    // the notch, the ray down meets the foot after 1.
    const Case cases[] = {
        {"inside a box", {-0.5f, 0.5f}, {0, 1}, 1u << 8, S::Hit, "Wall", 0},
        {"inside a box, skipped", {-0.5f, 0.5f}, {1, 0}, (1u << 8) | (1u << 9), S::Skip, "Far", 6},
        {"inside a trigger circle", {1.2f, 0}, {1, 0}, ~(1u << 8), S::Hit, "Round", 0},
        {"inside a box on a masked layer", {-0.5f, 0}, {1, 0}, 1u << 9, S::Hit, "Far", 6},
        {"on the box's edge", {1, -0.5f}, {1, 0}, 1u << 8, S::Hit, "Wall", 0},
        {"in the concave outline's arm", {0.5f, 6.5f}, {1, 0}, LayerMask::kAll, S::Hit, "Notch", 0},
        {"in the concave outline's notch", {-0.5f, 6.5f}, {0, -1}, LayerMask::kAll, S::Hit, "Notch", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The direction is passed with length 3 while the expected distances stay in world units,
        // so a vector that is not normalised must not stretch them.
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction * 3.0f, 20, c.mask, c.start);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject()->name, c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        // A ray that starts inside has no surface point to report, so the hit lies at the origin
        // with fraction 0 and its normal is the reversed direction.
        if (c.distance == 0) {
            EXPECT_EQ(hit.fraction, 0);
            EXPECT_NEAR(glm::length(hit.point - c.origin), 0, 1e-6f);
            EXPECT_NEAR(glm::length(hit.normal + c.direction), 0, 1e-6f);  // against the ray
        }
    }
    // Every holder first, then what the ray meets on its way out; the default is the same for all.
    auto all = Physics2D::RaycastAll({0.6f, 0}, {1, 0}, 20, LayerMask::kAll);
    // The point (0.6, 0) lies in both the wall and the circle. Which of the two comes first is
    // left open; only their distance of 0 is checked.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].distance, 0);
    EXPECT_EQ(all[1].distance, 0);
    EXPECT_EQ(all[2].collider->gameObject()->name, "Far");
    auto skipped = Physics2D::RaycastAll({0.6f, 0}, {1, 0}, 20, LayerMask::kAll, Physics2D::StartInside::Skip);
    // Skipping drops a holder altogether: its far side, which the ray crosses on the way out, is
    // not reported either.
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].collider->gameObject()->name, "Far");
    (void)wall;
}

TEST_F(Physics2DTest, APointInsideAColliderFindsItsNearestWayOut) {
    enum Kind { BoxShape, TurnedBox, Circle, Triangle };
    struct Case {
        const char* what;
        Kind kind;
        Vec2 point;   // the collider stands at (5, 0)
        bool inside;
        Vec2 exit, normal;
        float depth;
    };
    const Case cases[] = {
        {"box, near its left side", BoxShape, {4.2f, 0.1f}, true, {4, 0.1f}, {-1, 0}, 0.2f},
        {"box, near its top", BoxShape, {5.3f, 0.9f}, true, {5.3f, 1}, {0, 1}, 0.1f},
        {"box, outside", BoxShape, {6.2f, 0}, false, {}, {}, 0},
        {"box turned 90 degrees, near its right side", TurnedBox, {6.9f, 0}, true, {7, 0}, {1, 0}, 0.1f},
        {"circle", Circle, {5, -0.75f}, true, {5, -1}, {0, -1}, 0.25f},
        {"triangle, near its slope", Triangle, {5.4f, 0.1f}, true, {5.44f, 0.12f}, {0.894f, 0.447f}, 0.0447f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        GameObject* go = GameObject::Create("Shape");
        go->transform()->setPosition(Vec3(5, 0, 0));
        Collider2D* col = nullptr;
        switch (c.kind) {
            case BoxShape: col = go->AddComponent<BoxCollider2D>(); static_cast<BoxCollider2D*>(col)->setSize({2, 2}); break;
            case TurnedBox:
                // Turned by 90 degrees, the 2 by 4 box is 4 wide in the world and reaches from x =
                // 3 to 7. The exit and its normal are expected in world space, not in the box's
                // own axes.
                go->transform()->setEulerAngles(Vec3(0, 0, 90));
                col = go->AddComponent<BoxCollider2D>();
                static_cast<BoxCollider2D*>(col)->setSize({2, 4});
                break;
            case Circle: col = go->AddComponent<CircleCollider2D>(); static_cast<CircleCollider2D*>(col)->setRadius(1); break;
            case Triangle:
                col = go->AddComponent<PolygonCollider2D>();
                static_cast<PolygonCollider2D*>(col)->setPoints({{-1, -1}, {1, -1}, {-1, 3}});
                break;
        }
        auto exit = col->NearestExit(c.point);
        // A point outside yields no exit, and the remaining checks are skipped for it.
        ASSERT_EQ(exit.has_value(), c.inside);
        if (!exit) continue;
        EXPECT_NEAR(glm::length(exit->point - c.exit), 0, 2e-3f);
        EXPECT_NEAR(glm::length(exit->normal - c.normal), 0, 2e-3f);
        EXPECT_NEAR(exit->depth, c.depth, 2e-3f);
        // A step of 0.001 along the normal must leave the shape, which would fail if the normal
        // pointed inwards or the exit lay too deep.
        EXPECT_FALSE(col->OverlapPoint(exit->point + exit->normal * 1e-3f));  // just outside
    }
}

TEST_F(Physics2DTest, KinematicPairsWithKinematicOrStaticReportNoContact) {
    struct Case { RigidbodyType2D other; bool trigger; bool contact; };
    const Case cases[] = {
        {RigidbodyType2D::Kinematic, false, false},
        {RigidbodyType2D::Kinematic, true, false},
        {RigidbodyType2D::Static, false, false},
        {RigidbodyType2D::Dynamic, false, true},
    };
    for (const Case& c : cases) {
        // Makes a distinct number for each row, so the two kinematic cases can be told apart in a
        // failure message.
        SCOPED_TRACE(static_cast<int>(c.other) * 10 + c.trigger);
        World::Reset();
        // Without gravity the dynamic ball stays at the origin until the mover reaches it.
        Physics2D::gravity = {0, 0};
        GameObject* mover = Ball("Mover", {-3, 0});
        mover->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
        auto* log = mover->AddComponent<Recorder>();
        GameObject* still = Ball("Still", {0, 0});
        still->GetComponent<Rigidbody2D>()->setBodyType(c.other);
        still->GetComponent<CircleCollider2D>()->setIsTrigger(c.trigger);
        // Moved by code through the other body, as a tween would.
        for (int i = 0; i < 60; ++i) {
            // The mover goes from -3 to -3 + 59 * 0.1 = 2.9 in steps of 0.1. Both radii are 0.5,
            // so it overlaps a ball at the origin for many frames and no pair is missed by jumping
            // over it.
            mover->transform()->setPosition(Vec3(-3 + i * 0.1f, 0, 0));
            Frames(1);
        }
        EXPECT_EQ(!log->calls.empty(), c.contact);
        // A kinematic body ends exactly where code put it, even after pushing a dynamic one.
        EXPECT_NEAR(mover->transform()->position().x, 2.9f, 1e-4f);
    }
}

TEST_F(Physics2DTest, HooksSkipObjectsSwitchedOffEarlierInTheDispatch) {
    // The floor exists first, so its side of the contact is delivered first.
    GameObject* floor = Floor();
    // The recorder is added before SwitchOff, so the floor notes the arrival before its next
    // component switches the ball off.
    auto* floorLog = floor->AddComponent<Recorder>();
    GameObject* ball = Ball("Ball", {0, 0.6f});
    floor->AddComponent<SwitchOff>()->target = ball;
    auto* ballLog = ball->AddComponent<Recorder>();
    // Second case: on one object, the first hook switches its own object off.
    GameObject* other = Ball("Other", {5, 0.6f});
    // Here the order is reversed: SwitchOff comes before the recorder on the same object, so the
    // recorder has to be skipped although the dispatch to its object has already begun.
    other->AddComponent<SwitchOff>()->target = other;
    auto* otherLog = other->AddComponent<Recorder>();
    // The balls start 0.1 above the floor and land after about 0.14 s, well within this half
    // second.
    Frames(30);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_FALSE(other->activeSelf());
    // Neither the enter nor the later exit may reach a component whose object is inactive by then.
    EXPECT_TRUE(ballLog->calls.empty());
    EXPECT_TRUE(otherLog->calls.empty());
    // The floor heard both arrive and, once they were switched off, both leave.
    EXPECT_EQ(floorLog->Count("enter:Ball"), 1);
    EXPECT_EQ(floorLog->Count("exit:Ball"), 1);
    EXPECT_EQ(floorLog->Count("exit:Other"), 1);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0.6f}, LayerMask::kAll));
}

TEST_F(Physics2DTest, CollisionMatrixDecidesWhoTouches) {
    // A pair of -1 leaves the matrix untouched. The last row ignores 8 with 9 while the floor is
    // on 10, so the ball must still land.
    struct Case { int ball, floor; int ignoreA, ignoreB; bool lands; };
    const Case cases[] = {
        {8, 9, -1, -1, true},
        {8, 9, 8, 9, false},
        {8, 9, 9, 8, false},  // the matrix is symmetric
        {8, 8, 8, 8, false},
        {8, 10, 8, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ball * 100 + c.floor);
        World::Reset();
        if (c.ignoreA >= 0) Physics2D::IgnoreLayerCollision(c.ignoreA, c.ignoreB, true);
        // The matrix is read in both orders, since a pair has no first or second layer.
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(c.floor, c.ball), !c.lands);
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(c.ball, c.floor), !c.lands);
        Box("Floor", {0, 0}, {10, 1}, c.floor);
        GameObject* ball = Ball("Ball", {0, 2});
        // The layer is set after the collider was added, so the simulation has to use the current
        // layer and not the one from creation.
        ball->layer = c.ball;
        Frames(90);
        // The floor's top is at 0.5, so a ball that lands rests with its centre near y = 1; one
        // that passes is far below after a second and a half.
        EXPECT_EQ(Y(ball) > 0.9f, c.lands);
    }
    // A change of the matrix parts bodies already resting on each other.
    World::Reset();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));  // the matrix resets with the world
    Box("Floor", {0, 0}, {10, 1}, 9);
    GameObject* ball = Ball("Ball", {0, 2});
    ball->layer = 8;
    Frames(60);
    EXPECT_GT(Y(ball), 0.9f);
    // Leaving out the last argument means ignoring the pair. The ball already rests on the floor
    // here, so the change must also end an existing contact and set the ball falling again.
    Physics2D::IgnoreLayerCollision(8, 9);
    Frames(60);
    EXPECT_LT(Y(ball), -1.0f);
}

TEST_F(Physics2DTest, TimeScaleZeroHoldsTheSimulation) {
    GameObject* ball = Ball("Ball", {0, 5});
    Time::setTimeScale(0);
    Frames(30);
    // Half a second of frames at scale 0 may neither move the ball nor build up speed that would
    // be let loose later.
    EXPECT_FLOAT_EQ(Y(ball), 5.0f);
    EXPECT_FLOAT_EQ(ball->GetComponent<Rigidbody2D>()->velocity().y, 0.0f);
    Time::setTimeScale(0.5f);
    Frames(30);  // a quarter second of game time
    // Thirty frames at half speed are 0.25 s of game time, so the speed should be near -2.4. The
    // tolerance of 0.3 leaves room for a fixed step more or less.
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().y, -9.81f * 0.24f, 0.3f);
}

TEST_F(Physics2DTest, ContactCarriesOtherSideAndNormalsTowardsReceiver) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<Recorder>();
    GameObject* ball = Ball("Ball", {1, 1});
    auto* ballLog = ball->AddComponent<Recorder>();
    Frames(60);
    // Exactly one enter on each side: the ball must not bounce or lose and regain contact after
    // landing.
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    ASSERT_EQ(floorLog->collisions.size(), 1u);
    const Collision2D& b = ballLog->collisions[0];
    EXPECT_EQ(b.gameObject, floor);
    // The floor has no Rigidbody2D, so the ball's record names the other object but a null body.
    EXPECT_EQ(b.rigidbody, nullptr);
    EXPECT_EQ(b.ownRigidbody, ball->GetComponent<Rigidbody2D>());
    ASSERT_GE(b.contactCount(), 1);
    EXPECT_NEAR(b.GetContact(0).normal.y, 1, 1e-4f);
    EXPECT_NEAR(b.GetContact(0).point.x, 1, 0.02f);
    EXPECT_NEAR(b.GetContact(0).point.y, 0, 0.05f);
    // The relative velocity is the other side's minus the receiver's own. The ball falls 0.5 units
    // and lands at about 3.1 units per second, so it reads about +3.1 for the ball and -3.1 for
    // the floor.
    EXPECT_GT(b.relativeVelocity.y, 2.0f);  // the floor rushes up towards a falling ball
    const Collision2D& f = floorLog->collisions[0];
    EXPECT_EQ(f.gameObject, ball);
    EXPECT_EQ(f.rigidbody, ball->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(f.GetContact(0).normal.y, -1, 1e-4f);
    EXPECT_LT(f.relativeVelocity.y, -2.0f);
    EXPECT_GT(ballLog->Count("stay:Floor"), 10);
}

TEST_F(Physics2DTest, BodiesFollowTransformsMovedByCode) {
    // A static collider moved and turned by code answers queries at its new place at once.
    GameObject* wall = Box("Wall", {0, 0}, {1, 4});
    wall->transform()->setPosition(Vec3(6, 0, 0));
    wall->transform()->setEulerAngles(Vec3(0, 0, 90));
    // The 1 by 4 wall now lies on its side and covers x from 4 to 8 and y from -0.5 to 0.5. The
    // second point, (6, 1.5), would be inside if only the move had been taken over and not the
    // turn. No frame runs before the queries.
    EXPECT_TRUE(Physics2D::OverlapPoint({7.5f, 0}, LayerMask::kAll));
    EXPECT_FALSE(Physics2D::OverlapPoint({6, 1.5f}, LayerMask::kAll));
    // A kinematic child of a turning parent is carried round and still pushes dynamic bodies.
    Physics2D::gravity = {0, 0};
    GameObject* hub = GameObject::Create("Hub");
    GameObject* arm = GameObject::Create("Arm", hub->transform());
    arm->transform()->setLocalPosition(Vec3(2, 0, 0));
    arm->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    arm->AddComponent<BoxCollider2D>()->setSize({0.5f, 0.5f});
    // The ball's lowest point is at 1.9, in the path of the arm, which circles at radius 2 and
    // reaches (0, 2) moving towards negative x.
    GameObject* ball = Ball("Ball", {0, 2.2f}, 0.3f);
    auto* log = ball->AddComponent<Recorder>();
    for (int i = 1; i <= 60; ++i) {
        // Only the parent turns, by 1.5 degrees a frame and 90 in all, so the arm's body has to
        // pick up a movement its own local transform never shows.
        hub->transform()->setEulerAngles(Vec3(0, 0, i * 1.5f));
        Frames(1);
    }
    Vec3 p = arm->transform()->position();
    EXPECT_NEAR(p.x, 2 * std::cos(90 * kDeg2Rad), 1e-4f);
    EXPECT_NEAR(p.y, 2 * std::sin(90 * kDeg2Rad), 1e-4f);
    // Writing world positions back into the child each step would let rounding errors pile up in
    // its local position.
    EXPECT_NEAR(arm->transform()->localPosition().x, 2, 1e-5f);  // no drift from write-backs
    EXPECT_EQ(log->Count("enter:Arm"), 1);
    EXPECT_LT(ball->transform()->position().x, -0.05f);  // pushed along the arm's path
}

TEST_F(Physics2DTest, DynamicBodyHonoursConstraintsAndImpulses) {
    Physics2D::gravity = {0, 0};
    GameObject* ball = Ball("Ball", {0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->setMass(2);
    rb->setConstraints(kFreezePositionY);
    // An impulse of 4 on a mass of 2 gives 2 units per second, so x is near 2 after one second.
    // The same impulse along y has no effect because that axis is frozen.
    rb->AddForce({4, 4}, ForceMode2D::Impulse);
    rb->setAngularVelocity(90);
    Frames(60);  // one second
    EXPECT_NEAR(ball->transform()->position().x, 2, 0.05f);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, 0);
    EXPECT_NEAR(rb->rotation(), 90, 3);
    // The ball is still turning at this point, so the freeze has to stop a rotation under way and
    // not just prevent a new one.
    rb->setFreezeRotation(true);
    float before = rb->rotation();
    Frames(30);
    EXPECT_FLOAT_EQ(rb->rotation(), before);
    // A body taken out of the simulation stops although it was still moving, and point queries no
    // longer find its collider.
    rb->setSimulated(false);
    float x = ball->transform()->position().x;
    Frames(30);
    EXPECT_FLOAT_EQ(ball->transform()->position().x, x);
    EXPECT_FALSE(Physics2D::OverlapPoint({x, 0}, LayerMask::kAll));
}

TEST_F(Physics2DTest, ShapesStandWhereOffsetTurnAndScalePutThem) {
    // These names apply inside this test only; Box hides the fixture's helper of the same name, so
    // the objects are built by hand below.
    enum Kind { Circle, Box, Triangle, Ell, Edge };
    struct Case {
        const char* what;
        Kind kind;
        Vec2 offset;
        float turn;
        Vec3 scale;
        float rayY;     // a ray along +x from (0, rayY)
        float distance; // < 0: no hit
    };
    // The default circle has radius 0.5 and the default box side 1, hence 5 - 0.5 = 4.5. Scaling
    // by (2, 1, 1) takes the larger factor for a circle: radius 1, distance 4. A box turned by 45
    // degrees shows its half diagonal, 0.7071. The triangle's left side is at x = -0.25 for y =
    // 0.25, which gives 4.75.
    const Case cases[] = {
        {"circle", Circle, {0, 0}, 0, Vec3(1), 0, 4.5f},
        {"scaled circle", Circle, {0, 0}, 0, Vec3(2, 1, 1), 0, 4},
        {"box with offset", Box, {0, 1}, 0, Vec3(1), 1, 4.5f},
        {"offset box missed", Box, {0, 1}, 0, Vec3(1), 0, -1},
        {"box turned on its corner", Box, {0, 0}, 45, Vec3(1), 0, 5 - 0.7071f},
        {"stretched box", Box, {0, 0}, 0, Vec3(3, 1, 1), 0, 3.5f},
        {"triangle", Triangle, {0, 0}, 0, Vec3(1), 0.25f, 4.75f},
        {"concave outline, arm", Ell, {0, 0}, 0, Vec3(1), -0.75f, 4},
        {"concave outline, notch", Ell, {0, 0}, 0, Vec3(1), 0.75f, 5},
        {"edge", Edge, {0, 0}, 0, Vec3(1), 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        GameObject* go = GameObject::Create("Shape");
        go->transform()->setPosition(Vec3(5, 0, 0));
        go->transform()->setEulerAngles(Vec3(0, 0, c.turn));
        go->transform()->setLocalScale(c.scale);
        Collider2D* col = nullptr;
        switch (c.kind) {
            case Circle: col = go->AddComponent<CircleCollider2D>(); break;
            case Box: col = go->AddComponent<BoxCollider2D>(); break;
            case Triangle:
                col = go->AddComponent<PolygonCollider2D>();
                static_cast<PolygonCollider2D*>(col)->setPoints({{0, 1}, {-0.5f, -0.5f}, {0.5f, -0.5f}});
                break;
            case Ell:
                col = go->AddComponent<PolygonCollider2D>();
                static_cast<PolygonCollider2D*>(col)->setPoints({{-1, -1}, {1, -1}, {1, 1}, {0, 1}, {0, -0.5f}, {-1, -0.5f}});
                break;
            case Edge:
                col = go->AddComponent<EdgeCollider2D>();
                static_cast<EdgeCollider2D*>(col)->setPoints({{0, -1}, {0, 1}});
                break;
        }
        // The offset is set once the collider and its points exist, so the shape has to be moved
        // after its creation. With offset 1 the box covers y from 0.5 to 1.5, and a ray at y = 0
        // passes below it.
        col->setOffset(c.offset);
        RaycastHit2D hit = Physics2D::Raycast({0, c.rayY}, {1, 0}, 20, LayerMask::kAll);
        EXPECT_EQ(static_cast<bool>(hit), c.distance >= 0);
        // Distances are compared only when a hit was both found and expected; the line above
        // already reports a mismatch.
        if (hit && c.distance >= 0) {
            EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        }
    }
}

TEST_F(Physics2DTest, CollidersFindTheirBodyInAnyOrderAndFallBackToStatic) {
    enum Setup { BodyFirst, ColliderFirst, ColliderOnChild };
    for (Setup setup : {BodyFirst, ColliderFirst, ColliderOnChild}) {
        SCOPED_TRACE(setup);
        World::Reset();
        Box("Floor", {0, -5}, {20, 1});
        GameObject* go = GameObject::Create("Body");
        go->transform()->setPosition(Vec3(0, 0, 0));
        // In the third setup the collider sits on a child, so its body has to be found further up
        // the hierarchy.
        GameObject* holder = setup == ColliderOnChild ? GameObject::Create("Part", go->transform()) : go;
        Rigidbody2D* rb = nullptr;
        if (setup == BodyFirst) rb = go->AddComponent<Rigidbody2D>();
        auto* col = holder->AddComponent<BoxCollider2D>();
        // Here the collider exists before its body and has to be attached when the body arrives.
        // The check below runs before any frame, so the link must be there at once.
        if (setup != BodyFirst) rb = go->AddComponent<Rigidbody2D>();
        EXPECT_EQ(col->attachedRigidbody(), rb);
        // Half a second of falling covers about 1.2 units, which stays clear of the floor's top at
        // -4.5.
        Frames(30);
        float y = go->transform()->position().y;
        EXPECT_LT(y, -0.5f);  // it falls with the body
        // Without its body the collider stays where it is and still blocks rays.
        Destroy(rb);
        Frames(30);
        EXPECT_EQ(col->attachedRigidbody(), nullptr);
        EXPECT_TRUE(col->inSimulation());
        // The height must equal the one read before the body was destroyed, so no last step may
        // move the object once Destroy was called.
        EXPECT_FLOAT_EQ(go->transform()->position().y, y);
        EXPECT_EQ(Physics2D::Raycast({-5, y}, {1, 0}, 10, LayerMask::kAll).collider, col);
    }
}

}  // namespace

// No fixture: in a process of its own (as ctest runs each case) this is the 2D world's first use,
// which must not drop the layer names a scene has already given.
TEST(Physics2DLayers, NamesGivenBeforeTheWorldsFirstUseStay) {
    LayerMask::SetLayerName(9, "Board");
    // This is the first physics call here and comes after the name was given. Passing false leaves
    // the pair colliding, so the call only serves to bring the world into being.
    Physics2D::IgnoreLayerCollision(9, 9, false);
    EXPECT_EQ(LayerMask::NameToLayer("Board"), 9);
    // Layer names outlive the test, so they are cleared for others that run in the same process.
    LayerMask::ResetNames();
}
