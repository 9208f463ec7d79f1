#pragma once
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace lumo {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class Label;

enum class PrizeKind { Coins, Character, Pet, HeartModel };
const char* PrizeKindName(PrizeKind kind);

// Which kind a full pool gives. `roll` is a uniform draw in [0, 1]: below 0.3 coins; then a new
// character while four or more are left to buy, a pet while fewer than five are owned, coins
// once more than four heart looks are owned, else a heart look. A kind with nothing left to give
// (a damaged save can own every pet early) falls through to the next, and coins always remain.
PrizeKind ChoosePrizeKind(float roll, int charactersLeft, int petsOwned, int petsLeft, int heartsOwned,
                          int heartsLeft);

// The gauge on the results screen that fills a fifth per finished level; full, a rewarded video
// wins a prize drawn at that moment. Every visit is stored the moment it shows.
class PrizePool : public Component {
  public:
    static PrizePool* Instance;

    // --- settings ---
    Button* getPrizeButton = nullptr;
    GameObject* adImage = nullptr;
    GameObject* lockImage = nullptr;
    Button* noThanksButton = nullptr;
    CanvasGroup* buttons = nullptr;
    Image* filledImage = nullptr;
    Image* prizeImage = nullptr;
    Label* percentText = nullptr;
    std::vector<std::string> prizeSprites;
    GameObject* recivedPrize = nullptr;
    Image* recivedPrizeImage = nullptr;
    Label* recivedPrizeText = nullptr;
    std::string reciveClip = "win";
    std::string moneySprite = "icon/coin";
    float fillTime = 2.0f;
    // The level-end screen's pool panel, whose continue leaves once per visit; null on the
    // pool's own console screen.
    GameObject* panel = nullptr;

    // --- state ---
    CanvasGroup* canvasGroup = nullptr;
    int currentStatus = 0;
    bool prizeRecived = false;
    std::vector<int> purchasedPets;
    std::vector<int> purchasedHeartModels;
    // The last prize given (for the console): kind, id or amount, the text shown.
    std::string lastKind = "none";
    int lastValue = 0;
    std::string lastText;

    static constexpr const char* kPlacement = "prizePool";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void ShowAd();
    void RewardedAdCompletedHandler(const std::string& placement);
    void AnimFill(float oldPercent, float newPercent);
    void ShowButtons();
    void ActivatePrizeButton();
    void GetPrize();
    void ShowPrize();
    void ShowContinueButton();
    void Continue();
    bool Ready() const;

  private:
    void MoneyPrize();
    bool NewCharPrize();
    bool NewPetPrize();
    bool NewHeartModelPrize();
    void Listen(bool on);
    bool wired_ = false;
    bool listening_ = false;
    bool left_ = false;
};

// The pool's panel, built under `parent` (the level-up screen's pool panel, or the pool's own
// screen for the console's `prizePool show`).
void BuildPrizePool(GameObject& parent, GameObject* panel = nullptr);
Template PrizePoolScreenTemplate();
// `prizePool show|hide` and the `prizePool` key.
void RegisterPrizePoolConsole(Scene& scene, const Object* owner);

}  // namespace lumo
