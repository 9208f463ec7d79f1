#pragma once
#include <string>

#include "platform/core/math.h"

namespace lumo {

class Collider;
class GameObject;
class Rigidbody;

// A solid contact as the components on either side hear it: everything names the other side.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // its body, if it has one
    GameObject* gameObject = nullptr;  // the other collider's object
    Vec3 point{0, 0, 0};               // roughly where the two touch
    Vec3 normal{0, 1, 0};              // points from the other side towards this one
    Vec3 relativeVelocity{0, 0, 0};
};

// What a ray cast found: the nearest collider along the ray.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    std::string tag;
    std::string name;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
};

}  // namespace lumo
