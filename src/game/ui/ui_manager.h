#pragma once
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace lumo {

class GameObject;
class PopupAnim;

// Which screen is on show.
//
// One screen at a time lives under `UIs` (a canvas); it is built from its template when shown and
// destroyed when another takes its place. The child "AlwaysOn" of `UIs` is never destroyed: it
// holds the settings panel with its close buttons, the level control layer (the run's drag belongs
// to it: while it is hidden a drag does not start or steer the run) and the frame-rate readout.
//
// Screens are switched by hub events of GameManager (UIOpenStart, UIOpenShop, UIOpenDecorShop,
// UIOpenPetsShop, UIOpenRelationships, UIOpenAnimations, UIOpenSettings, UICloseSettings,
// LevelStarted, LevelLoadNext, LevelRestart) and by the level generator's ready notification;
// buttons raise those events (UIStartMgr, UIAlwaysOnMgr, OpenUIButton), nobody calls a switch
// directly except the game flow (UIFinish, TurnOffUI).
//
// Adding a real screen (level end, shops, relationships, gallery):
//   1. write `Template MyScreenTemplate()` in your subsystem; its root object is the screen. Build
//      it from a layout file (UiLayout::Load(root, "my_screen.json")) and add your components.
//   2. in src/game/ui/screen_registry.cpp replace the one line that sets that slot to a
//      PlaceholderScreen with your template.
//   Nothing else changes: the switch, the level control layer, the camera and the sounds stay here.
// Give every button a stable object name: the console's `tap NAME` finds the active, interactable
// element of that name on whatever is shown, and the `screen` snapshot key lists it. A screen's
// root sits above the ad banner strip at the bottom (ScreenRoot); keep content out of that strip.
class UIManager : public Component {
  public:
    static UIManager* Instance;

    // --- scene settings ---
    GameObject* UIs = nullptr;
    Template loadingUI;
    Template levelStartUI;
    Template levelPlayingUI;
    Template levelEndUI;
    Template shopUI;
    Template shopDecorUI;
    Template petShopUI;
    Template relationshipsUI;
    Template animationsUI;
    GameObject* levelController = nullptr;  // may be absent
    PopupAnim* settingsPanel = nullptr;
    Template charName;

    // --- switches ---
    void DeleteAllUIs();
    void UILevelController(bool value);
    void UILoading();
    void UIStart();
    void UIPlaying();
    void UIFinish();
    void UIShop();
    void UIShopDecor();
    void UIPetShop();
    void UIRelationships();
    void UIAnimations();
    void UIAnimsClose();
    void UISettings();
    void UISettingsClose();
    void TurnOffUI();
    // The floating name above a character model; removes itself at the level end.
    GameObject* CreateCharName(GameObject* model, const std::string& cName);
    void OpenLeaderboard();

    // --- what is shown ---
    // The screen under UIs (null when there is none, as after TurnOffUI).
    GameObject* CurrentScreen() const;
    std::string CurrentScreenName() const;
    bool LevelControllerShown() const;
    bool SettingsOpen() const;
    // Whether a drag may start and steer the run now: true without a manager (tests of the run).
    static bool RunDragAllowed();

    // Height of the ad banner strip kept free at the bottom of every screen, in canvas units.
    static float BannerStrip();
    // Makes `go` a screen root: fills the canvas above the banner strip.
    static void ScreenRoot(GameObject& go);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    GameObject* Show(const Template& tmpl);
    void AddListeners();
    void RegisterConsole();
    bool started_ = false;
};

}  // namespace lumo
