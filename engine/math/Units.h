#pragma once
// World units and canvas units. The reference screen is 1280 canvas units tall and the games'
// cameras show 12.8 world units over it (orthographic size 6.4), so one world unit is 100 canvas
// units: a ball rolling 5 world units a second crosses 500 canvas units a second.
#include "engine/math/Math.h"

namespace engine::units {

inline constexpr float kCanvasPerWorld = 100;

constexpr float WorldToCanvas(float world) { return world * kCanvasPerWorld; }
constexpr float CanvasToWorld(float canvas) { return canvas / kCanvasPerWorld; }
inline Vec2 WorldToCanvas(Vec2 world) { return world * kCanvasPerWorld; }
inline Vec2 CanvasToWorld(Vec2 canvas) { return canvas / kCanvasPerWorld; }
inline Vec3 WorldToCanvas(Vec3 world) { return world * kCanvasPerWorld; }
inline Vec3 CanvasToWorld(Vec3 canvas) { return canvas / kCanvasPerWorld; }

}  // namespace engine::units
