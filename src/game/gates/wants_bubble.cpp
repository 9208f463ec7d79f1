#include "game/gates/wants_bubble.h"

#include "game/core/game_manager.h"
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
    GameManager::LevelRestart.Add(this, [this] { TurnOff(); });
    GameManager::LevelLoadNext.Add(this, [this] { TurnOff(); });
}

void WantsBubble::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WantsBubble::SpawnItem(const Template* item) {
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
