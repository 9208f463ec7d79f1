#pragma once
#include "platform/core/math.h"

namespace lumo {

class Scene;

// One heart icon flying from the hearts counter at the top of the screen to where a world point
// shows on screen (the gun, the balloon): the run's hearts pouring into the finish. The top bar
// sends it from its own counter; without a bar on screen an icon of our own flies from the top
// left. The icon removes itself when it arrives.
void SendHeartIcon(Scene& scene, const Vec3& worldTarget);

}  // namespace lumo
