#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/anim/pose.h"

namespace lumo {

// A hand-keyed clip: per bone, key frames of a rotation (Euler degrees relative to the bind
// pose), a track of hips offsets and named events at key frames. Keys are eased with a smooth
// curve through their neighbours, so a few keys give soft, rounded motion.
class AnimationClip {
  public:
    struct EulerKey {
        float time;
        Vec3 euler;  // degrees, applied z, x, then y
    };
    struct VectorKey {
        float time;
        Vec3 value;
    };
    struct ClipEvent {
        float time;
        std::string function;
    };

    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, bool looping)
        : name(std::move(clipName)), length(clipLength), loop(looping) {}

    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;

    // Keys may be added in any order; they are kept sorted by time.
    AnimationClip& Key(HumanBone bone, float time, const Vec3& eulerDeg);
    AnimationClip& Hips(float time, const Vec3& offset);
    AnimationClip& Event(float time, const std::string& function);

    // Pose at `time` seconds (wrapped for loops, held at the ends otherwise). Bones without keys
    // keep their bind rotation.
    void Sample(float time, Pose& out) const;
    bool HasTrack(HumanBone bone) const { return !tracks_[static_cast<size_t>(bone)].empty(); }
    const std::vector<ClipEvent>& events() const { return events_; }

  private:
    float WrapTime(float time) const;
    std::array<std::vector<EulerKey>, kHumanBoneCount> tracks_;
    std::vector<VectorKey> hips_;
    std::vector<ClipEvent> events_;
};

}  // namespace lumo
