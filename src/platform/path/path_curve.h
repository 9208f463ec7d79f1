#pragma once
#include <vector>

#include "platform/core/math.h"

namespace lumo {

// A smooth centre line through control points (Catmull-Rom), kept as a fine polyline with its
// running length so positions can be looked up by distance along it.
class PathCurve {
  public:
    // Builds the curve from points[first] to points[last], using the neighbours outside that
    // range (when there are any) so adjoining pieces meet smoothly.
    void Build(const std::vector<Vec3>& points, int first, int last, int samplesPerSpan = 6);

    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    Vec3 PositionAt(float distance) const;
    Vec3 DirectionAt(float distance) const;  // unit, along the path
    // A frame at that distance: facing along the path, level with the ground.
    Quat RotationAt(float distance) const;
    const std::vector<Vec3>& samples() const { return samples_; }
    // The curve's exact direction (unit) at its first and last control point: the same for two
    // pieces that meet there, where DirectionAt gives each piece's own nearest chord.
    Vec3 startDirection() const { return startDirection_; }
    Vec3 endDirection() const { return endDirection_; }

  private:
    int SpanAt(float distance, float& t) const;
    std::vector<Vec3> samples_;
    std::vector<float> cumulative_;
    Vec3 startDirection_{0, 0, 1}, endDirection_{0, 0, 1};
};

}  // namespace lumo
