#pragma once
// Frame by frame, where an object is drawn on the screen: what moves must move on every frame,
// evenly, whether or not the frame ran a physics step (60 frames a second over 50 steps).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/runtime/Transform.h"

namespace testing_support {

// Where `t` is drawn, in logical screen pixels through the camera as it is drawn.
inline engine::Vec2 DrawnOnScreen(const engine::render::Camera& cam, const engine::Transform& t) {
    const engine::Vec3 s = cam.WorldToDrawnScreenPoint(engine::Vec3(t.drawnMatrix()[3]));
    return {s.x, s.y};
}

// The screen distance `where` moves over each of `frames` frames, `step` running each frame.
inline std::vector<float> ScreenMoves(int frames, const std::function<void()>& step,
                                      const std::function<engine::Vec2()>& where) {
    std::vector<float> moves;
    engine::Vec2 last = where();
    for (int i = 0; i < frames; ++i) {
        step();
        const engine::Vec2 now = where();
        moves.push_back(glm::distance(now, last));
        last = now;
    }
    return moves;
}

// Every frame's move is at least `least` pixels and within a pixel of the mean over the six
// frames around it (or all of them, when fewer) (one beat of 60 frames against 50 steps), so a speed that changes smoothly
// (a falling ball) passes and a frame that stands still or catches up does not.
inline void ExpectEvenMoves(const std::vector<float>& moves, const std::string& what, float least = 1) {
    const size_t window = std::min<size_t>(6, moves.size());
    for (size_t i = 0; i < moves.size(); ++i) {
        const size_t from = i < 3 ? 0 : std::min(i - 3, moves.size() - window);
        float mean = 0;
        for (size_t k = from; k < from + window; ++k) mean += moves[k];
        mean /= static_cast<float>(window);
        EXPECT_GE(moves[i], least) << what << ", frame " << i;
        EXPECT_NEAR(moves[i], mean, 1) << what << ", frame " << i;
    }
}

}  // namespace testing_support
