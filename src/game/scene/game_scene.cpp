#include "game/scene/game_scene.h"

// --- subsystem headers (one block each) ---
// core
// ui
// characters
// run
// presentation

namespace lumo {

void BuildGameScene(Scene& scene) {
    // --- core: GameManager and the hub come first ---

    // --- ui: screens, popup ---

    // --- characters: roster and relationships ---

    // --- run: level path, runner, cameras ---

    // --- presentation: effects, animation ---

    // --- last: the saved game is loaded and the game starts ---
    (void)scene;
}

}  // namespace lumo
