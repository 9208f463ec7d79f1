#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace lumo {
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// Left-handed, y-up, +z forward, like the engine the game was designed on.
inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};

// Euler angles in degrees, applied z, x, then y (yaw last), so (0, y, 0) is a turn about up.
Quat QuatFromEuler(const Vec3& eulerDeg);
Vec3 EulerFromQuat(const Quat& q);
// Rotation that looks along forward with the given up.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float DeltaAngle(float a, float b);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
bool IsFinite(float v);

}  // namespace lumo
