#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace lumo {

class GameObject;

// What a segment's platform looks like: the centre line in the segment's own frame, its width,
// and which kind of segment it is (start, straight, turn, finish).
struct SegmentLookInfo {
    std::vector<Vec3> centreLine;  // local to the segment object
    // The path's own direction at the two ends (local; zero when unknown). Neighbouring segments
    // share these, so their edges meet on the same line with no crack at a turn.
    Vec3 startDirection{0, 0, 0}, endDirection{0, 0, 0};
    float width = 6.0f;
    std::string kind;
    int index = 0;
};

// The looks of everything the run lays out. Each adds renderers (data only) to the object;
// none of them adds behaviour or colliders.
void AddSegmentLook(GameObject& segment, const SegmentLookInfo& info);
void AddSpringLook(GameObject& spring, bool sideways);
void AddFanLook(GameObject& fan);
void AddObstacleLook(GameObject& obstacle, const Vec3& size);
void AddRunningStretchLook(GameObject& marker, bool start, float width);
void AddFinishLineLook(GameObject& line, float width);
void AddAutoWalkLook(GameObject& zone, float width, float length);
void AddRunnerPlaceholderLook(GameObject& runner);
// A stand-in for things other parts of the game fill in (gates, pickups, finishes...).
void AddPlaceholderLook(GameObject& item, const std::string& kind);

}  // namespace lumo
