#pragma once
// What the window toolkit's source files share and nothing else sees: the 2D matrices of the
// objects' places, the root's rectangle of a box, the toolkit's drawing order base and eases,
// and the one root.
#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Screen.h"
#include "engine/tween/Ease.h"
#include "engine/ui/toolkit/Root.h"

namespace engine::toolkit::parts {

inline constexpr int kOrderBase = 20000;  // the toolkit draws over the widget UI

inline glm::mat3 Translate(float x, float y) {
    glm::mat3 m(1.0f);
    m[2][0] = x;
    m[2][1] = y;
    return m;
}
inline glm::mat3 ScaleM(float sx, float sy) {
    glm::mat3 m(1.0f);
    m[0][0] = sx;
    m[1][1] = sy;
    return m;
}
inline glm::mat3 RotateM(float deg) {
    float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    glm::mat3 m(1.0f);
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
    return m;
}
inline Vec2 Apply(const glm::mat3& m, Vec2 p) {
    glm::vec3 v = m * glm::vec3(p, 1);
    return {v.x, v.y};
}

// The root's rectangle of a local box, for drawing (axis-aligned; rotation is handled by the quad).
inline render::Rect ToScreen(const glm::mat3& toRoot, float w, float h) {
    Vec2 a = Apply(toRoot, {0, 0});
    Vec2 b = Apply(toRoot, {w, 0});
    Vec2 c = Apply(toRoot, {0, h});
    float sx = glm::length(b - a), sy = glm::length(c - a);
    Vec2 centre = Apply(toRoot, {w * 0.5f, h * 0.5f});
    float screenH = static_cast<float>(render::Screen::height());
    return {centre.x - sx * 0.5f, screenH - centre.y - sy * 0.5f, sx, sy};
}
inline float RotationOf(const glm::mat3& toRoot) {
    return -std::atan2(toRoot[0][1], toRoot[0][0]) * kRad2Deg;  // clockwise on screen -> ccw
}

inline float Ease(tween::Ease e, float t) { return tween::Evaluate(e, std::clamp(t, 0.0f, 1.0f)); }

inline Root* root = nullptr;
// While a trace is written: the opaque shapes drawn so far in this frame's toolkit pass, on the
// screen (letters drawn on one of them are not on the world beneath).
inline std::vector<render::Rect> surfaces;
inline int drawSource = 0;

}  // namespace engine::toolkit::parts
