/*
 * When a level is ready, announces the start screen first and then asks for the player's
 * character.
 */
#include "game/ui/start_screen_stand_in.h"

#include "game/core/game_manager.h"
#include "platform/path/level_generator.h"

namespace lumo {

void StartScreenStandIn::Awake() {
    LevelGenerator::LevelReady.Add(this, [] {
        GameManager::StartUIOpened.Invoke();
        GameManager::CreateCurrentChar.Invoke();
    });
}

}  // namespace lumo
