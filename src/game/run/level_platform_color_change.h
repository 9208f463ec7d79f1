#pragma once
#include "platform/scene/component.h"

namespace lumo {

class MeshRenderer;

// The platform surface's tiling, which changes with the level's decor.
class LevelPlatformColorChange : public Component {
  public:
    MeshRenderer* rend = nullptr;
    int testDecorId = 0;

    void NextColor(int decorId);
    void RndColor();

    void Awake() override;
};

}  // namespace lumo
