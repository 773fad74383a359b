/*
 * Evaluates a Catmull-Rom curve by distance. The constructor walks the curve in small chords and
 * records the running length at each sample; AtFraction searches that table to turn a distance
 * into a segment and a parameter, which Segment evaluates. The lengths are sums of chords, so more
 * samples give a steadier speed.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine::tween {

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, int samplesPerSegment)
    : points_(std::move(points)), samples_(std::max(1, samplesPerSegment)) {
    int segments = static_cast<int>(points_.size()) - 1;
    if (segments < 1) return;
    // Three points at 16 samples give 2 * 16 + 1 = 33 entries, entry 16 being the middle point.
    cumulative_.reserve(static_cast<size_t>(segments * samples_) + 1);
    cumulative_.push_back(0);
    Vec3 prev = points_[0];
    for (int i = 0; i < segments; ++i)
        for (int k = 1; k <= samples_; ++k) {
            Vec3 p = Segment(i, static_cast<float>(k) / samples_);
            length_ += glm::length(p - prev);
            cumulative_.push_back(length_);
            prev = p;
        }
}

Vec3 CatmullRomPath::Segment(int i, float s) const {
    int n = static_cast<int>(points_.size());
    const Vec3& p1 = points_[i];
    const Vec3& p2 = points_[i + 1];
    // Beyond the ends the curve continues straight, mirroring the neighbouring point.
    Vec3 p0 = i > 0 ? points_[i - 1] : p1 + (p1 - p2);
    Vec3 p3 = i + 2 < n ? points_[i + 2] : p2 + (p2 - p1);
    float s2 = s * s, s3 = s2 * s;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * s3);
}

Vec3 CatmullRomPath::AtFraction(float f) const {
    if (points_.empty()) return Vec3(0);
    if (points_.size() == 1 || f <= 0) return points_.front();
    if (f >= 1) return points_.back();
    float d = f * length_;
    auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), d);
    // At least 1, so that entry k - 1 exists.
    size_t k = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - cumulative_.begin()));
    float a = cumulative_[k - 1], b = cumulative_[k];
    // Coincident points give chords of zero length; the test avoids dividing by it.
    float within = b > a ? (d - a) / (b - a) : 0;
    float sample = static_cast<float>(k - 1) + within;  // in samples from the start
    // Sample 24.5 at 16 per segment is segment 1, s 0.53125. The min keeps a sample rounded up to
    // the table's end in the last segment.
    int seg = std::min(static_cast<int>(sample / samples_), static_cast<int>(points_.size()) - 2);
    float s = sample / samples_ - static_cast<float>(seg);
    return Segment(seg, std::clamp(s, 0.0f, 1.0f));
}

}  // namespace engine::tween
