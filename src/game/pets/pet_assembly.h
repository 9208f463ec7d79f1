#pragma once

namespace lumo {

class Scene;

// Puts the pet beside the runner: the nine pet models under one body that rides with the
// runner's rig, its resting place beside the runner, its name label and its coin-spotting
// volume; and the `pet` console command and snapshot key.
void BuildPet(Scene& scene);

}  // namespace lumo
