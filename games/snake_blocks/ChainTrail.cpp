#include "games/snake_blocks/ChainTrail.h"

#include <algorithm>
#include <cmath>

namespace MiniGames::Snake2::chain {

using engine::Vec3;

void FollowHead(std::vector<Vec3>& points, const Vec3& head, float resolution) {
    if (points.empty()) return;
    points[0] = head;
    if (points.size() == 1) {
        points.push_back(points[0]);
        return;
    }
    const Vec3 d = points[0] - points[1];
    if (glm::dot(d, d) >= resolution * resolution) points.insert(points.begin() + 1, points[0]);
}

void LayOut(std::vector<Vec3>& points, float spacing, int count, std::vector<Vec3>& out) {
    if (points.empty() || count < 1) return;
    float remaining = spacing;
    int b = 1;
    size_t i = 0;
    for (; i + 1 < points.size() && b < count; ++i) {
        Vec3 a = points[i];
        float len = glm::distance(a, points[i + 1]);
        if (len <= 0) continue;  // a point kept twice: nothing to lay along
        const Vec3 dir = (points[i + 1] - a) / len;
        while (remaining <= len && b < count) {
            a += dir * remaining;
            out[static_cast<size_t>(b)] = a;
            len -= remaining;
            remaining = spacing;
            ++b;
        }
        remaining -= len;
    }
    for (; b < count; ++b) out[static_cast<size_t>(b)] = points.back();
    if (i + 1 < points.size()) points.resize(i + 1);
}

Vec3 TrimForNewHead(std::vector<Vec3>& points, const Vec3& consumed, const Vec3& next) {
    const Vec3 towardsOld = consumed - next;
    const float len = glm::length(towardsOld);
    // Both at one spot (balls still waiting together): no direction, every point counts as behind.
    const Vec3 dir = len > 0 ? towardsOld / len : Vec3(0);
    size_t k = 0;
    while (k < points.size() && glm::dot(next - points[k], dir) < 0) ++k;
    if (k > 1) points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(k - 1));
    const Vec3 first{consumed.x, next.y, next.z};
    if (!points.empty()) points[0] = first;
    return first;
}

int SidewaysSpeed(float dragX, float dragSpeed, int minSpeed, int maxSpeed) {
    // A drag worked out from two pointer positions in world units lands a hair off the whole
    // speed it stands for (4.9999995 for 5); the hair is not taken off as a whole unit.
    const float raw = dragX * dragSpeed;
    const float v = std::trunc(raw + std::copysign(1e-3f, raw));
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, static_cast<float>(minSpeed), static_cast<float>(maxSpeed)));
}

}  // namespace MiniGames::Snake2::chain
