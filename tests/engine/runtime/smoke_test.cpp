/*
 * Creates a parent and a child and finds the child by its path A/B.
 */
#include "EngineFixture.h"
#include "engine/runtime/GameObject.h"

using testing_support::EngineTest;

TEST_F(EngineTest, CreatesAndFinds) {
    auto* go = engine::GameObject::Create("A");
    engine::GameObject::Create("B", go->transform());
    EXPECT_EQ(engine::GameObject::Find("A/B")->name, "B");
}
