#pragma once
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace lumo {

class Button;
class GameObject;
class Image;
class Label;

// What the player sees of the local ads and game services: the banner in the strip every screen
// leaves free at the bottom, the interstitial and the rewarded video over everything, and the
// leaderboard and achievements panels. It only draws what the facades hold and steers them with
// its close buttons, so every rewarded placement gets the same video without knowing of it.
// While an overlay or a panel is up its full-screen backdrop takes every press.
class AdsOverlay : public Component {
  public:
    static AdsOverlay* Instance;

    GameObject* banner = nullptr;
    GameObject* interstitial = nullptr;
    Label* interstitialCountdown = nullptr;
    Button* interstitialClose = nullptr;
    GameObject* rewarded = nullptr;
    Label* rewardedCountdown = nullptr;
    Image* rewardedBar = nullptr;
    Button* rewardedClose = nullptr;
    GameObject* panel = nullptr;
    Label* panelTitle = nullptr;
    GameObject* panelRows = nullptr;
    Button* panelClose = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Whether something full-screen is up (the banner does not count).
    bool Blocking() const;

  private:
    void Sync();
    void FillPanel(const std::string& view);
    std::string panelShown_;
    int interSecondsShown_ = -1;
    int videoSecondsShown_ = -1;
};

Template AdsOverlayTemplate();

}  // namespace lumo
