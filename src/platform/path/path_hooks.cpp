/*
 * Starts a control point as a copy of the generator's last point.
 */
#include "platform/path/path_hooks.h"

#include "platform/path/level_generator.h"

namespace lumo {

void PathHooks::OnPoint(LevelGenerator& gen, PathPoint& point, int) {
    point = gen.lastPoint;
}

}  // namespace lumo
