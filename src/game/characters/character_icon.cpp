/*
 * Poses a character's first model and has ModelPictures render it into a picture named by the
 * character's `CharacterIcon` string. Start chooses the roster and the picture size, RenderAll
 * walks the roster and RenderPortrait describes one shot. The contact sheet only puts the same ids
 * on its images and renders nothing, so the portraits have to be rendered separately.
 */
#include "game/characters/character_icon.h"

#include <chrono>

#include "game/characters/characters_manager.h"
#include "game/characters/roster_loader.h"
#include "game/core/tuning.h"
#include "game/presentation/model_pictures.h"
#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

void CharacterIcon::Start() {
    if (!Renderer::Instance) return;
    size = Tuning::Int("anim.portraitSize", size);
    // A size outside 16 to 1024 goes back to 256, not to the nearer limit: 8 and 5000 both give
    // 256.
    if (size < 16 || size > 1024) size = 256;
    auto t0 = std::chrono::steady_clock::now();
    // The roster in play when there is one; the file's otherwise (tools, tests).
    std::vector<Character> roster =
        CharactersManager::Characters ? *CharactersManager::Characters : RosterLoader::Load();
    // The clock started before the roster was chosen, so the logged time includes loading the file
    // when that was needed.
    int n = RenderAll(scene(), roster, size);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    LogInfo("portraits: %d characters in %.1f ms", n, ms);
}

CameraOutput CharacterIcon::PortraitCamera() {
    return ModelPictures::PortraitCamera();
}

bool CharacterIcon::RenderPortrait(Scene& scene, const Character& c, int size) {
    const Template* t = c.getModel(0);
    // Skin 0 is asked for outright, so the portrait doesn't follow the skin being worn. A
    // character with no models, or no id to store the picture under, is passed over and left out
    // of RenderAll's count.
    if (!t || c.CharacterIcon.empty()) return false;
    PictureShot shot;
    shot.framing = PictureShot::Framing::Portrait;
    shot.size = size;
    // Turned to face the camera and the light.
    shot.turn = {0, 180, 0};
    shot.pose = "Idle";
    return ModelPictures::Render(scene, *t, c.CharacterIcon, shot);
}

int CharacterIcon::RenderAll(Scene& scene, const std::vector<Character>& roster, int size) {
    int n = 0;
    for (const Character& c : roster)
        if (RenderPortrait(scene, c, size)) ++n;
    return n;
}

GameObject* CharacterIcon::ShowContactSheet(Scene& scene, const std::vector<Character>& roster) {
    GameObject* root = scene.CreateGameObject("PortraitSheet");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 100;
    RectTransform::Of(root)->Stretch();
    GameObject* bg = scene.CreateGameObject("Background", root);
    RectTransform::Of(bg)->Stretch();
    bg->AddComponent<Image>()->color = {1.0f, 0.93f, 0.96f, 1};
    const int cols = 4;
    const float cell = 250, gapY = 330;
    for (size_t i = 0; i < roster.size(); ++i) {
        int col = int(i) % cols, row = int(i) / cols;
        // Columns are centred on zero: 0 to 3 land at x -375, -125, 125 and 375. Rows step down
        // from y 560, so i = 4 starts row 1 at y 230.
        Vec2 pos{(float(col) - 1.5f) * cell, 560 - float(row) * gapY};
        GameObject* frame = scene.CreateGameObject("Frame", bg);
        RectTransform::Of(frame)->Place({0.5f, 0.5f}, pos, {230, 230});
        auto* back = frame->AddComponent<Image>();
        back->color = {1, 1, 1, 1};
        back->cornerRadius = 30;
        GameObject* pic = scene.CreateGameObject("Portrait", frame);
        RectTransform::Of(pic)->Stretch();
        pic->AddComponent<Image>()->sprite = roster[i].CharacterIcon;
        GameObject* name = scene.CreateGameObject("Name", frame);
        RectTransform::Of(name)->Place({0.5f, 0}, {0, -36}, {240, 50});
        auto* label = name->AddComponent<Label>();
        label->SetText(roster[i].characterName);
        label->fontSize = 40;
        label->color = {0.35f, 0.2f, 0.3f, 1};
    }
    return root;
}

}  // namespace lumo
