#include "session.h"

#include "game/scene/game_scene.h"
#include "platform/core/rng.h"

namespace lumo {

GameSession::GameSession(const AppOptions& options)
    : options_(options), loop_(scene_), console_(scene_) {
    Rng::Game().Seed(options.seed);
    BuildGameScene(scene_);
    if (onCreated) onCreated(*this);
    if (!options.script.empty()) {
        scripted_ = true;
        ok_ = console_.Open(options.script);
    }
}

GameSession::~GameSession() = default;

bool GameSession::Step(float dt) {
    if (!scripted_) {
        loop_.Frame(dt);
        return true;
    }
    if (!console_.BeforeFrame()) return false;
    loop_.Frame(dt);
    console_.AfterFrame(dt);
    return true;
}

}  // namespace lumo
