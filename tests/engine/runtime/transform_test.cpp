/*
 * Checks how a transform's local values, world values and place in the hierarchy depend on one
 * another. The tests build small parent chains, write through one kind of value and read back
 * through another, so a setter is checked by a getter that has to do its own conversion. Expected
 * numbers are either worked out by hand or recomputed from the local values up the chain. Within a
 * test the steps build on each other, so reordering or removing one changes what later lines
 * expect. Objects come as raw pointers that the tests never delete.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "engine/runtime/GameObject.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
// Compares component by component with an absolute tolerance. Angles get no special treatment, so
// 0 and 360 degrees count as different, and expected angles must be written in the range the
// getter returns.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(EngineTest, WorldValuesComposeThroughParents) {
    auto* p = GameObject::Create("P");
    p->transform()->setLocalPosition({10, 0, 0});
    p->transform()->setLocalEulerAngles({0, 0, 90});
    p->transform()->setLocalScale({2, 2, 2});
    auto* c = GameObject::Create("C", p->transform());
    c->transform()->setLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then translation: (1,0,0) doubles to (2,0,0), the
    // quarter turn about z makes it (0,2,0), and the parent's position gives (10,2,0).
    ExpectNear(c->transform()->position(), {10, 2, 0});
    c->transform()->setPosition({10, 4, 0});
    // The same steps undone in reverse: (10,4,0) less the parent's position is (0,4,0), turned
    // back it is (4,0,0), and halved it is (2,0,0).
    ExpectNear(c->transform()->localPosition(), {2, 0, 0});
    ExpectNear(c->transform()->eulerAngles(), {0, 0, 90});
    ExpectNear(c->transform()->lossyScale(), {2, 2, 2});
}

// A world matrix and a lossy scale kept from an earlier read follow every change above them: a
// move, turn or scale of an ancestor, a new parent. Each read equals the product of the local
// matrices (the scale: of the local scales, bit for bit) up the chain, worked out afresh.
TEST_F(EngineTest, WorldMatricesFollowEveryChangeAboveThem) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a->transform());
    auto* c = GameObject::Create("C", b->transform());
    auto* d = GameObject::Create("D");
    c->transform()->setLocalPosition({1, 2, 0});
    auto fresh = [](const Transform* t) {
        Mat4 m = t->LocalMatrix();
        // Each ancestor multiplies from the left, giving root * ... * parent * own. Matrix
        // products do not commute, so the side matters.
        for (Transform* p = t->parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
        return m;
    };
    // Multiplies from the object outwards. Float products can differ in the last bit when grouped
    // differently, and the result is compared exactly, so this order is part of what is tested.
    auto freshScale = [](const Transform* t) {
        Vec3 s = t->localScale();
        for (Transform* p = t->parent(); p; p = p->parent()) s *= p->localScale();
        return s;
    };
    auto expectFresh = [&](const char* what) {
        const Mat4 got = c->transform()->localToWorldMatrix(), want = fresh(c->transform());
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-4f) << what;
        EXPECT_EQ(c->transform()->lossyScale(), freshScale(c->transform())) << what;
    };
    // Reads once before any change, so that there are earlier values which the first change has to
    // make out of date.
    expectFresh("first read");
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes add up and run in this order: moving or scaling D affects C only between the two
    // SetParent calls. Every check compares with the local values as they then stand, not with the
    // world pose before the change.
    const Change changes[] = {
        {"the grandparent moved", [&] { a->transform()->setLocalPosition({5, -3, 1}); }},
        {"the parent turned", [&] { b->transform()->setLocalEulerAngles({0, 0, 30}); }},
        {"the grandparent scaled", [&] { a->transform()->setLocalScale({2, 3, 1}); }},
        {"the parent scaled", [&] { b->transform()->setLocalScale({0.3f, 1.7f, 1}); }},
        {"a new parent, local values kept", [&] { c->transform()->SetParent(d->transform(), false); }},
        {"the new parent moved", [&] { d->transform()->setLocalPosition({-7, 0, 0}); }},
        {"the new parent scaled", [&] { d->transform()->setLocalScale({0.7f, 0.1f, 1}); }},
        {"back under the old parent, world values kept", [&] { c->transform()->SetParent(b->transform()); }},
        {"a new object under the parent", [&] { GameObject::Create("E", b->transform()); }},
        {"only an object elsewhere moved", [&] { d->transform()->setLocalPosition({3, 3, 0}); }},
        {"the parent moved, the grandparent read first",
         [&] {
             b->transform()->setLocalPosition({0, 4, 0});
             (void)a->transform()->localToWorldMatrix();
         }},
        {"the grandparent moved, the parent read first",
         [&] {
             a->transform()->setLocalPosition({1, 1, 1});
             (void)b->transform()->localToWorldMatrix();
         }},
    };
    for (const Change& ch : changes) {
        ch.make();
        expectFresh(ch.what);
    }
}

TEST_F(EngineTest, ReparentKeepsWorldOrLocalValues) {
    auto* a = GameObject::Create("A");
    a->transform()->setPosition({5, 5, 0});
    auto* b = GameObject::Create("B");
    b->transform()->setPosition({1, 2, 3});
    b->transform()->SetParent(a->transform());
    ExpectNear(b->transform()->position(), {1, 2, 3});
    // The parent is neither turned nor scaled, so this is a plain difference: (1,2,3) - (5,5,0).
    ExpectNear(b->transform()->localPosition(), {-4, -3, 3});
    auto* c = GameObject::Create("C");
    c->transform()->setPosition({1, 0, 0});
    c->transform()->SetParent(a->transform(), false);
    // With false the local (1,0,0) stays and the world position shifts by the parent's (5,5,0).
    ExpectNear(c->transform()->position(), {6, 5, 0});
    // No cycles: a parent cannot go under its own child.
    a->transform()->SetParent(b->transform());
    // B is already a child of A, so the call is refused and A remains a root.
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST_F(EngineTest, EulerHelpersRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 0, 45}, {30, 0, 0}, {0, 270, 0}, {10, 20, 30}, {80, 150, 300}};
    for (const Vec3& e : cases) {
        Quat q = QuatFromEuler(e);
        Quat back = QuatFromEuler(EulerFromQuat(q));
        // Compares rotations rather than angles, since different Euler triples can describe the
        // same rotation.
        EXPECT_LT(QuatAngle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(EulerFromQuat(QuatFromEuler({0, 0, -90})), {0, 0, 270});
}

TEST_F(EngineTest, SiblingOrderAndPaths) {
    auto* p = GameObject::Create("P");
    auto* a = GameObject::Create("A", p->transform());
    auto* b = GameObject::Create("B", p->transform());
    auto* c = GameObject::Create("C", p->transform());
    // The order goes from A, B, C to C, A, B, which puts A at index 1.
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), c->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    // Now B, C, A: the others move along and keep their relative order.
    b->transform()->SetSiblingIndex(0);
    EXPECT_EQ(p->transform()->GetChild(0), b->transform());
    EXPECT_EQ(c->transform()->Path(), "P/C");
    EXPECT_EQ(GameObject::Find("P/C"), c);
    EXPECT_EQ(GameObject::Find("/C"), nullptr);  // "/C" means a root named C
    // P does have a child C, but a path fails as soon as one of its steps is missing.
    EXPECT_EQ(p->transform()->Find("Missing/C"), nullptr);
}

TEST_F(EngineTest, VersionChangesWhenAnAncestorMoves) {
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", p->transform());
    auto v = c->transform()->version();
    p->transform()->setLocalPosition({1, 0, 0});
    // Nothing was set on C itself; only the parent's move can have changed its version. Just the
    // difference is checked, not the direction or size of the step.
    EXPECT_NE(c->transform()->version(), v);
}

TEST_F(EngineTest, EulerAnglesReadBackAsSetWhileTheRotationStaysUnchanged) {
    const Vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Vec3& axis : axes) {
        Transform* t = GameObject::Create("T")->transform();
        // A half turn is ambiguous when read from the rotation alone: 180 about y is the same
        // rotation as 180 about both x and z. Getting the same triple back therefore needs the
        // angles as they were set.
        t->setLocalEulerAngles(axis * 180.0f);
        ExpectNear(t->localEulerAngles(), axis * 180.0f);
        ExpectNear(t->eulerAngles(), axis * 180.0f);  // a root's world angles are its local ones
        // "Current + 90" keeps turning the same way about the same axis.
        t->setLocalEulerAngles(t->localEulerAngles() + axis * 90.0f);
        EXPECT_LT(QuatAngle(t->localRotation(), glm::angleAxis(270 * kDeg2Rad, axis)), 1e-3f);
        ExpectNear(t->localEulerAngles(), axis * 270.0f);
        t->setLocalEulerAngles(axis * -90.0f);  // wrapped into [0, 360)
        ExpectNear(t->localEulerAngles(), axis * 270.0f);
        // Changed another way, the angles come from the rotation again.
        t->setLocalRotation(glm::angleAxis(30 * kDeg2Rad, axis));
        ExpectNear(t->localEulerAngles(), axis * 30.0f);
    }
}

TEST_F(EngineTest, AxisTurnsComposeWithTheRotationAboutOwnOrWorldAxes) {
    const Vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Vec3& axis : axes) {
        Transform* parent = GameObject::Create("P")->transform();
        // The turned parent makes local and world rotation differ, so a turn about a world x or z
        // axis wrongly applied in the parent's space would show.
        parent->setLocalEulerAngles({0, 90, 0});
        Transform* t = GameObject::Create("T", parent)->transform();
        const Quat start = QuatFromEuler({20, 0, 10});
        t->setLocalRotation(start);
        t->RotateAxis(axis, 180);
        t->RotateAxis(axis * 3.0f, 180);  // the axis need not be of unit length
        // Multiplying by two half turns flips the sign of every quaternion component, which is
        // still the same rotation, so the comparison is by angle and not by component.
        EXPECT_LT(QuatAngle(t->localRotation(), start), 1e-3f) << "two half turns are a whole one";
        t->RotateAxis(axis, 90);
        // A turn about the object's own axis multiplies on the right of the local rotation.
        EXPECT_LT(QuatAngle(t->localRotation(), start * glm::angleAxis(90 * kDeg2Rad, axis)), 1e-3f);
        const Quat world = t->rotation();
        t->RotateAxis(axis, -45, true);
        // A turn about a world axis multiplies on the left of the world rotation, parent included.
        EXPECT_LT(QuatAngle(t->rotation(), glm::angleAxis(-45 * kDeg2Rad, axis) * world), 1e-3f);
    }
}
