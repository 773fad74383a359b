#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/runtime/GameObject.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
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
    ExpectNear(c->transform()->position(), {10, 2, 0});
    c->transform()->setPosition({10, 4, 0});
    ExpectNear(c->transform()->localPosition(), {2, 0, 0});
    ExpectNear(c->transform()->eulerAngles(), {0, 0, 90});
    ExpectNear(c->transform()->lossyScale(), {2, 2, 2});
}

TEST_F(EngineTest, ReparentKeepsWorldOrLocalValues) {
    auto* a = GameObject::Create("A");
    a->transform()->setPosition({5, 5, 0});
    auto* b = GameObject::Create("B");
    b->transform()->setPosition({1, 2, 3});
    b->transform()->SetParent(a->transform());
    ExpectNear(b->transform()->position(), {1, 2, 3});
    ExpectNear(b->transform()->localPosition(), {-4, -3, 3});
    auto* c = GameObject::Create("C");
    c->transform()->setPosition({1, 0, 0});
    c->transform()->SetParent(a->transform(), false);
    ExpectNear(c->transform()->position(), {6, 5, 0});
    // No cycles: a parent cannot go under its own child.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST_F(EngineTest, EulerHelpersRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 0, 45}, {30, 0, 0}, {0, 270, 0}, {10, 20, 30}, {80, 150, 300}};
    for (const Vec3& e : cases) {
        Quat q = QuatFromEuler(e);
        Quat back = QuatFromEuler(EulerFromQuat(q));
        EXPECT_LT(QuatAngle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(EulerFromQuat(QuatFromEuler({0, 0, -90})), {0, 0, 270});
}

TEST_F(EngineTest, SiblingOrderAndPaths) {
    auto* p = GameObject::Create("P");
    auto* a = GameObject::Create("A", p->transform());
    auto* b = GameObject::Create("B", p->transform());
    auto* c = GameObject::Create("C", p->transform());
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), c->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    b->transform()->SetSiblingIndex(0);
    EXPECT_EQ(p->transform()->GetChild(0), b->transform());
    EXPECT_EQ(c->transform()->Path(), "P/C");
    EXPECT_EQ(GameObject::Find("P/C"), c);
    EXPECT_EQ(GameObject::Find("/C"), nullptr);  // "/C" means a root named C
    EXPECT_EQ(p->transform()->Find("Missing/C"), nullptr);
}

TEST_F(EngineTest, VersionChangesWhenAnAncestorMoves) {
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", p->transform());
    auto v = c->transform()->version();
    p->transform()->setLocalPosition({1, 0, 0});
    EXPECT_NE(c->transform()->version(), v);
}
