#pragma once
#include "platform/scene/component.h"

namespace lumo {

// Connects the ads service to the game: a fresh banner for each run, an interstitial at each
// level change when one is loaded.
class AdsManager : public Component {
  public:
    static AdsManager* Instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnEMLoad();
    static void ShowBannerAd();
    static void ShowInterstitialAd();
};

}  // namespace lumo
