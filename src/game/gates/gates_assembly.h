#pragma once

namespace lumo {

class Scene;

// The gates' part of the game scene: the manager with its catalogue, the wish, and the builder
// that turns every "gateGroup" of the level file into a group of gates. Call after the run's
// objects (it takes over the level generator's gate groups).
void BuildGatesObjects(Scene& scene);

}  // namespace lumo
