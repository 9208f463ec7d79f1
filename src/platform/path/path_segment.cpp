/*
 * Places points on or beside a segment's centre line, and finds an object's segment by searching
 * up its parents.
 */
#include "platform/path/path_segment.h"

#include "platform/scene/game_object.h"

namespace lumo {

Vec3 PathSegment::PositionAt(float distance, float sideways) const {
    Vec3 p = curve.PositionAt(distance);
    // The curve's frame is level, so the offset stays horizontal on slopes.
    if (sideways != 0) p += curve.RotationAt(distance) * kRight * sideways;
    return p;
}

PathSegment* PathSegment::Of(const GameObject& go) {
    return go.GetComponentInParent<PathSegment>();
}

}  // namespace lumo
