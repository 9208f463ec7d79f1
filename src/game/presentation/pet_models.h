#pragma once
#include <string>

#include "platform/scene/scene.h"

namespace lumo {

// The nine pets as small low-poly animals on a four-legged skeleton (the humanoid bones reused:
// arms are the front legs or wings, Hips the back of the body, Chest the front), each with an
// Animator whose int "animation" picks idle (0), running (1) or in the air (3). About 1.2 units
// tall, feet on the origin, facing +z.
class PetModels {
  public:
    static constexpr int kCount = 9;

    // The localisation term of a pet's name ("Pets/Puppy"); "" for an id out of range.
    static const char* NameTerm(int id);
    // "Pet0".."Pet8" templates; an id out of range builds pet 0 (with a log line).
    static Template MakeTemplate(int id);
    static void Build(GameObject& root, int id);
};

}  // namespace lumo
