/*
 * Puts the shared clock back to its starting values, including a changed timeScale or
 * fixedDeltaTime.
 */
#include "platform/core/time.h"

namespace lumo {
void Time::Reset() {
    deltaTime = 0;
    unscaledDeltaTime = 0;
    fixedDeltaTime = 0.02f;
    time = 0;
    unscaledTime = 0;
    timeScale = 1;
    frameCount = 0;
    inFixedStep = false;
}
}  // namespace lumo
