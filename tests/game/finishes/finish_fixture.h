#pragma once
// The real scene at a level's start, with a way to put the runner just before the finish.
#include <string>

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/finishes/ballon_controller.h"
#include "game/finishes/end_group_controller.h"
#include "game/finishes/gun_finish.h"
#include "game/run/camera_manager.h"
#include "game/run/character_controller.h"
#include "platform/app/console_registry.h"
#include "platform/path/level_generator.h"
#include "platform/path/path_follower.h"
#include "support/game_fixture.h"

namespace lumo {

struct FinishFixture {
    // level 1 ends with the gun, level 2 with the balloon.
    explicit FinishFixture(int level = 1)
        : game([level](Scene& s) { s.System<Storage>().values().SetInt("Level", level); }) {}

    GameFixture game;
    CharacterController& ctrl() { return *CharacterController::Instance; }
    LevelGenerator& gen() { return *LevelGenerator::Instance; }

    int FinishSegment() {
        for (size_t i = 0; i < gen().segments.size(); ++i)
            if (gen().segments[i].kind == "finish") return int(i);
        return -1;
    }

    // Starts the run with a companion and these hearts, a few steps before the finish segment,
    // walking on by itself.
    void RunToFinish(float hearts, const std::string& companion = "Bruno") {
        GameManager::LevelStarted.Invoke();
        CharactersManager::currentNpc = CharactersManager::GetCharByName(companion);
        GameManager::CurrentHearts = hearts;
        PathFollower& f = *ctrl().runner;
        f.currentSegment = FinishSegment() - 1;
        f.distance = gen().segments[size_t(f.currentSegment)].pathLength - 3.0f;
        ctrl().autoWalk = true;
        ctrl().running = false;
    }

    bool UntilFinished(float seconds = 30) {
        return game.RunUntil([] { return GameManager::gameState == GameState::LevelFinished; }, seconds);
    }

    nlohmann::json Key(const std::string& k) { return game.scene.System<ConsoleRegistry>().Key(k); }
};

}  // namespace lumo
