#pragma once
// Draws its object between its poses at the last two fixed steps. What moves only in the fixed
// step (50 steps a second) would otherwise stand still on the frames (60 a second) that run no
// step and jump on the next; drawn at the pose of the moment one step before the frame's, it
// moves on every frame. Its children are drawn with it, and a camera carrying one draws its view
// from there. Only drawing reads the drawn pose (Transform::drawnMatrix, Camera's drawn view):
// the object's pose, which the game and the physics read, stays as the steps left it.
//
// A move made outside the fixed steps (by code in Update, a tween, a jump to a new place) is
// drawn at once, and so is the object's first frame after it is enabled. With placedAfterSteps,
// moves made after a step and before the next count as that step's: for an object that code
// places each frame from bodies moving in the step (a chain's balls laid out behind its head).
#include <cstddef>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"

namespace engine {

class StepInterpolation : public Component {
public:
    bool placedAfterSteps = false;

    // Where the object is drawn (its drawn matrix's translation).
    Vec3 drawnPosition() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Pose {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        bool operator==(const Pose&) const = default;
    };
    Pose Now() const;
    void Place(float between);
    void Unlist();
    static void Install();

    Pose before_;        // at the start of the last step
    Pose after_;         // at the end of the last step
    bool hasBefore_ = false, hasAfter_ = false;
    Mat4 shift_{1};
    size_t index_ = 0;   // in the list of enabled ones
    bool listed_ = false;
};

}  // namespace engine
