/*
 * BeforeSegment notes what kind of segment is coming, and OnPoint then uses those flags to place
 * its points, so the hooks must run in that order.
 */
#include "game/run/level_path.h"

#include "platform/path/level_generator.h"
#include "platform/scene/game_object.h"

namespace lumo {

void LevelPath::BeforeSegment(LevelGenerator& gen, GameObject& segment) {
    PathHooks::BeforeSegment(gen, segment);
    inTurn_ = segment.CompareTag("LevelTurn");
    // Flipped before the turn's points are laid: from false, the first turn uses +angle and the
    // second -angle.
    if (inTurn_) dirSwitch = !dirSwitch;
    if (segment.CompareTag("LevelStart")) resetPos = true;
}

void LevelPath::OnPoint(LevelGenerator& gen, PathPoint& point, int index) {
    PathHooks::OnPoint(gen, point, index);
    if (inTurn_) {
        int a = dirSwitch ? angle : -angle;
        int perSeg = gen.controlPointsPerSegment > 0 ? gen.controlPointsPerSegment : 1;
        // Whole-number division: angle 90 over 4 points adds 22 degrees at each point.
        gen.heading.y += float(a / perSeg);
    }
    if (resetPos) {
        point.position = Vec3(0);
        point.rotation = Vec3(0);
        point.autoRotation = true;
        resetPos = false;
        return;
    }
    point.position = gen.StepAhead();
}

}  // namespace lumo
