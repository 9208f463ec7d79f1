#pragma once
#include <memory>
#include <string>

#include "platform/anim/animation_clip.h"

namespace lumo {

// The hand-keyed clips of the character models (one per animation trigger, plus the three sports
// loops) and of the pets. Built once; every model shares them.
class CharacterClips {
  public:
    // A character clip by state name ("Waving", "Boxing"...); null for an unknown name.
    static std::shared_ptr<const AnimationClip> Get(const std::string& name);
    // Pet clips: "PetIdle", "PetRun", "PetAir".
    static std::shared_ptr<const AnimationClip> GetPet(const std::string& name);
};

}  // namespace lumo
