/*
 * Sets the horizontal tiling of the platform's material from a decor id, at Awake and again on
 * each RandomPlatformColor event.
 */
#include "game/run/level_platform_color_change.h"

#include "game/core/game_manager.h"
#include "platform/render/mesh_renderer.h"

namespace lumo {

void LevelPlatformColorChange::Awake() {
    GameManager::RandomPlatformColor.Add(this, [this] { RndColor(); });
    rend = GetComponent<MeshRenderer>();
    NextColor(GameManager::Instance ? GameManager::Instance->LevelDecorIdClamped5() : 0);
}

void LevelPlatformColorChange::NextColor(int decorId) {
    static const float kScales[] = {1.3f, 1.5f, 1.7f, 2.0f, 2.2f};
    // Ids 1 to 5 pick from the table, so 3 gives 1.7; others keep 1.0.
    float x = decorId >= 1 && decorId <= 5 ? kScales[decorId - 1] : 1.0f;
    if (rend) rend->material.tiling = {x, 1.0f};
}

void LevelPlatformColorChange::RndColor() {
    // Repeated events step through 0 to 5 in order, then start again at 0.
    if (testDecorId > 5) testDecorId = 0;
    NextColor(testDecorId);
    testDecorId += 1;
}

}  // namespace lumo
