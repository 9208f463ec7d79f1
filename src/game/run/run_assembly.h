#pragma once

namespace lumo {

class Scene;

// Lays the run's part of the game scene: the level generator and its path shape, the cameras and
// their director, the drag surface, and the player's rig (follower, mover body, jumper, runner).
void BuildRunObjects(Scene& scene);

}  // namespace lumo
