/*
 * Feeds the small read-outs of the screens from the game's global state. The level and coin texts
 * refresh on GameManager events and again when enabled, while the progress bar, the roster picture
 * and the billboard work from the engine's per-step calls. The loading heads and the frame-rate
 * text run on timed loops of their own. The widgets share no state with each other, and a label or
 * image that is not set is looked up on the widget's own object where the code allows it.
 */
#include "game/ui/hud_widgets.h"

#include <cmath>
#include <cstdio>

#include "game/characters/characters_manager.h"
#include "game/core/format_number.h"
#include "game/core/game_manager.h"
#include "game/run/character_controller.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/time.h"
#include "platform/path/level_generator.h"
#include "platform/path/path_follower.h"
#include "platform/scene/coroutine_task.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace lumo {

// ---------------------------------------------------------------- LevelProgressBar

float LevelProgressBar::FillFor(int segment, float within) const {
    if (totalSegments <= 0) return 0;
    // Finished segments count in percent and the current one as a fraction. With 4 segments, index
    // 1 and halfway through it, this is 0.5 / 4 + 25 * 1 / 100 = 0.375.
    return within / float(totalSegments) + percentEachSegment * float(segment) / 100.0f;
}

void LevelProgressBar::Update() {
    LevelGenerator* gen = LevelGenerator::Instance;
    // Looked up again each frame until a controller exists, so the bar may wake before the runner
    // does.
    if (!runner && CharacterController::Instance) runner = CharacterController::Instance->runner;
    // Waits for the generator to be ready, then counts once. The flag matters because the count is
    // added to the total, and a second pass would double it.
    if (gen && gen->ready && !calculated) {
        calculated = true;
        totalSegments += int(gen->segments.size());
        // Whole percents, as the bar was always drawn: 3 segments give 33 each.
        percentEachSegment = totalSegments > 0 ? float(100 / totalSegments) : 0.0f;
    }
    if (imageFill && runner) imageFill->fillAmount = FillFor(runner->currentSegment, runner->fraction());
}

// ---------------------------------------------------------------- CurrentLevelText

void CurrentLevelText::Awake() {
    if (!text) text = GetComponent<Label>();
    GameManager::OnLangChange.Add(this, [this] { ChangeText(); });
}

void CurrentLevelText::OnEnable() {
    ChangeText();
}

void CurrentLevelText::ChangeText() {
    if (!text) return;
    // A label that already has a term keeps it; the default term is for labels without one.
    if (text->term().empty()) text->SetTerm(term);
    text->SetParameter("Level", std::to_string(GameManager::Level));
}

// ---------------------------------------------------------------- LumoCoinsUI

void LumoCoinsUI::Awake() {
    if (!coinsText) coinsText = GetComponent<Label>();
    GameManager::GameCanBeLoaded.Add(this, [this] { LoadData(); });
    GameManager::CoinsChanged.Add(this, [this](float v) { OnCoinsChanged(v); });
}

void LumoCoinsUI::OnEnable() {
    // The argument is ignored: the text is read from GameManager::TotalCoins, so zero just means
    // "refresh".
    OnCoinsChanged(0);
}

std::string LumoCoinsUI::Text(double balance) {
    // 100 itself still takes the plain path below, which drops the fraction: 99.9 shows as 99.
    if (balance > 100) return FormatNumber::numberFormat(balance, 3);
    return std::to_string((long long)std::trunc(balance));
}

void LumoCoinsUI::OnCoinsChanged(float) {
    if (coinsText) coinsText->SetText(Text(GameManager::TotalCoins));
}

// ---------------------------------------------------------------- LoadingHeadsAnim

void LoadingHeadsAnim::OnEnable() {
    ResetAnim();
}

// Hides the whole row, then restarts the chain in which NextItem schedules either itself or this
// method.
void LoadingHeadsAnim::ResetAnim() {
    currentId = 0;
    for (CanvasGroup* g : items)
        if (g) g->gameObject()->SetActive(false);
    NextItem();
}

void LoadingHeadsAnim::NextItem() {
    // An empty list stops here with nothing scheduled, so the loop does not run at all.
    if (currentId < 0 || currentId >= int(items.size())) return;
    if (CanvasGroup* g = items[size_t(currentId)]) {
        g->gameObject()->SetActive(true);
        g->alpha = 0;
        Tween::Fade(*g, 1.0f, waitTime);
    }
    // Taken before the index moves on, since the callback runs after the increment below. An empty
    // slot still uses its turn. Three heads at 0.5 s each make a 1.5 s cycle.
    bool last = currentId == int(items.size()) - 1;
    Invoke("NextHead", waitTime, [this, last] {
        if (last)
            ResetAnim();
        else
            NextItem();
    });
    ++currentId;
}

// ---------------------------------------------------------------- CharImagesAnim

void CharImagesAnim::OnEnable() {
    if (!charImage) charImage = GetComponent<Image>();
    // Only the first enable picks a picture at once. Later ones keep the current picture until the
    // timer runs out.
    if (first_) {
        first_ = false;
        ChangeImage();
    }
}

void CharImagesAnim::ChangeImage() {
    if (!charImage || !CharactersManager::Instance) return;
    charImage->sprite = CharactersManager::Instance->GetRandomCharImage(charImage->sprite);
}

void CharImagesAnim::FixedUpdate() {
    timer += Time::fixedDeltaTime;
    if (timer >= 5.0f) {
        timer = 0;
        ChangeImage();
    }
}

// ---------------------------------------------------------------- CharName

void CharName::Awake() {
    GameManager::LevelEnding.Add(this, [this] { Delete(); });
}

void CharName::Delete() {
    if (del) scene().Destroy(gameObject());
}

// ---------------------------------------------------------------- BillboardCanvas

void BillboardCanvas::LateUpdate() {
    CameraBrain* brain = scene().FindSystem<CameraBrain>();
    if (!brain) return;
    Vec3 pos = transform().position();
    Vec3 away = pos - brain->output.position;
    // Too close to the camera there is no usable direction, and normalizing a near-zero vector
    // would give a broken rotation, so the old one stays.
    if (glm::length(away) < 1e-4f) return;
    // Facing straight away from the camera shows the label's face to it.
    transform().SetRotation(LookRotation(glm::normalize(away)));
}

// ---------------------------------------------------------------- VersionText

namespace {
const char* PlatformName() {
#if defined(__EMSCRIPTEN__)
    return "WebGL";
#elif defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "iOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}
}  // namespace

std::string VersionText::Text(bool cheats) {
    // The colour tag is not closed, so it stands ahead of both the platform name and the " CHEATS"
    // suffix.
    std::string s = std::string(kVersion) + " <#FFB80C>" + PlatformName();
    if (cheats) s += " CHEATS";
    return s;
}

void VersionText::OnEnable() {
    if (auto* l = GetComponent<Label>())
        l->SetText(Text(GameManager::Instance && GameManager::Instance->cheatsOn));
}

// ---------------------------------------------------------------- FpsCounter

std::string FpsCounter::Text(float fps, float timeScale) {
    // Any scale other than 1 reads as a pause, slow motion included.
    if (timeScale != 1.0f) return "Pause";
    if (!std::isfinite(fps) || fps < 0) fps = 0;
    // Halves go to the even neighbour, as the readout always rounded.
    char buf[32];
    // Under the default rounding mode 60.5 gives 60 and 61.5 gives 62.
    std::snprintf(buf, sizeof buf, "FPS :%.0f", std::nearbyint(double(fps)));
    return buf;
}

namespace {
Coroutine FpsLoop(FpsCounter* self) {
    for (;;) {
        if (Time::timeScale == 1.0f) {
            co_await Wait(0.1f);
            // Uses the length of one unscaled frame, not an average: 0.02 s reads as 50. A
            // zero-length frame gives 0 instead of a division by zero.
            self->count = Time::unscaledDeltaTime > 0 ? 1.0f / Time::unscaledDeltaTime : 0.0f;
            self->label = FpsCounter::Text(self->count, 1.0f);
        } else {
            self->label = FpsCounter::Text(0, Time::timeScale);
        }
        if (self->fpsText) self->fpsText->SetText(self->label);
        // Outside the branch so that the paused path suspends too; without it the loop would never
        // give control back while paused.
        co_await Wait(0.5f);
    }
}
}  // namespace

void FpsCounter::OnEnable() {
    if (!fpsText) fpsText = GetComponent<Label>();
    StartCoroutine(FpsLoop(this));
}

}  // namespace lumo
