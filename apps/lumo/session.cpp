#include "session.h"

#include "game/scene/game_scene.h"
#include "platform/core/rng.h"

namespace lumo {

GameSession::GameSession(const AppOptions& options) : options_(options), loop_(scene_) {
    Rng::Game().Seed(options.seed);
    BuildGameScene(scene_);
}

GameSession::~GameSession() = default;

}  // namespace lumo
