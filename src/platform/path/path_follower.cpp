/*
 * Moves an object along the level the generator has laid, holding its place as a segment index and
 * a distance within that segment. Update turns the pair into a level distance, adds the step and
 * lets the generator split it again, so crossing into another segment needs no special case.
 * ApplyPose then writes the transform, easing in from the old position while a glide lasts.
 */
#include "platform/path/path_follower.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/path/level_generator.h"
#include "platform/path/path_segment.h"
#include "platform/scene/game_object.h"

namespace lumo {

LevelGenerator* PathFollower::Generator() const {
    return LevelGenerator::Instance;
}

void PathFollower::Awake() {
    if (LevelGenerator* g = Generator()) g->follower = this;
}

void PathFollower::OnDestroy() {
    // Another follower may have taken the slot since, and its registration must stay.
    if (LevelGenerator* g = Generator())
        if (g->follower == this) g->follower = nullptr;
}

float PathFollower::fraction() const {
    LevelGenerator* g = Generator();
    if (!g || currentSegment >= (int)g->segments.size()) return 0;
    float len = g->segments[currentSegment].pathLength;
    return len > 1e-6f ? std::clamp(distance / len, 0.0f, 1.0f) : 0.0f;
}

float PathFollower::levelDistance() const {
    LevelGenerator* g = Generator();
    if (!g || currentSegment >= (int)g->segments.size()) return distance;
    return g->segments[currentSegment].startDistance + distance;
}

void PathFollower::TeleportToFirstSegment(bool instant) {
    if (LevelGenerator* g = Generator()) g->follower = this;
    // Read before ApplyPose moves the object, so the glide starts from where it stands now.
    glideFrom_ = transform().position();
    currentSegment = 0;
    distance = 0;
    glideLeft_ = instant ? 0.0f : glideTime;
    ApplyPose();
}

void PathFollower::PlaceAtFraction(float f) {
    LevelGenerator* g = Generator();
    if (!g || currentSegment >= (int)g->segments.size()) return;
    // Uses the length recorded in the segment's info, which is still there when the segment object
    // is gone.
    distance = std::clamp(f, 0.0f, 1.0f) * g->segments[currentSegment].pathLength;
    ApplyPose();
}

void PathFollower::Update() {
    LevelGenerator* g = Generator();
    if (!g || !g->ready || g->segments.empty()) return;
    if (g->follower != this) g->follower = this;
    if (advancing && speed > 0) {
        float d = levelDistance() + speed * Time::deltaTime;
        // The call also writes distance, so index and distance change together.
        currentSegment = g->SegmentAtDistance(d, distance);
    }
    ApplyPose();
}

void PathFollower::ApplyPose() {
    LevelGenerator* g = Generator();
    if (!g || g->segments.empty()) return;
    currentSegment = std::clamp(currentSegment, 0, (int)g->segments.size() - 1);
    const auto& info = g->segments[currentSegment];
    Vec3 pos;
    Quat rot;
    if (PathSegment* seg = info.segment.Get()) {
        pos = seg->PositionAt(distance);
        rot = seg->RotationAt(distance);
    } else {
        // Its object is gone (passed and removed); the start pose is all that is left.
        pos = info.position;
        rot = info.rotation;
    }
    if (glideLeft_ > 0) {
        glideLeft_ = std::max(0.0f, glideLeft_ - Time::deltaTime);
        // The target is worked out anew on each call, so a glide still meets a follower that is
        // advancing. With glideTime 0.5 and 0.125 left, t is 0.75 and the smoothstep weight about
        // 0.84.
        float t = glideTime > 0 ? 1.0f - glideLeft_ / glideTime : 1.0f;
        pos = glm::mix(glideFrom_, pos, t * t * (3 - 2 * t));
    }
    transform().SetPosition(pos);
    transform().SetRotation(rot);
}

}  // namespace lumo
