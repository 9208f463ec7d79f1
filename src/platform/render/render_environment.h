#pragma once
#include "platform/core/math.h"

namespace lumo {

// The light and air of a scene: one sun, a sky/ground ambient, the sky gradient and distance fog.
// Levels may recolour it; the renderer only reads it.
struct RenderEnvironment {
    Vec3 sunDirection = glm::normalize(Vec3(-0.35f, -1.0f, 0.45f));  // the way the light travels
    Vec3 sunColor{0.46f, 0.44f, 0.40f};
    Vec3 skyAmbient{0.52f, 0.55f, 0.63f};
    // The bright path and the sky below bounce a good deal of light back up.
    Vec3 groundAmbient{0.48f, 0.44f, 0.47f};
    Vec3 skyTop{0.30f, 0.60f, 1.0f};
    Vec3 skyHorizon{0.80f, 0.92f, 1.0f};
    Vec3 skyBottom{0.52f, 0.82f, 0.96f};  // the haze far below the path
    float fogStart = 55.0f;
    float fogEnd = 190.0f;
    float shadowStrength = 0.38f;
    // Light from the viewer's side on surfaces that face the camera but not the sky: the sides
    // and undersides of characters (a chin, a back turned from the sun) keep their colour instead
    // of going muddy. Up-facing ground gets none, so the path keeps its tint.
    float cameraFill = 0.35f;
    float sunWrap = 0.25f;  // how far the sun's light wraps round to the shaded side
};

}  // namespace lumo
