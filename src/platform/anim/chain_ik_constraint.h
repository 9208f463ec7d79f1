#pragma once
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace lumo {

// Pulls a bone chain (root ... tip, e.g. shoulder to hand) so the tip reaches a target object.
// The last two links (upper and lower arm) are solved exactly, bending in the plane they already
// bend in; links above them (a shoulder) keep their animated rotation. With chainRotationWeight 1
// the tip also takes the target's rotation. Weight 0 leaves the animated pose untouched.
class ChainIKConstraint : public Component {
  public:
    Ref<GameObject> root;
    Ref<GameObject> tip;
    Ref<GameObject> target;
    float weight = 1.0f;               // 0 = off, 1 = tip on target
    float chainRotationWeight = 1.0f;  // how far the tip takes the target's rotation
    // Bend direction for a fully straight chain, in the root's parent frame (an elbow bends so
    // the forearm swings forward).
    Vec3 bendHint{0, 0, 1};

    // Solves once on the current (animated) pose; the rig calls it after the clips.
    void Solve(float rigWeight = 1.0f);
    bool Valid() const;
};

}  // namespace lumo
