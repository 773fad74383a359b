#pragma once
// The chain's geometry as plain maths: the head leaves a trail of points behind it, and the balls
// behind the head are laid out along that trail at a fixed spacing. BallSnake (BallSnake.h) runs
// these each frame and when the head is consumed.
#include <vector>

#include "engine/math/Math.h"

namespace MiniGames::Snake2::chain {

// points[0] follows the head; a copy of it is kept at index 1 each time the head has moved
// `resolution` away from the newest kept point (a one-point trail gets its copy at once).
void FollowHead(std::vector<engine::Vec3>& points, const engine::Vec3& head, float resolution);

// Where balls 1 to count - 1 go along the trail, `spacing` apart from the head's point on
// (out[0], the head, is left alone; out must hold count entries). Balls the trail is too short
// for wait at its last point. The trail is cut after the segment that holds the last ball.
void LayOut(std::vector<engine::Vec3>& points, float spacing, int count, std::vector<engine::Vec3>& out);

// The head at `consumed` is gone and the ball at `next` leads now: drops the trail points ahead
// of the new head but the nearest, and returns where the trail's first point (and the consumed
// ball) goes: beside the new head, at the old head's x.
engine::Vec3 TrimForNewHead(std::vector<engine::Vec3>& points, const engine::Vec3& consumed, const engine::Vec3& next);

// Sideways speed of the head for a drag of `dragX` world units in one physics step: the drag
// times `dragSpeed`, truncated towards zero, within [minSpeed, maxSpeed].
int SidewaysSpeed(float dragX, float dragSpeed, int minSpeed, int maxSpeed);

}  // namespace MiniGames::Snake2::chain
