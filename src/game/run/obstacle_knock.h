#pragma once
#include "platform/scene/component.h"

namespace lumo {

// On an obstacle: when the runner bumps into it, it is knocked flying ahead and off the path and
// shrinks away, instead of standing solid while the runner's body passes through it. It stops
// being solid at once, so the bump is felt once.
class ObstacleKnock : public Component {
  public:
    float flightTime = 0.4f;
    float forward = 7.0f;  // along the path, away from the runner: she never catches it up
    float up = 2.5f;
    float aside = 2.5f;  // off the side it stands nearer to
    bool knocked = false;

    void Knock();
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace lumo
