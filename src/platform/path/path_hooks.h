#pragma once
#include "platform/path/path_point.h"

namespace lumo {

class GameObject;
class LevelGenerator;

// How a level's centre line is shaped. The generator calls BeforeSegment once per segment (with
// the segment's object, tagged by its template) and OnPoint for each of its control points. The
// base behaviour, which overrides run first, gives the point a copy of the last point.
class PathHooks {
  public:
    virtual ~PathHooks() = default;
    virtual void BeforeSegment(LevelGenerator& gen, GameObject& segment) {}
    virtual void OnPoint(LevelGenerator& gen, PathPoint& point, int index);
};

}  // namespace lumo
