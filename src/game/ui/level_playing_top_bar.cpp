/*
 * Turns GameManager's heart and coin events into what the player sees at the top of the run
 * screen. Amounts arrive on two channels: ChangeHearts and ChangeCoins launch flying icons with
 * their sounds, while HeartsChanged and CoinsChanged drive the plus-text, and hearts also refresh
 * the gauge's target. Event handlers set that target, and Update eases the shown value toward it
 * frame by frame. Icons and gauge are not tied together, so the count may move before an icon
 * lands.
 */
#include "game/ui/level_playing_top_bar.h"

#include <cmath>
#include <cstdio>

#include "game/characters/character_types.h"
#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/core/sound.h"
#include "game/run/character_controller.h"
#include "platform/app/console_registry.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/statics.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

LevelPlayingTopBar* LevelPlayingTopBar::Instance = nullptr;

LUMO_STATIC_RESET(LevelPlayingTopBar) {
    LevelPlayingTopBar::Instance = nullptr;
}

namespace {
constexpr float kFlight = 0.3f;
// Caps the icons of one burst, not the amount: 40 hearts send 15 icons while the gauge still gets
// its total from the hub.
constexpr int kMaxBurst = 15;
// How far above the runner's feet a flying icon starts: about its chest.
constexpr float kChestHeight = 1.2f;

Canvas* CanvasAbove(GameObject* go) {
    return go ? go->GetComponentInParent<Canvas>() : nullptr;
}
}  // namespace

// Handlers are registered here and not in OnEnable, so opening the bar again does not add them a
// second time.
void LevelPlayingTopBar::Awake() {
    Instance = this;
    GameManager::HeartsChanged.Add(this, [this](float v) { OnHeartsChangedFinal(v); });
    GameManager::CoinsChanged.Add(this, [this](float v) { OnCoinsChangeFinal(v); });
    GameManager::ChangeHearts.Add(this, [this](int v) { OnHeartsChanged(v); });
    GameManager::ChangeCoins.Add(this, [this](int v) { OnCoinsChanged(v); });
    GameManager::BallonInflate.Add(this, [this] { DecreasePointsAnim(); });
    GameManager::LevelEnding.Add(this, [this] { TurnOffRestartButton(); });
    if (restartButton) restartButton->onClick.Add(this, [this] { RestartLevel(); });
    // The plus-text starts invisible and is faded in by PlusText on the first change.
    if (plusText)
        if (auto* g = plusText->GetComponent<CanvasGroup>()) g->alpha = 0;
    RegisterConsole();
}

void LevelPlayingTopBar::OnDestroy() {
    // Clears the pointer only if it is still this bar, so that a newer bar which has already
    // claimed it is left alone.
    if (Instance == this) Instance = nullptr;
}

void LevelPlayingTopBar::OnEnable() {
    // Hides both slots so that a companion from an earlier run does not linger. The companion's
    // slot stays hidden until AddCharacter is called with isPlayer false.
    for (GameObject* c : chars)
        if (c) c->SetActive(false);
    AddCharacter(CharactersManager::currentCharacter, true);
    ChangeInfo();
    // The gauge starts where the hearts are, not sliding up from empty each time the bar opens.
    currentLovePoints = lovePoints;
    TurnOnRestartButton();
    plusCoins = plusHearts = 0;
}

void LevelPlayingTopBar::AddCharacter(const Character& character, bool isPlayer) {
    GameObject* slot = chars[isPlayer ? 0 : 1];
    if (!slot) return;
    slot->SetActive(true);
    if (GameObject* img = slot->Find("Image"))
        if (auto* im = img->GetComponent<Image>()) im->sprite = character.CharacterIcon;
    if (GameObject* name = slot->Find("Name"))
        if (auto* l = name->GetComponent<Label>()) l->SetText(character.characterName);
}

// Sets the gauge's target and its limit from the hub. The shown value, currentLovePoints, is left
// to Update.
void LevelPlayingTopBar::ChangeInfo() {
    lovePoints = GameManager::CurrentHearts;
    neededLove = float(GameManager::CurrentNeededLove());
}

void LevelPlayingTopBar::TurnOnRestartButton() {
    if (restartButton) restartButton->gameObject()->SetActive(true);
}

void LevelPlayingTopBar::TurnOffRestartButton() {
    if (restartButton) restartButton->gameObject()->SetActive(false);
}

void LevelPlayingTopBar::RestartLevel() {
    if (GameManager::Instance) GameManager::Instance->RestartLevel();
}

void LevelPlayingTopBar::DecreasePointsAnim() {
    // Moves only the target, so Update drains the gauge gradually. The hub's hearts are untouched,
    // and the next ChangeInfo brings their value back.
    lovePoints = 0;
}

// One heart flies at once and keeps the rising pitch of earlier pickups, while a larger amount
// starts a burst at the base pitch. Zero and losses send no icon.
void LevelPlayingTopBar::OnHeartsChanged(int value) {
    if (value == 1)
        UIHeartAnim(PlayerPosition(), false);
    else if (value > 1)
        UIHeartAnimMultiple(value);
}

void LevelPlayingTopBar::OnCoinsChanged(int value) {
    if (value == 1)
        UICoinAnim(PlayerPosition(), false);
    else if (value > 1)
        UICoinsAnimMultiple(value);
}

void LevelPlayingTopBar::UIHeartAnimMultiple(int number) {
    popPitch = 1.0f;
    // Starts spread over time: 15 hearts leave 0.1 s apart, the last 1.4 s after the first, with
    // the pitch climbing from 1.0 to 2.4.
    StartCoroutine(UIHearts(Clamp(number, 1, kMaxBurst)));
}

void LevelPlayingTopBar::UICoinsAnimMultiple(int number) {
    coinPitch = 1.0f;
    StartCoroutine(UICoins(Clamp(number, 1, kMaxBurst)));
}

Coroutine LevelPlayingTopBar::UIHearts(int num) {
    for (int i = 0; i < num; ++i) {
        // The position is read anew for each icon, so the burst keeps leaving from the runner as
        // it moves.
        UIHeartAnim(PlayerPosition(), false);
        co_await Wait(0.1f);
    }
}

Coroutine LevelPlayingTopBar::UICoins(int num) {
    for (int i = 0; i < num; ++i) {
        UICoinAnim(PlayerPosition(), false);
        co_await Wait(0.05f);
    }
}

void LevelPlayingTopBar::OnHeartsChangedFinal(float value) {
    ChangeInfo();
    PlusText(value, false);
}

void LevelPlayingTopBar::OnCoinsChangeFinal(float value) {
    PlusText(value, true);
}

void LevelPlayingTopBar::UIHeartAnim(const Vec3& pos, bool reverse) {
    FlyIcon(heart, heartsPos ? heartsPos : gameObject(), pos, reverse, true);
}

void LevelPlayingTopBar::UICoinAnim(const Vec3& pos, bool reverse) {
    FlyIcon(coin, coinsPos ? coinsPos : gameObject(), pos, reverse, false);
}

// Prefers the character model and falls back to the controller's own object. With no controller it
// gives the world origin, without the chest offset.
Vec3 LevelPlayingTopBar::PlayerPosition() const {
    CharacterController* cc = CharacterController::Instance;
    if (!cc) return Vec3(0);
    GameObject* model = cc->characterModel.Get();
    Vec3 p = model ? model->transform().position() : cc->transform().position();
    return p + Vec3(0, kChestHeight, 0);
}

Vec2 LevelPlayingTopBar::HeartsViewportPoint() const {
    GameObject* target = heartsPos ? heartsPos : gameObject();
    Canvas* canvas = CanvasAbove(target);
    auto* rt = target->GetComponent<RectTransform>();
    if (!canvas || !rt) return {0.5f, 0.9f};
    Vec2 size = canvas->size();
    // Canvas units to viewport: a centre at (300, 1800) on a 1000 by 2000 canvas gives (0.3, 0.9).
    // The lower bound of 1 avoids dividing by a canvas of zero size.
    return rt->WorldRect().center() / glm::max(size, Vec2(1));
}

int LevelPlayingTopBar::GaugeLevel() const {
    int lit = 0;
    // Tells lit from pale by opacity: Update draws lit hearts at alpha 1 and pale ones at 0.9.
    // Raising the pale alpha to 1 would make this count them as lit.
    for (Image* im : loveLevels)
        if (im && im->gameObject()->activeInHierarchy() && im->color.a >= 1.0f) ++lit;
    return lit;
}

void LevelPlayingTopBar::FlyIcon(const Template& tmpl, GameObject* target, const Vec3& pos, bool reverse,
                                 bool hearts) {
    GameObject* parent = gameObject()->parent();
    Canvas* canvas = CanvasAbove(gameObject());
    auto* parentRt = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // Leaves before any sound or pitch change, so an icon that cannot be built has no effect at
    // all.
    if (!tmpl.build || !parent || !canvas || !parentRt) return;
    // Everything in the parent's own units, from its bottom-left corner.
    UiRect pr = parentRt->WorldRect();
    Vec2 size = canvas->size();
    auto* targetRt = target->GetComponent<RectTransform>();
    Vec2 bar = (targetRt ? targetRt->WorldRect().center() : pr.center()) - pr.min();
    CameraBrain* brain = scene().FindSystem<CameraBrain>();
    Vec3 vp3 = brain ? brain->WorldToViewport(pos) : Vec3(0.5f, 0.5f, 1);
    // Viewport to canvas, then relative to the parent's corner. A point at (0.5, 0.5) on a 1000 by
    // 2000 canvas, with the parent's corner at (0, 100), lands at (500, 900). With no camera brain
    // the icon uses the middle of the screen.
    Vec2 world = Vec2(vp3.x, vp3.y) * size - pr.min();

    GameObject* icon = scene().Instantiate(tmpl, parent);
    auto* rt = RectTransform::Of(icon);
    // Both anchors sit in the parent's bottom-left corner, the origin `bar` and `world` are
    // measured from. Other anchors would shift the whole flight.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = reverse ? bar : world;

    // A reference, so the step below is kept for the next icon. Hearts and coins climb separately,
    // and clearing the timer gives the climb another second before Update resets it.
    float& pitch = hearts ? popPitch : coinPitch;
    Play(hearts ? popSound : coinSound, pitch);
    (hearts ? resetPitchPop : resetPitchCoin) = 0;
    pitch += 0.1f;

    Transform& t = icon->transform();
    // The resting scale is zero, so the icon's visible size comes from the punch, which lasts
    // exactly as long as the flight.
    t.SetLocalScale(Vec3(0));
    Tween::PunchScale(t, Vec3(1, 1, 1), kFlight, 1, 3.0f)
        .SetEase(hearts ? Ease::InOutQuint : Ease::InOutQuart);
    Vec2 end = reverse ? world : bar;
    ++iconsInFlight;
    Tween::Vector2(
        rt, [rt] { return rt->anchoredPosition; }, [rt](Vec2 v) { rt->anchoredPosition = v; }, end, kFlight)
        .SetEase(Ease::OutQuad)
        .OnComplete([this, icon] {
            // The icon leaves the count and the scene together, when it arrives.
            --iconsInFlight;
            icon->scene().Destroy(icon);
        });
}

void LevelPlayingTopBar::PlusText(float value, bool coins) {
    float& sum = coins ? plusCoins : plusHearts;
    // Changes in one direction add up, and a change of direction starts over: 5 then 3 gives 8,
    // and a following -2 shows -2, not 6. The sum is kept even when there is no text to show it,
    // and OnEnable clears it.
    if ((value < 0 && sum > 0) || (value >= 0 && sum < 0))
        sum = value;
    else
        sum += value;
    if (!plusText) return;
    GameObject* go = plusText->gameObject();
    auto* group = go->GetComponent<CanvasGroup>();
    if (group) {
        // Ends the fades still running from the last change, so they do not fight the new pair.
        // The text rises for 0.3 s and starts to fade at 0.5 s, gone by 0.8 s.
        Tween::Complete(group);
        group->alpha = 0;
        Tween::Fade(*group, 1.0f, 0.3f);
        Tween::Fade(*group, 0.0f, 0.3f).SetDelay(0.5f);
    }
    Tween::Complete(go->transform());
    // Back to normal size first, otherwise quick changes in a row would each grow from an already
    // enlarged text.
    go->transform().SetLocalScale(Vec3(1));
    Tween::Scale(go->transform(), 1.3f, 1.0f);
    long long whole = (long long)std::trunc(sum);
    char buf[32];
    // Gains need an explicit plus, while a loss carries its own minus sign from the number.
    std::snprintf(buf, sizeof buf, value > 0 ? "+%lld" : "%lld", whole);
    plusText->SetText(buf);
    plusText->color = coins ? kCoinsColor : kHeartsColor;
}

void LevelPlayingTopBar::Update() {
    float dt = Time::deltaTime;
    resetPitchPop += dt;
    resetPitchCoin += dt;
    if (resetPitchPop >= 1.0f && popPitch != 1.0f) popPitch = 1.0f;
    if (resetPitchCoin >= 1.0f && coinPitch != 1.0f) coinPitch = 1.0f;

    if (currentLovePoints != lovePoints) {
        // Ten times slower while the balloon inflates, so the gauge drains visibly. For a frame of
        // 0.016 s, a gap of 10 shrinks to 8.4 normally and to 9.84 then. The clamp keeps a long
        // frame from overshooting the target.
        float t = GameManager::gameState == GameState::BallonInflating ? dt : 10.0f * dt;
        currentLovePoints = Lerp(currentLovePoints, lovePoints, Clamp01(t));
        // Close enough is there: the ease would otherwise creep for ever below a whole heart.
        if (std::fabs(currentLovePoints - lovePoints) < 1e-3f) currentLovePoints = lovePoints;
    }
    // The fill stops at full but the count beside it does not: 12 hearts of 10 read "12/10". A
    // limit of zero shows an empty gauge instead of dividing by it.
    if (slider) slider->fillAmount = neededLove > 0 ? Clamp01(currentLovePoints / neededLove) : 0.0f;
    if (sliderText) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%lld/%lld", (long long)std::trunc(currentLovePoints),
                      (long long)std::trunc(neededLove));
        sliderText->SetText(buf);
    }
    for (int i = 0; i < 4; ++i)
        if (Image* im = loveLevels[i]) {
            // The level is a count, so level 2 lights indexes 0 and 1.
            bool lit = i < GameManager::CurrentLoveLevel;
            // Levels still to reach are shown as pale hearts, so the four steps read at a glance.
            im->color = lit ? Vec4(1) : Vec4(0.3f, 0.26f, 0.4f, 0.9f);
        }
}

void LevelPlayingTopBar::Play(const std::string& clip, float pitch) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %.1f", clip.c_str(), double(pitch));
    // One decimal hides the float drift of the repeated 0.1 steps. A very long clip name is cut in
    // this record only; PlaySound gets it whole.
    lastSound_ = buf;
    PlaySound(clip, pitch);
}

void LevelPlayingTopBar::RegisterConsole() {
    scene().System<ConsoleRegistry>().AddKey(
        "topBar",
        [this] {
            auto text = [](Label* l) { return l ? l->text : std::string(); };
            // The coin label is found by name under the counter, as the bar holds no pointer to
            // it. If it is not found, the key reports an empty text.
            GameObject* coinsLabel = coinsPos ? coinsPos->FindDeep("CoinsText") : nullptr;
            Label* cl = coinsLabel ? coinsLabel->GetComponent<Label>() : nullptr;
            nlohmann::json names = nlohmann::json::array();
            for (GameObject* c : chars)
                if (c && c->activeSelf())
                    if (GameObject* n = c->Find("Name"))
                        if (auto* l = n->GetComponent<Label>()) names.push_back(l->text);
            return nlohmann::json{
                {"hearts", text(sliderText)},
                {"coins", text(cl)},
                {"gauge", slider ? slider->fillAmount : 0.0f},
                {"gaugeLevel", GaugeLevel()},
                {"plusText", text(plusText)},
                {"restartShown", restartButton && restartButton->gameObject()->activeSelf()},
                {"chars", names},
                {"iconsInFlight", iconsInFlight},
            };
        },
        this);
}

}  // namespace lumo
