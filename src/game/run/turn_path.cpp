/*
 * Bends the path by picking a signed angle before each segment and spreading it over the segment's
 * control points.
 */
#include "game/run/turn_path.h"

#include "platform/core/rng.h"
#include "platform/path/level_generator.h"

namespace lumo {

void TurnPath::BeforeSegment(LevelGenerator& gen, GameObject& segment) {
    PathHooks::BeforeSegment(gen, segment);
    angle = Rng::Game().Value() > 0.5f ? float(turnAngle) : float(-turnAngle);
}

void TurnPath::OnPoint(LevelGenerator& gen, PathPoint& point, int index) {
    PathHooks::OnPoint(gen, point, index);
    int perSeg = gen.controlPointsPerSegment > 0 ? gen.controlPointsPerSegment : 1;
    // The heading turns before the step: 90 degrees over 3 points adds 30 each.
    gen.heading.y += angle / float(perSeg);
    point.position = gen.StepAhead();
}

}  // namespace lumo
