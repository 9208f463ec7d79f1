#pragma once
#include <string>
#include <vector>

#include "game/characters/character_types.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

// Character portraits: at start-up each roster character's model is posed and rendered into a
// picture under its `CharacterIcon` id, which the UI shows. Without a renderer (headless runs)
// nothing is drawn and the UI falls back to its plain picture.
class CharacterIcon : public Component {
  public:
    int size = 256;  // pixels, square

    void Start() override;

    // Renders every character of `roster` (its first skin); returns how many were drawn.
    static int RenderAll(Scene& scene, const std::vector<Character>& roster, int size);
    static bool RenderPortrait(Scene& scene, const Character& c, int size);
    // Head and shoulders of a model standing at the origin facing -z (towards the sun), seen a
    // little from its right.
    static CameraOutput PortraitCamera();

    // A UI sheet of every portrait in a grid with the names below (for checking them by eye).
    static GameObject* ShowContactSheet(Scene& scene, const std::vector<Character>& roster);
};

}  // namespace lumo
