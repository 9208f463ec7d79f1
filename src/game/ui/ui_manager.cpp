/*
 * Shows one screen at a time under the UIs container and switches between them. Game events
 * subscribed in Awake call the switch methods; a switch removes the old screen with DeleteAllUIs,
 * builds the new one with Show and then sets the camera, the level control layer and follow-up
 * events as that screen needs. DeleteAllUIs turns the level control layer on, so a switch that
 * wants it off must do so afterwards. RunDragAllowed reports the state of that layer to outside
 * callers.
 */
#include "game/ui/ui_manager.h"

#include <vector>

#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/core/tuning.h"
#include "game/run/camera_manager.h"
#include "game/run/character_controller.h"
#include "game/ui/popup_anim.h"
#include "platform/app/console_registry.h"
#include "platform/core/statics.h"
#include "platform/path/level_generator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace lumo {

UIManager* UIManager::Instance = nullptr;

LUMO_STATIC_RESET(UIManager) {
    UIManager::Instance = nullptr;
}

namespace {
constexpr const char* kAlwaysOn = "AlwaysOn";

void Click() {
    if (GameManager::Instance) GameManager::Instance->ClickSound();
}
}  // namespace

float UIManager::BannerStrip() {
    return Tuning::Float("ui.bannerStrip", 150.0f);
}

// Keeps a strip free of the screen: with a centred pivot and a strip of 150, the height shrinks by
// 150 and the centre moves by 75, so one edge stays put and the other gives up the whole strip.
void UIManager::ScreenRoot(GameObject& go) {
    RectTransform* rt = RectTransform::Of(&go);
    rt->Stretch();
    float strip = BannerStrip();
    rt->sizeDelta = {0, -strip};
    rt->anchoredPosition = {0, strip * 0.5f};
}

// UIs and the loading template must be set by now: without them Show builds nothing, though the
// state still becomes LevelLoading.
void UIManager::Awake() {
    Instance = this;
    RegisterConsole();
    // The start-up screen, then the switches: the ready notification first, as the level may be
    // laid (and announced) before this manager's first frame.
    UILoading();
    AddListeners();
}

void UIManager::Start() {
    started_ = true;
}

void UIManager::OnDestroy() {
    // A newer manager may already have taken Instance in its Awake, and must keep it.
    if (Instance == this) Instance = nullptr;
}

// The events listened to here are not the ones the switches raise: UIStart raises StartUIOpened,
// not UIOpenStart, and UIShop raises ShopOpened, not UIOpenShop. Keep them apart, or a switch
// would call itself without end.
void UIManager::AddListeners() {
    LevelGenerator::LevelReady.Add(this, [this] { UIStart(); });
    GameManager::UIOpenStart.Add(this, [this] { UIStart(); });
    GameManager::LevelLoadNext.Add(this, [this] { UILoading(); });
    GameManager::LevelRestart.Add(this, [this] { UILoading(); });
    GameManager::LevelStarted.Add(this, [this] { UIPlaying(); });
    GameManager::UIOpenAnimations.Add(this, [this] { UIAnimations(); });
    GameManager::UIOpenRelationships.Add(this, [this] { UIRelationships(); });
    GameManager::UIOpenShop.Add(this, [this] { UIShop(); });
    GameManager::UIOpenDecorShop.Add(this, [this] { UIShopDecor(); });
    GameManager::UIOpenPetsShop.Add(this, [this] { UIPetShop(); });
    GameManager::UIOpenSettings.Add(this, [this] { UISettings(); });
    GameManager::UICloseSettings.Add(this, [this] { UISettingsClose(); });
}

// ---------------------------------------------------------------- switches

void UIManager::DeleteAllUIs() {
    if (UIs) {
        // A copy, so that changes to the child list during the loop do no harm. The persistent
        // layer is told apart by name alone, so no screen may be called AlwaysOn.
        std::vector<GameObject*> kids = UIs->children();
        for (GameObject* c : kids)
            if (c->name != kAlwaysOn) scene().Destroy(c);
    }
    UILevelController(true);
}

void UIManager::UILevelController(bool value) {
    if (levelController) levelController->SetActive(value);
}

// Does not remove the previous screen; the switches call DeleteAllUIs before it. Without a
// container or a build function it returns null, and the switch carries on with no screen.
GameObject* UIManager::Show(const Template& tmpl) {
    if (!UIs || !tmpl.build) return nullptr;
    // The persistent layer is a canvas of its own, drawn above whatever screen comes.
    return scene().Instantiate(tmpl, UIs);
}

void UIManager::UILoading() {
    DeleteAllUIs();
    Show(loadingUI);
    GameManager::gameState = GameState::LevelLoading;
}

void UIManager::UIStart() {
    DeleteAllUIs();
    Show(levelStartUI);
    // Raised after the new screen is built, so listeners can find it.
    GameManager::StartUIOpened.Invoke();
    GameManager::CreateCurrentChar.Invoke();
    UILevelController(true);
    // The banner belongs to the run; the start screen shows none.
    Ads& ads = scene().System<Services>().ads();
    if (ads.IsBannerShowing()) ads.HideBanner();
}

void UIManager::UIPlaying() {
    DeleteAllUIs();
    Show(levelPlayingUI);
}

void UIManager::UIFinish() {
    DeleteAllUIs();
    Show(levelEndUI);
    UILevelController(false);
}

void UIManager::UIShop() {
    DeleteAllUIs();
    Show(shopUI);
    if (CameraManager::Instance) CameraManager::Instance->ShopCam(true, 65);
    UILevelController(false);
    SaveManager::SaveCharactersInfo();
    Click();
    // Comes last, when the screen, the camera and the saved character data have been dealt with.
    GameManager::ShopOpened.Invoke();
}

void UIManager::UIShopDecor() {
    DeleteAllUIs();
    Show(shopDecorUI);
    if (CameraManager::Instance) CameraManager::Instance->ShopCam(true, 65);
    UILevelController(false);
}

void UIManager::UIPetShop() {
    DeleteAllUIs();
    Show(petShopUI);
    if (CameraManager::Instance) CameraManager::Instance->PetCam(true);
    UILevelController(false);
}

void UIManager::UIRelationships() {
    DeleteAllUIs();
    Show(relationshipsUI);
    UILevelController(false);
    Click();
}

void UIManager::UIAnimations() {
    DeleteAllUIs();
    Show(animationsUI);
    if (CameraManager::Instance) CameraManager::Instance->AnimCam(true);
    UILevelController(false);
    GameManager::AnimsOpened.Invoke();
    Click();
}

// Goes back to the start screen first, then removes the group the character controller still
// holds. The handle is reset after Destroy so that it does not keep referring to the removed
// object.
void UIManager::UIAnimsClose() {
    UIStart();
    if (CharacterController* cc = CharacterController::Instance)
        if (GameObject* g = cc->endGroup.Get()) {
            scene().Destroy(g);
            cc->endGroup.Reset();
        }
    if (CameraManager::Instance) CameraManager::Instance->AnimCam(false);
    Click();
}

// Not a screen switch: the current screen stays, and with the level control layer off
// RunDragAllowed returns false.
void UIManager::UISettings() {
    UILevelController(false);
    if (settingsPanel) settingsPanel->Open();
}

void UIManager::UISettingsClose() {
    UILevelController(true);
    if (settingsPanel) settingsPanel->Close();
}

void UIManager::TurnOffUI() {
    DeleteAllUIs();
    UILevelController(false);
}

GameObject* UIManager::CreateCharName(GameObject* model, const std::string& cName) {
    if (!model || model->IsDestroyed() || !charName.build) return nullptr;
    GameObject* label = scene().Instantiate(charName, model);
    label->transform().SetLocalPosition({0, Tuning::Float("ui.charNameHeight", 4.5f), 0});
    if (auto* t = label->GetComponentInChildren<TextRenderer3D>(true)) t->SetText(cName);
    return label;
}

// When the service is not ready, this call only starts it; showing the board takes another call.
void UIManager::OpenLeaderboard() {
    GameServices& gs = scene().System<Services>().gameServices();
    if (gs.IsInitialized())
        gs.ShowLeaderboard();
    else
        gs.Initialize();
}

// ---------------------------------------------------------------- what is shown

GameObject* UIManager::CurrentScreen() const {
    if (!UIs) return nullptr;
    // A screen passed to Destroy may still be in the list, so it is skipped and the new one is
    // found.
    for (GameObject* c : UIs->children())
        if (c->name != kAlwaysOn && !c->IsDestroyed()) return c;
    return nullptr;
}

std::string UIManager::CurrentScreenName() const {
    GameObject* s = CurrentScreen();
    return s ? s->name : "";
}

// A missing layer counts as shown, so a scene without one does not block run drags.
bool UIManager::LevelControllerShown() const {
    return !levelController || levelController->activeInHierarchy();
}

bool UIManager::SettingsOpen() const {
    return settingsPanel && settingsPanel->IsOpen();
}

bool UIManager::RunDragAllowed() {
    return !Instance || Instance->LevelControllerShown();
}

void UIManager::RegisterConsole() {
    // Runs one switch by name, for looking at a screen without playing up to it.
    scene().System<ConsoleRegistry>().AddCommand(
        "uiShow",
        [this](const std::vector<std::string>& args, const std::string&) -> std::string {
            // One row is enough to add a switch: the same table drives the lookup and the list of
            // names returned for a missing or unknown argument.
            const std::pair<const char*, void (UIManager::*)()> switches[] = {
                {"loading", &UIManager::UILoading},
                {"start", &UIManager::UIStart},
                {"playing", &UIManager::UIPlaying},
                {"finish", &UIManager::UIFinish},
                {"shop", &UIManager::UIShop},
                {"shopDecor", &UIManager::UIShopDecor},
                {"petShop", &UIManager::UIPetShop},
                {"relationships", &UIManager::UIRelationships},
                {"animations", &UIManager::UIAnimations},
                {"settings", &UIManager::UISettings},
                {"settingsClose", &UIManager::UISettingsClose},
                {"off", &UIManager::TurnOffUI},
            };
            std::string names;
            for (const auto& [name, fn] : switches) {
                if (!args.empty() && args[0] == name) {
                    (this->*fn)();
                    return "";
                }
                names += std::string(" ") + name;
            }
            return "uiShow needs one of:" + names;
        },
        this);
    scene().System<ConsoleRegistry>().AddKey(
        "screen",
        [this] {
            // Keyed by object name, so a repeated name keeps only the last entry; the persistent
            // layer is listed second and wins over the screen.
            nlohmann::json buttons = nlohmann::json::object();
            auto list = [&](GameObject* root) {
                if (!root) return;
                std::vector<Selectable*> all;
                root->GetComponentsInChildren<Selectable>(all, true);
                for (Selectable* s : all) {
                    if (s->gameObject()->IsDestroyed()) continue;
                    buttons[s->gameObject()->name] = {{"visible", s->gameObject()->activeInHierarchy()},
                                                      {"interactable", s->IsInteractable()}};
                }
            };
            list(CurrentScreen());
            list(UIs ? UIs->Find(kAlwaysOn) : nullptr);
            return nlohmann::json{{"name", CurrentScreenName()},
                                  {"levelController", LevelControllerShown()},
                                  {"settingsOpen", SettingsOpen()},
                                  {"buttons", buttons}};
        },
        this);
}

}  // namespace lumo
