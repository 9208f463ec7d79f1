#include "session.h"

#include <filesystem>
#include <system_error>

#include "game/scene/game_scene.h"
#include "platform/core/log.h"
#include "platform/core/rng.h"
#include "platform/storage/storage.h"

namespace lumo {
namespace {
// --fresh-data removes only what the game itself keeps in the folder, so pointing it at a folder
// that holds anything else by mistake costs nothing but the game's own files.
void WipeGameData(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        bool ours = name.rfind(Storage::kFileName, 0) == 0 || name == "analytics.jsonl";
        if (!ours || !entry.is_regular_file(ec)) continue;
        if (!fs::remove(entry.path(), ec))
            LogWarn("%s: could not remove (%s)", entry.path().c_str(), ec.message().c_str());
    }
}
}  // namespace

GameSession::GameSession(const AppOptions& options) : options_(options), loop_(scene_), console_(scene_) {
    Rng::Game().Seed(options.seed);
    std::string dir = options.dataDir.empty() ? Storage::DefaultDataDir() : options.dataDir;
    if (options.freshData) WipeGameData(dir);
    // The stores must be open before the scene is built: SaveManager announces the saved game
    // on the first frame, and every loader reads from these stores then.
    if (!scene_.System<Storage>().Open(dir))
        LogWarn("%s: cannot keep progress there; playing without saving", dir.c_str());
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
