#include "game/core/level_ready_stand_in.h"

#include "game/core/game_manager.h"
#include "platform/path/level_generator.h"

namespace lumo {

void LevelReadyStandIn::Awake() {
    GameManager::LevelLoadNext.Add(this, [this] { ReadySoon(); });
    GameManager::LevelRestart.Add(this, [this] { ReadySoon(); });
}

void LevelReadyStandIn::Start() { ReadySoon(); }

// A real generator reports ready after the level is built, never inside the raise that asked for
// it, so every listener of that raise has run first.
void LevelReadyStandIn::ReadySoon() {
    Invoke("LevelReady", 0.1f, [] {
        // A real generator in the scene speaks for itself.
        if (!LevelGenerator::Instance) LevelGenerator::LevelReady.Invoke();
    });
}

}  // namespace lumo
