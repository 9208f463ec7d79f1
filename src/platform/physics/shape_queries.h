#pragma once
#include "platform/core/math.h"

namespace lumo {

// A collider's shape resolved into world space. Spheres and capsules are a core segment (a == b
// for a sphere) swollen by a radius; boxes are oriented boxes.
struct WorldShape {
    enum class Kind { Round, Box };
    Kind kind = Kind::Round;
    Vec3 a{0, 0, 0}, b{0, 0, 0};  // Round: the core segment
    float radius = 0;             // Round
    Vec3 center{0, 0, 0};         // Box
    Vec3 half{0, 0, 0};           // Box
    Mat3 axes{1.0f};              // Box: columns are the box's right, up, forward
};

struct Aabb {
    Vec3 min{0, 0, 0}, max{0, 0, 0};
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

// The narrow phase: shape-against-shape tests and ray casts on resolved world shapes.
class ShapeQueries {
  public:
    static Aabb Bounds(const WorldShape& s);
    // True when the shapes touch. normal points from b towards a; pushing a along it by depth
    // separates them.
    static bool Overlap(const WorldShape& a, const WorldShape& b, Vec3* normal = nullptr,
                        float* depth = nullptr, Vec3* point = nullptr);
    // Ray against one shape (dir normalised); distance to the first hit within maxDistance. A ray
    // starting inside the shape does not hit it.
    static bool Ray(const WorldShape& s, const Vec3& origin, const Vec3& dir, float maxDistance,
                    float* distance, Vec3* normal);

    static Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p);
    static Vec3 ClosestInBox(const WorldShape& box, const Vec3& p);
};

}  // namespace lumo
