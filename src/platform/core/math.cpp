/*
 * Conversions between Euler angles, directions and quaternions, and small scalar helpers for
 * easing and angles. Angles are in degrees outside and radians inside. Both Euler conversions must
 * keep to the same turning order, or a round trip would change the rotation.
 */
#include "platform/core/math.h"

#include <cmath>

namespace lumo {

Quat QuatFromEuler(const Vec3& e) {
    Quat qx = glm::angleAxis(e.x * kDeg2Rad, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(e.y * kDeg2Rad, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(e.z * kDeg2Rad, Vec3(0, 0, 1));
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
    return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& q) {
    // Inverse of y * x * z ordering.
    Mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin gives NaN.
    sx = Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking almost straight up or down, yaw and roll turn about the same axis, so all of it
        // goes to yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        return deg;
    };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f || !std::isfinite(len)) return Quat(1, 0, 0, 0);
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // Forward along up leaves no sideways axis, so +z stands in for up, and +x is the last resort.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    Mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    // The clamp stops overshoot: Lerp(60, 40, 1.5) is 40.
    return a + (b - a) * Clamp01(t);
}
float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
float MoveTowards(float c, float t, float d) {
    if (std::fabs(t - c) <= d) return t;
    return c + (t > c ? d : -d);
}
float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    // Takes the short way round: from 350 to 10, -340 becomes 20.
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
// A critically damped spring: the caller keeps velocity between calls. The fraction approximates
// e^-x, so a long dt settles towards the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = smoothTime < 1e-4f ? 1e-4f : smoothTime;
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    return target + (change + temp) * exp;
}
bool IsFinite(float v) {
    return std::isfinite(v);
}

}  // namespace lumo
