#pragma once
#include "platform/events/event.h"
#include "platform/path/level_data.h"
#include "platform/path/path_curve.h"
#include "platform/scene/component.h"

namespace lumo {

// One laid segment of the level: its stretch of the centre line and its activation. Segments
// ahead of the runner stay inactive until it comes within the generator's activation distance.
class PathSegment : public Component {
  public:
    int index = 0;
    float startDistance = 0;  // along the whole level
    PathCurve curve;
    SegmentDesc desc;
    bool activated = false;

    float pathLength() const { return curve.length(); }
    // World pose at a distance along the segment and an offset to its right.
    Vec3 PositionAt(float distance, float sideways = 0) const;
    Quat RotationAt(float distance) const { return curve.RotationAt(distance); }

    // Told once, with the segment's index, when the segment becomes active.
    Event<int> Activated;
    void AddActivationListener(const Object* owner, std::function<void(int)> fn) {
        Activated.Add(owner, std::move(fn));
    }
    // The segment an object was laid in, or none.
    static PathSegment* Of(const GameObject& go);
};

}  // namespace lumo
