/*
 * Builds the game's screens, the layer that stays on over them, the character name tag and the
 * UIManager that holds them. A builder loads its layout file first, then asks UiLayout for each
 * part by name and hands the parts to the components that drive them. Label fitting and button
 * animation come last because they walk the finished tree. UIManagerTemplate ties it together: it
 * registers the painted pictures, builds the always-on layer and stores the screen templates in
 * the manager's slots.
 */
#include "game/ui/screens.h"

#include <vector>

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/core/tuning.h"
#include "game/finishes/change_multiplier.h"
#include "game/services/game_service_button.h"
#include "game/services/show_leaderboard_button.h"
#include "game/settings/settings_panel.h"
#include "game/ui/button_fx.h"
#include "game/ui/hud_widgets.h"
#include "game/ui/level_playing_top_bar.h"
#include "game/ui/open_ui_button.h"
#include "game/ui/popup_anim.h"
#include "game/ui/text_fit.h"
#include "game/ui/ui_always_on_mgr.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_start_mgr.h"
#include "platform/app/console_registry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/painter_2d.h"
#include "platform/render/picture_registry.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

namespace {
const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kInk{0.23f, 0.18f, 0.36f, 1};

GameObject* Part(GameObject& root, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    return UiLayout::Ensure(root, name, anchor, pos, size);
}

template <typename T>
T* Get(GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}

// Every label that must stay on one line shrinks to its box in any language.
void FitLabels(GameObject& root) {
    // Call this after the parts exist and their wrap flags are set: a label added or switched to
    // one line later gets no TextFit. Wrapping labels are left alone.
    std::vector<Label*> labels;
    root.GetComponentsInChildren<Label>(labels, true);
    for (Label* l : labels)
        if (!l->wrap && !l->GetComponent<TextFit>()) l->gameObject()->AddComponent<TextFit>();
}

// Buttons pop in one after another as the screen opens.
void AnimateButtons(GameObject& root) {
    std::vector<Button*> buttons;
    root.GetComponentsInChildren<Button>(buttons, true);
    float delay = 0;
    for (Button* b : buttons) {
        // A button that brings its own ButtonFx keeps it and uses up no step, so three new buttons
        // start at 0, 0.05 and 0.10 s whatever lies between them.
        if (b->GetComponent<ButtonFx>()) continue;
        b->gameObject()->AddComponent<ButtonFx>()->delay = delay;
        delay += 0.05f;
    }
}

// The start screen's hint: a hand sliding sideways along a track, the drag that starts the run.
class StartHint : public Component {
  public:
    RectTransform* hand = nullptr;
    // Distance to each side of the centre: 240 makes the hand travel 480, from -240 to 240.
    float reach = 240.0f;
    // Seconds for one crossing, so there and back takes 1.8.
    float period = 0.9f;

    void OnEnable() override {
        // The hand has to be set before the component is enabled; otherwise nothing moves until
        // the next enable.
        if (!hand) return;
        RectTransform* h = hand;
        // The slide loops forever, so enabling the hint again without this would leave two tweens
        // pulling at the same position.
        Tween::Kill(h);
        h->anchoredPosition.x = -reach;
        Tween::Float(
            h, [h] { return h->anchoredPosition.x; }, [h](float v) { h->anchoredPosition.x = v; }, reach,
            period)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
};

}  // namespace

// ---------------------------------------------------------------- pictures

void RegisterScreenPictures() {
    // The pictures go into a shared registry, so building a second UIManager must not register
    // them again.
    static bool done = false;
    if (done) return;
    done = true;
    // The painter is a plain function pointer, so the lambdas passed in cannot capture; that is
    // why each one declares its own colours. It is copied into the callback, which runs after this
    // call has moved on.
    auto icon = [](const char* id, void (*paint)(Painter2D&)) {
        PictureRegistry::AddBuiltin(id, 128, 128, [paint](std::vector<uint8_t>& px, int w, int h) {
            Painter2D p(px, w, h);
            paint(p);
        });
    };
    // A pointing hand, finger up, with a dark rim so it reads over the bright world.
    icon("ui/hand", [](Painter2D& p) {
        const Vec4 rim{0.23f, 0.18f, 0.36f, 1}, skin{1, 1, 1, 1};
        // The first pass draws each shape grown by 0.035 in the rim colour, the second draws it at
        // true size on top. The finger's 0.40 to 0.54 becomes 0.365 to 0.575, a rim of about 4.5
        // pixels at 128. Finishing one pass before the next keeps rim lines from showing where the
        // parts overlap.
        for (int pass = 0; pass < 2; ++pass) {
            float g = pass == 0 ? 0.035f : 0.0f;
            Vec4 c = pass == 0 ? rim : skin;
            p.RoundRect({0.40f - g, 0.42f - g}, {0.54f + g, 0.95f + g}, 0.07f + g, c);  // finger
            p.RoundRect({0.30f - g, 0.06f - g}, {0.78f + g, 0.56f + g}, 0.14f + g, c);  // palm
            p.RoundRect({0.54f - g, 0.38f - g}, {0.66f + g, 0.62f + g}, 0.06f + g, c);  // folded fingers
            p.RoundRect({0.64f - g, 0.34f - g}, {0.76f + g, 0.58f + g}, 0.06f + g, c);
            // A line's width grows on both sides at once, hence twice g: 0.12 becomes 0.19 in the
            // rim pass.
            p.Line({0.33f, 0.38f}, {0.20f, 0.52f}, 0.12f + 2 * g, c);  // thumb
        }
        // Painted after both passes so that the spot lies over the fingertip.
        p.Circle({0.47f, 0.93f}, 0.05f, {1.0f, 0.55f, 0.7f, 0.9f});  // the touch
    });
    icon("ui/paw", [](Painter2D& p) {
        const Vec4 c{0.55f, 0.36f, 0.22f, 1};
        // Positions are fractions of the picture with y pointing up, so the large pad at 0.36 sits
        // below the four toes.
        p.Circle({0.5f, 0.36f}, 0.22f, c);
        p.Circle({0.24f, 0.6f}, 0.1f, c);
        p.Circle({0.4f, 0.76f}, 0.1f, c);
        p.Circle({0.6f, 0.76f}, 0.1f, c);
        p.Circle({0.76f, 0.6f}, 0.1f, c);
    });
    icon("ui/shirt", [](Painter2D& p) {
        const Vec4 c{0.33f, 0.55f, 0.95f, 1};
        // The outline mirrors around x = 0.5: 0.86 pairs with 0.14 and 0.95 with 0.05. Move points
        // in pairs to keep the shirt even.
        p.Polygon({{0.3f, 0.1f},
                   {0.7f, 0.1f},
                   {0.7f, 0.62f},
                   {0.86f, 0.55f},
                   {0.95f, 0.72f},
                   {0.66f, 0.9f},
                   {0.34f, 0.9f},
                   {0.05f, 0.72f},
                   {0.14f, 0.55f},
                   {0.3f, 0.62f}},
                  c);
        p.Circle({0.5f, 0.9f}, 0.1f, {1, 1, 1, 1});
    });
    icon("ui/restart", [](Painter2D& p) {
        const Vec4 c{1, 1, 1, 1};
        p.Ring({0.5f, 0.5f}, 0.3f, 0.11f, c);
        p.Rect({0.5f, 0.5f}, {0.9f, 0.95f}, {0, 0, 0, 0});
        p.Polygon({{0.62f, 0.92f}, {0.86f, 0.78f}, {0.6f, 0.64f}}, c);
    });
}

// ---------------------------------------------------------------- loading

namespace {
void BuildLoading(GameObject& root) {
    UIManager::ScreenRoot(root);
    UiLayout::Load(root, "loading.json");
    GameObject* heads = Part(root, "Heads", {0.5f, 0.5f}, {0, 0}, {700, 200});
    auto* anim = root.AddComponent<LoadingHeadsAnim>();
    anim->waitTime = Tuning::Float("ui.loadingHeadTime", 0.5f);
    // The heads are the roster's first faces; the layout gives their frames.
    const std::vector<Character>* roster = CharactersManager::Characters;
    int i = 0;
    // The index counts every child, with or without a Face, so the third head shows the third
    // character. Heads past the end of the roster keep the picture they have, as do heads whose
    // layout already names one. A null roster is allowed.
    for (GameObject* h : heads->children()) {
        auto* g = h->GetComponent<CanvasGroup>();
        if (!g) g = h->AddComponent<CanvasGroup>();
        anim->items.push_back(g);
        if (GameObject* face = h->Find("Face"))
            if (auto* img = face->GetComponent<Image>(); img && roster && i < int(roster->size()))
                if (img->sprite.empty()) img->sprite = (*roster)[size_t(i)].CharacterIcon;
        ++i;
    }
    UiLayout::EnsureLabel(Part(root, "LoadingText", {0.5f, 0.5f}, {0, -220}, {900, 110}), 70, kWhite);
    FitLabels(root);
}

void BuildStart(GameObject& root) {
    UIManager::ScreenRoot(root);
    UiLayout::Load(root, "start.json");
    auto* mgr = root.AddComponent<UIStartMgr>();
    mgr->openShop = UiLayout::EnsureButton(Part(root, "openShop", {0.2f, 0}, {0, 150}, {260, 240}));
    mgr->openHeartsShop =
        UiLayout::EnsureButton(Part(root, "openHeartsShop", {0.5f, 0}, {0, 150}, {260, 240}));
    mgr->openPetsShop = UiLayout::EnsureButton(Part(root, "openPetsShop", {0.8f, 0}, {0, 150}, {260, 240}));
    mgr->openSettings = UiLayout::EnsureButton(Part(root, "openSettings", {0, 1}, {110, -120}, {140, 140}));
    // The game service's views; the leaderboard's button waits for a sign-in.
    GameObject* achievements = Part(root, "openAchievements", {0, 1}, {110, -280}, {140, 140});
    UiLayout::EnsureButton(achievements);
    achievements->AddComponent<GameServiceButton>()->type = GameServiceButtonType::Achievements;
    GameObject* leaderboard = Part(root, "openLeaderboard", {0, 1}, {110, -450}, {140, 140});
    UiLayout::EnsureButton(leaderboard);
    leaderboard->AddComponent<GameServiceButton>()->type = GameServiceButtonType::Leaderboard;
    // Sits on the root and not on the button it points at, so hiding the button does not switch
    // this component off too.
    root.AddComponent<ShowLeaderboardButton>()->leaderboardButton = leaderboard;

    GameObject* level = Part(root, "LevelText", {0.5f, 1}, {0, -300}, {800, 140});
    UiLayout::EnsureLabel(level, 84, kWhite);
    level->AddComponent<CurrentLevelText>();
    GameObject* coins = Part(root, "CoinsText", {1, 1}, {-200, -120}, {300, 100});
    UiLayout::EnsureLabel(coins, 60, kWhite);
    coins->AddComponent<LumoCoinsUI>();
    GameObject* version = Part(root, "VersionText", {0, 0}, {260, 30}, {500, 40});
    // Turning wrap off is what makes FitLabels below shrink the text to its box.
    UiLayout::EnsureLabel(version, 30, kWhite)->wrap = false;
    version->AddComponent<VersionText>();

    GameObject* hint = Part(root, "Hint", {0.5f, 0.5f}, {0, -80}, {800, 300});
    GameObject* hand = Part(*hint, "HintHand", {0.5f, 0.5f}, {0, 0}, {170, 170});
    UiLayout::EnsureImage(hand, "ui/hand");
    auto* sh = hint->AddComponent<StartHint>();
    // The hand is a child of Hint, so its slide is measured from the hint's centre and moving Hint
    // in the layout moves the track with it.
    sh->hand = RectTransform::Of(hand);
    sh->reach = Tuning::Float("ui.hintReach", 240.0f);
    // The multiplier upgrades sit in their slots; the finishes build the buttons themselves.
    GameObject* slots = Part(root, "MultiplierSlots", {0.5f, 0}, {0, 525}, {1000, 330});
    // The anchors 0.17 and 0.83 put the two slots 170 from either end of a row 1000 wide.
    GameObject* hearts = Part(*slots, "HeartsMultiplierSlot", {0.17f, 0.5f}, {0, 0}, {300, 330});
    GameObject* coinsSlot = Part(*slots, "CoinsMultiplierSlot", {0.83f, 0.5f}, {0, 0}, {300, 330});
    CreateUpgradeButton(*hearts, Multiplier::hearts, {0.5f, 0.5f}, {0, 0});
    CreateUpgradeButton(*coinsSlot, Multiplier::coins, {0.5f, 0.5f}, {0, 0});
    // These come after the upgrade buttons so that those are fitted and animated along with the
    // rest.
    FitLabels(root);
    AnimateButtons(root);
}

Template IconTemplate(const char* name, const char* picture, float size) {
    // The template builds its icon after this call has returned, so it keeps its own copy of the
    // picture id instead of the caller's pointer.
    std::string pic = picture;
    return Template{name, [pic, size](GameObject& go) {
                        RectTransform::Of(&go)->Place({0, 0}, {0, 0}, {size, size});
                        auto* img = go.AddComponent<Image>();
                        img->sprite = pic;
                        img->preserveAspect = true;
                    }};
}

void BuildPlaying(GameObject& root) {
    UIManager::ScreenRoot(root);
    UiLayout::Load(root, "playing.json");
    GameObject* barGo = Part(root, "TopBar", {0.5f, 1}, {0, -180}, {1040, 330});
    auto* bar = barGo->AddComponent<LevelPlayingTopBar>();
    bar->slider = UiLayout::EnsureImage(Part(*barGo, "GaugeFill", {0.5f, 1}, {0, -80}, {500, 56}), "",
                                        {1.0f, 0.36f, 0.54f, 1});
    // The gauge is an image that is filled from the side, so progress shows through its fill and
    // not through its width.
    bar->slider->fillMethod = FillMethod::Horizontal;
    bar->sliderText = UiLayout::EnsureLabel(Part(*barGo, "GaugeText", {0.5f, 1}, {0, -80}, {500, 60}), 46);
    for (int i = 0; i < 2; ++i) {
        const char* name = i == 0 ? "Char0" : "Char1";
        // The two faces mirror each other: Char0 sits 105 in from the left edge of the bar, Char1
        // 105 in from the right.
        GameObject* slot =
            Part(*barGo, name, {i == 0 ? 0.0f : 1.0f, 1}, {i == 0 ? 105.0f : -105.0f, -100}, {170, 170});
        UiLayout::EnsureImage(Part(*slot, "Image", {0.5f, 0.5f}, {0, 0}, {150, 150}));
        UiLayout::EnsureLabel(Part(*slot, "Name", {0.5f, 0}, {0, -30}, {240, 50}), 34)->wrap = false;
        bar->chars[i] = slot;
    }
    for (int i = 0; i < 4; ++i) {
        std::string name = "LoveLevel" + std::to_string(i + 1);
        // Names count from 1 and the array from 0, so LoveLevel1 lands in loveLevels[0]. The x
        // positions come out as -105, -35, 35 and 105, a row centred under the gauge.
        bar->loveLevels[i] = UiLayout::EnsureImage(
            Part(*barGo, name.c_str(), {0.5f, 1}, {-105.0f + 70.0f * float(i), -165}, {56, 56}),
            "icon/heart");
    }
    // The offset of -250 is half the gauge's width of 500, which puts the heart at its left end.
    bar->heartsPos = Part(*barGo, "GaugeHeart", {0.5f, 1}, {-250, -80}, {110, 110});
    UiLayout::EnsureImage(bar->heartsPos, "icon/heart");
    bar->coinsPos = Part(root, "CoinsPill", {1, 1}, {-200, -420}, {300, 100});
    GameObject* coinsText = Part(*bar->coinsPos, "CoinsText", {0.5f, 0.5f}, {30, 0}, {200, 90});
    UiLayout::EnsureLabel(coinsText, 56)->wrap = false;
    coinsText->AddComponent<LumoCoinsUI>();
    GameObject* plus = Part(root, "PlusText", {0.5f, 1}, {0, -560}, {500, 110});
    bar->plusText = UiLayout::EnsureLabel(plus, 72);
    // A group that came with the layout keeps its own settings; one added here lets presses pass
    // through the text.
    if (!plus->GetComponent<CanvasGroup>()) plus->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    bar->restartButton = UiLayout::EnsureButton(Part(root, "restartButton", {0, 1}, {90, -420}, {120, 120}));
    bar->heart = IconTemplate("FlyingHeart", "icon/heart", 90);
    bar->coin = IconTemplate("FlyingCoin", "icon/coin", 80);

    GameObject* progress = Part(root, "LevelProgress", {0.5f, 1}, {0, -420}, {560, 90});
    auto* pb = progress->AddComponent<LevelProgressBar>();
    pb->imageFill = UiLayout::EnsureImage(Part(*progress, "ProgressFill", {0.5f, 0.5f}, {0, 0}, {380, 30}),
                                          "", {1.0f, 0.8f, 0.2f, 1});
    GameObject* cur = Part(*progress, "CurrentLevelText", {0, 0.5f}, {45, 0}, {90, 90});
    GameObject* next = Part(*progress, "NextLevelText", {1, 0.5f}, {-45, 0}, {90, 90});
    pb->currentLevelText = UiLayout::EnsureLabel(cur, 44);
    pb->nextLevelText = UiLayout::EnsureLabel(next, 44);
    // Level is read while the screen is being built, so it must already hold the level to be
    // played: at level 7 the two ends read 7 and 8.
    pb->currentLevelText->SetText(std::to_string(GameManager::Level));
    pb->nextLevelText->SetText(std::to_string(GameManager::Level + 1));
    GameObject* levelText = Part(root, "LevelText", {0.5f, 1}, {0, -500}, {500, 60});
    UiLayout::EnsureLabel(levelText, 40);
    levelText->AddComponent<CurrentLevelText>();
    FitLabels(root);
}

void BuildPlaceholder(GameObject& root, const std::string& titleTerm, bool next,
                      const std::vector<ScreenLink>& links) {
    UIManager::ScreenRoot(root);
    UiLayout::Load(root, "placeholder.json");
    // The backdrop takes every press, so no drag behind it starts the run.
    Image* bg = UiLayout::EnsureImage(Part(root, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1080, 1920}), "",
                                      {0.16f, 0.12f, 0.26f, 0.85f});
    bg->raycastTarget = true;
    Label* title = UiLayout::EnsureLabel(Part(root, "Title", {0.5f, 0.5f}, {0, 200}, {900, 150}), 80);
    title->SetTerm(titleTerm);
    GameObject* back = Part(root, "back", {0.5f, 0.5f}, {0, -150}, {420, 150});
    Button* button = UiLayout::EnsureButton(back);
    GameObject* text = Part(*back, "BackText", {0.5f, 0.5f}, {0, 0}, {380, 120});
    Label* label = UiLayout::EnsureLabel(text, 56, kInk);
    label->wrap = false;
    if (next) {
        button->onClick.Add(button, [] { GameManager::LevelLoadNext.Invoke(); });
        label->SetTerm("Screens/Next level");
    } else {
        // Its button field stays unset, so OpenUIButton looks for the Button on its own object;
        // EnsureButton has to have run on back before that.
        back->AddComponent<OpenUIButton>();
        if (label->term().empty()) label->SetTerm("Screens/Back");
    }
    // Links stack downwards at -330, -510, -690 and so on: a step of 180 for buttons 140 high
    // leaves gaps of 40.
    float y = -330;
    for (const ScreenLink& l : links) {
        GameObject* go = Part(root, l.name.c_str(), {0.5f, 0.5f}, {0, y}, {560, 140});
        Button* b = UiLayout::EnsureButton(go);
        UiLayout::EnsureImage(go)->cornerRadius = 70;
        Label* t = UiLayout::EnsureLabel(Part(*go, "Text", {0.5f, 0.5f}, {0, 0}, {500, 110}), 52, kInk);
        t->wrap = false;
        t->SetTerm(l.term);
        // Captures the event pointer by value, since l refers to a list entry that need not
        // outlive the screen. The event itself must. A link with a null raise still gets its
        // button, but no listener is added for it.
        if (Event<>* e = l.raise) b->onClick.Add(b, [e] { e->Invoke(); });
        y -= 180;
    }
    FitLabels(root);
    AnimateButtons(root);
}

// Builds what stays above the screens: the drag layer, the settings panel and the frame counter.
// The manager must exist already, because the drag layer and the panel's animation are stored in
// it here.
void BuildAlwaysOn(GameObject& always, UIManager& mgr) {
    auto* canvas = always.AddComponent<Canvas>();
    canvas->sortingOrder = 50;  // above every screen, below the popup
    UiLayout::Load(always, "always_on.json");
    // The level control layer: the run's drag belongs to it (see UIManager::RunDragAllowed).
    GameObject* lc = Part(always, "LevelController", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Stretch takes over from the zero size passed just above, so the layer covers its parent.
    RectTransform::Of(lc)->Stretch();
    mgr.levelController = lc;

    GameObject* panel = Part(always, "SettingsPanel", {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform::Of(panel)->Stretch();
    GameObject* area = Part(*panel, "closeSettingsArea", {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform::Of(area)->Stretch();
    UiLayout::EnsureImage(area, "", {0.08f, 0.05f, 0.15f, 0.6f});
    Button* areaButton = UiLayout::EnsureButton(area);
    // The dimmed area is a button that covers the screen; giving both states the same tint keeps
    // it from flashing when pressed.
    areaButton->pressedTint = areaButton->normalTint;
    // PopupAnim fades this group, so the dimming fades on its own while the box scales.
    auto* bg = area->GetComponent<CanvasGroup>();
    if (!bg) bg = area->AddComponent<CanvasGroup>();
    GameObject* box = Part(*panel, "SettingsBox", {0.5f, 0.5f}, {0, 60}, {900, 1100});
    // Without this, a press on an empty spot of the box could reach the area behind it and close
    // the settings.
    UiLayout::EnsureImage(box, "", kWhite)->raycastTarget = true;
    UiLayout::EnsureLabel(Part(*box, "SettingsTitle", {0.5f, 1}, {0, -110}, {700, 120}), 70, kInk)
        ->SetTerm("Screens/Settings");
    Button* close = UiLayout::EnsureButton(Part(*box, "closeSettings", {1, 1}, {-30, -30}, {110, 110}));
    BuildSettingsPanel(*box);
    // Added to the layer's root and not to the panel, so it stays active while the panel is
    // switched off.
    auto* on = always.AddComponent<UIAlwaysOnMgr>();
    on->closeSettings = close;
    on->closeSettingsArea = areaButton;
    auto* anim = panel->AddComponent<PopupAnim>();
    anim->bg = bg;
    anim->popup = box;
    anim->mainPopup = panel;
    // Falls back to 0 where PopupAnim's own default is 1, so the settings start opening at once.
    anim->delay = Tuning::Float("ui.settingsDelay", 0.0f);
    // PopupAnim takes the root's active state as open or closed, so the panel has to start
    // switched off.
    panel->SetActive(false);
    mgr.settingsPanel = anim;

    GameObject* fps = Part(always, "FpsText", {0, 1}, {150, -40}, {280, 60});
    UiLayout::EnsureLabel(fps, 36, kWhite)->wrap = false;
    fps->AddComponent<FpsCounter>();
    // Hidden unless the tuning asks for it; the showFps setter in UIManagerTemplate can switch it
    // later.
    fps->SetActive(Tuning::Bool("ui.showFps", false));
    FitLabels(always);
}
}  // namespace

Template LoadingScreenTemplate() {
    return Template{"LoadingScreen", BuildLoading};
}
Template StartScreenTemplate() {
    return Template{"StartScreen", BuildStart};
}
Template PlayingScreenTemplate() {
    return Template{"PlayingScreen", BuildPlaying};
}
Template PlaceholderScreen(const std::string& name, const std::string& titleTerm, bool next,
                           std::vector<ScreenLink> links) {
    // The title, flag and links are captured by value because the screen is built after the
    // caller's arguments are gone.
    return Template{
        name, [titleTerm, next, links](GameObject& root) { BuildPlaceholder(root, titleTerm, next, links); }};
}

Template CharNameTemplate() {
    return Template{"CharName", [](GameObject& go) {
                        auto* t = go.AddComponent<TextRenderer3D>();
                        t->size = Tuning::Float("ui.charNameSize", 0.45f);
                        t->color = {1, 1, 1, 1};
                        t->billboard = true;
                        go.AddComponent<CharName>();
                        go.AddComponent<BillboardCanvas>();
                    }};
}

Template UIManagerTemplate() {
    return Template{"UIManager", [](GameObject& go) {
                        // Comes first so that pictures such as ui/hand are registered before a
                        // builder names them.
                        RegisterScreenPictures();
                        Scene& scene = go.scene();
                        GameObject* uis = scene.CreateGameObject("UIs", &go);
                        RectTransform::Of(uis);
                        // Screens draw at 10, the always-on layer at 50 and the popup at 100, so a
                        // dialog also covers the settings.
                        uis->AddComponent<Canvas>()->sortingOrder = 10;
                        GameObject* always = scene.CreateGameObject("AlwaysOn", uis);
                        RectTransform::Of(always)->Stretch();
                        auto* mgr = go.AddComponent<UIManager>();
                        mgr->UIs = uis;
                        BuildAlwaysOn(*always, *mgr);
                        // Only templates are stored here, so none of these screens is built yet.
                        ScreenSlots s = DefaultScreens();
                        mgr->loadingUI = s.loading;
                        mgr->levelStartUI = s.start;
                        mgr->levelPlayingUI = s.playing;
                        mgr->levelEndUI = s.levelEnd;
                        mgr->shopUI = s.shop;
                        mgr->shopDecorUI = s.shopDecor;
                        mgr->petShopUI = s.petShop;
                        mgr->relationshipsUI = s.relationships;
                        mgr->animationsUI = s.animations;
                        mgr->charName = CharNameTemplate();
                        // Accepts exactly "true" or "false"; other text, or a layer without
                        // FpsText, returns false and changes nothing. The lambda holds a raw
                        // pointer to the layer, which sits under the same object as the manager
                        // passed as owner.
                        scene.System<ConsoleRegistry>().AddSetter(
                            "showFps",
                            [always](const std::string& v) {
                                GameObject* f = always->Find("FpsText");
                                if (!f || (v != "true" && v != "false")) return false;
                                f->SetActive(v == "true");
                                return true;
                            },
                            mgr);
                    }};
}

}  // namespace lumo
