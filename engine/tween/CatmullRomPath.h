#pragma once
// A smooth curve through a list of points (Catmull-Rom), evaluated by distance along it so that
// a tween along the path moves at constant speed.
#include <vector>

#include "engine/math/Math.h"

namespace engine::tween {

class CatmullRomPath {
public:
    CatmullRomPath() = default;
    // The curve passes through every point, in order; fewer than two points give a point.
    explicit CatmullRomPath(std::vector<Vec3> points, int samplesPerSegment = 16);

    float length() const { return length_; }
    const std::vector<Vec3>& points() const { return points_; }
    // The point at a fraction of the length (0 = first point, 1 = last point, exactly).
    Vec3 AtFraction(float fraction) const;

private:
    Vec3 Segment(int i, float s) const;  // point at parameter s in 0..1 of segment i
    std::vector<Vec3> points_;
    std::vector<float> cumulative_;  // length up to each sample
    int samples_ = 16;
    float length_ = 0;
};

}  // namespace engine::tween
