/*
 * Numbers the blocks in list order on the first enable, writing each number to the block's label
 * and name.
 */
#include "game/finishes/score_multipliers.h"

#include <string>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

namespace lumo {

namespace {
// Depth first: the object's own label wins over those of its children.
TextRenderer3D* FirstLabel(GameObject& go) {
    if (auto* t = go.GetComponent<TextRenderer3D>()) return t;
    for (GameObject* c : go.children())
        if (TextRenderer3D* t = FirstLabel(*c)) return t;
    return nullptr;
}
}  // namespace

void ScoreMultipliers::OnEnable() {
    if (numbered_) return;
    numbered_ = true;
    for (auto& ref : multipliers) {
        GameObject* block = ref.Get();
        // An empty reference uses up no number, so the numbering has no gap.
        if (!block) continue;
        const std::string number = std::to_string(currentMultiplier);
        for (GameObject* c : block->children())
            if (TextRenderer3D* label = FirstLabel(*c)) {
                std::string text(1, 'x');
                text += number;
                label->SetText(text);
                break;
            }
        block->name = number;
        // Steps by one up to 10, then by ten: twelve blocks end in 9, 10, 20, 30.
        currentMultiplier += currentMultiplier % 10 == 0 ? 10 : 1;
    }
}

}  // namespace lumo
