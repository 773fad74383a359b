#pragma once
#include "EngineFixture.h"
#include "engine/runtime/ColorTarget.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/Tweens.h"

namespace tween_test {

// A tinted component, as sprites and UI images are.
class Tint : public engine::Component, public engine::ColorTarget {
public:
    engine::Color color() const override { return c; }
    void setColor(const engine::Color& v) override { c = v; }
    engine::Color c{1, 1, 1, 1};
};

class TweenTest : public testing_support::EngineTest {
protected:
    engine::Transform* Obj(const char* name = "T") { return engine::GameObject::Create(name)->transform(); }
    // The frame in which pred first holds, counted from now.
    template <class P>
    int FrameWhen(P pred, int max = 1000) { return FramesUntil(pred, max); }
};

}  // namespace tween_test
