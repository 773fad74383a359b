/*
 * Converts between Euler degrees and quaternions and wraps angles; EulerFromQuat undoes the order
 * in which QuatFromEuler multiplies, so the two must change together.
 */
#include "engine/math/Math.h"
#include <cmath>

namespace engine {

Quat QuatFromEuler(const Vec3& d) {
    Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9999f) a = 0;  // keep exact zero for tiny negative noise
    return a;
}

Vec3 EulerFromQuat(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back out.
    Mat4 m = glm::mat4_cast(q);
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis, so z is set to 0 and y
        // takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

float QuatAngle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value. The dot is the cosine of half the
    // angle: 0.7071 gives 45, doubled to 90.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    if (d > 1) d = 1;
    return 2.0f * std::acos(d) * kRad2Deg;
}

float WrapAngle(float a) {
    a = std::fmod(a, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

}  // namespace engine
