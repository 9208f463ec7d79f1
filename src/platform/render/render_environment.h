#pragma once
#include "platform/core/math.h"

namespace lumo {

// The light and air of a scene: one sun, a sky/ground ambient, the sky gradient and distance fog.
// Levels may recolour it; the renderer only reads it.
struct RenderEnvironment {
    Vec3 sunDirection = glm::normalize(Vec3(-0.35f, -1.0f, 0.45f));  // the way the light travels
    Vec3 sunColor{0.52f, 0.50f, 0.45f};
    Vec3 skyAmbient{0.50f, 0.53f, 0.62f};
    Vec3 groundAmbient{0.30f, 0.27f, 0.30f};
    Vec3 skyTop{0.30f, 0.60f, 1.0f};
    Vec3 skyHorizon{0.80f, 0.92f, 1.0f};
    Vec3 skyBottom{0.52f, 0.82f, 0.96f};  // the haze far below the path
    float fogStart = 55.0f;
    float fogEnd = 190.0f;
    float shadowStrength = 0.38f;
};

}  // namespace lumo
