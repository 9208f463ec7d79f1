#include "game/run/touch_controller.h"

#include "game/core/game_manager.h"
#include "game/run/character_controller.h"
#include "game/ui/ui_manager.h"
#include "platform/input/input.h"

namespace lumo {

void TouchController::OnBeginDrag() {
    moving = true;
}

void TouchController::OnDrag(float dx) {
    if (GameManager::gameState == GameState::LevelLoading) return;
    // The drag belongs to the level control layer: not while a shop or the settings are open.
    if (!UIManager::RunDragAllowed()) return;
    if (GameManager::gameState == GameState::LevelStart) GameManager::LevelStarted.Invoke();
    if (CharacterController::Instance) CharacterController::Instance->dragValue = dx / 100.0f;
}

void TouchController::OnEndDrag() {
    moving = false;
    if (CharacterController::Instance) CharacterController::Instance->dragValue = 0;
}

void TouchController::ReadInput() {
    if (Input::DragBegan()) OnBeginDrag();
    // A finger resting without moving sends no report, so the last steering value stays.
    if (Input::DragHeld() && Input::PointerDelta() != Vec2(0)) {
        if (!moving) OnBeginDrag();
        OnDrag(Input::PointerDelta().x);
    }
    if (Input::DragEnded() && moving) OnEndDrag();
}

void TouchController::FixedUpdate() {
    if (CharacterController::Instance) CharacterController::Instance->charMoving = moving;
}

}  // namespace lumo
