#include "game/gates/wants_bubble.h"

#include "game/core/game_manager.h"
#include "game/gates/char_follower.h"
#include "platform/app/console_registry.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/scene/game_object.h"

namespace lumo {

WantsBubble* WantsBubble::Instance = nullptr;
const Template* WantsBubble::wantItem = nullptr;

LUMO_STATIC_RESET(WantsBubble) {
    WantsBubble::Instance = nullptr;
    WantsBubble::wantItem = nullptr;
}

void WantsBubble::Awake() {
    Instance = this;
    // Shown only by a wish.
    gameObject()->SetActive(false);
    GameManager::LevelRestart.Add(this, [this] { TurnOff(); });
    GameManager::LevelLoadNext.Add(this, [this] { TurnOff(); });
    ConsoleRegistry& reg = scene().System<ConsoleRegistry>();
    reg.AddKey(
        "companion", [] { return CompanionState(); }, this);
    reg.AddKey(
        "wish",
        [this] {
            nlohmann::json j;
            const std::string& n = wantItem ? wantItem->name : std::string();
            j["gift"] = n.rfind("gift/", 0) == 0 ? n.substr(5) : n;
            j["shown"] = gameObject()->activeSelf();
            return j;
        },
        this);
}

void WantsBubble::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WantsBubble::SpawnItem(const Template* item) {
    // A wish needs someone to wish and something to wish for; otherwise no gift of the group
    // counts as wished and the bubble stays away, and the log says why.
    if (!item || !CharFollower::Instance) {
        wantItem = nullptr;
        TurnOff();
        LogWarn("wish bubble: %s; no gift is wished at this group",
                !item ? "the group offers no gift to wish for" : "no companion follows");
        return;
    }
    wantItem = item;
    AnimateIn();
}

void WantsBubble::AnimateIn() {
    gameObject()->SetActive(true);
}

void WantsBubble::TurnOff() {
    gameObject()->SetActive(false);
}

}  // namespace lumo
