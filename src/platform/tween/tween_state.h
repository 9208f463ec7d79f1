#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace lumo {

class Transform;

// What a tween writes to.
enum class TweenProp : uint8_t {
    Custom,  // getter / setter
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    Rotation,
    LocalRotation,
    Scale,
    ScaleAxis,
    None,  // a delayed call
};

enum class TweenKind : uint8_t { Value, Punch, Shake };

// One tween's whole state, kept by TweenSystem in a slot that is reused once the tween ends.
struct TweenState {
    uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;   // ended; the slot is freed after the current step
    bool started = false;  // start value read
    TweenKind kind = TweenKind::Value;
    TweenProp prop = TweenProp::None;
    uint8_t axis = 0;
    bool hasTarget = false;
    Handle target;
    Transform* transform = nullptr;  // valid while target (its GameObject) lives

    RotateMode rotateMode = RotateMode::Shortest;
    bool relative = false;
    bool unscaled = false;
    bool badEnd = false;  // end value was not finite: finish without touching the property
    Ease ease = kDefaultEase;
    float easeParam = 0.0f;
    float delayLeft = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;  // within the current loop
    int loops = 1;         // -1 for ever
    int loop = 0;          // index of the current loop
    LoopType loopType = LoopType::Restart;

    Vec4 end{0};  // as given
    Vec4 from{0};
    Vec4 to{0};
    Quat qFrom{1, 0, 0, 0};
    Quat qTo{1, 0, 0, 0};

    // Punch and shake.
    Vec3 strength{0};
    int vibrato = 10;
    float elasticity = 1.0f;
    float randomness = 90.0f;
    bool fadeOut = true;
    std::vector<Vec3> shakePoints;

    std::function<Vec4()> get;
    std::function<void(const Vec4&)> set;
    TweenCallback onComplete;
    TweenCallback onUpdate;
};

}  // namespace lumo
