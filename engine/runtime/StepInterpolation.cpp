#include "engine/runtime/StepInterpolation.h"

#include <algorithm>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"

namespace engine {

namespace {
std::vector<StepInterpolation*>& Live() {
    static std::vector<StepInterpolation*> v;
    return v;
}
}  // namespace

void StepInterpolation::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    World& w = World::Get();
    // The lists are walked by index: nothing in these passes enables or disables one.
    w.AddService("step interpolation: before", Phase::FixedBegin, [] {
        for (StepInterpolation* s : Live()) {
            s->before_ = s->Now();
            s->hasBefore_ = true;
        }
    }, [] { Live().clear(); });
    w.AddService("step interpolation: after", Phase::FixedEnd, [] {
        // One placed after the steps is drawn from where it is placed, not from the step's end.
        for (StepInterpolation* s : Live()) {
            if (s->placedAfterSteps) continue;
            s->after_ = s->Now();
            s->hasAfter_ = true;
        }
    });
    w.AddService("step interpolation: place", Phase::BeforeDraw, [] {
        // How far the frame's time lies past the last step, in steps; the pose drawn is the one
        // of that moment a step earlier.
        const float step = Time::fixedDeltaTime();
        const float between = step > 0 ? std::clamp(static_cast<float>(Time::s.fixedAccumulator / step), 0.0f, 1.0f) : 1.0f;
        for (StepInterpolation* s : Live()) s->Place(between);
    });
}

StepInterpolation::Pose StepInterpolation::Now() const {
    const Transform* t = transform();
    return {t->position(), t->rotation()};
}

void StepInterpolation::Place(float between) {
    Transform* t = transform();
    const Pose now = Now();
    // Not yet seen at a step's start since it was enabled, or moved outside the steps: drawn as it is.
    if (!hasBefore_ || (!placedAfterSteps && (!hasAfter_ || !(now == after_)))) {
        t->drawShift_ = nullptr;
        return;
    }
    const Vec3 p = glm::mix(before_.position, now.position, between);
    const Quat q = glm::slerp(before_.rotation, now.rotation, between);
    if (p == now.position && q == now.rotation) {
        t->drawShift_ = nullptr;
        return;
    }
    // Takes the object's world pose to the drawn one: about its position, turned, then moved.
    shift_ = glm::translate(Mat4(1), p) * glm::mat4_cast(q * glm::inverse(now.rotation)) * glm::translate(Mat4(1), -now.position);
    t->drawShift_ = &shift_;
}

Vec3 StepInterpolation::drawnPosition() const { return Vec3(transform()->drawnMatrix()[3]); }

void StepInterpolation::OnEnable() {
    Install();
    hasBefore_ = hasAfter_ = false;
    if (listed_) return;
    index_ = Live().size();
    Live().push_back(this);
    listed_ = true;
}

void StepInterpolation::Unlist() {
    if (Transform* t = transform(); t && t->drawShift_ == &shift_) t->drawShift_ = nullptr;
    if (!listed_) return;
    auto& live = Live();
    if (index_ < live.size() && live[index_] == this) {
        live[index_] = live.back();
        live[index_]->index_ = index_;
        live.pop_back();
    }
    listed_ = false;
}

void StepInterpolation::OnDisable() { Unlist(); }
void StepInterpolation::OnDestroy() { Unlist(); }

}  // namespace engine
