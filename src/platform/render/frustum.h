#pragma once
#include "platform/core/math.h"

namespace lumo {

// The six planes of a view-projection, for throwing away what the camera cannot see.
class Frustum {
  public:
    explicit Frustum(const Mat4& viewProjection);
    bool SphereVisible(const Vec3& center, float radius) const;

  private:
    Vec4 planes_[6];
};

}  // namespace lumo
