#pragma once
#include <string>

#include "platform/events/event.h"

namespace lumo {

enum class BannerPosition { Top, Bottom };

// Advertising: a banner, interstitials between levels and rewarded videos the player asks for.
// Nothing here reports failure to the game: an ad that cannot be shown is simply not shown.
class Ads {
  public:
    virtual ~Ads() = default;

    virtual bool IsInitialized() const = 0;
    // Raises Initialized once the network is ready (at once for the local one).
    virtual void Initialize() = 0;
    virtual void GrantDataPrivacyConsent() = 0;

    virtual void ShowBanner(BannerPosition position = BannerPosition::Bottom) = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerShowing() const = 0;

    virtual bool InterstitialReady() const = 0;
    // Does nothing when none is ready.
    virtual void ShowInterstitial() = 0;

    virtual void LoadRewarded() = 0;
    virtual bool RewardedReady() const = 0;
    // Plays a rewarded video; exactly one of RewardedCompleted or RewardedSkipped follows, with the
    // same placement. Ignored (logged) while another video is playing.
    virtual void ShowRewarded(const std::string& placement) = 0;

    // Advances anything that runs over time (the simulated video), in real seconds.
    virtual void Tick(float seconds) {}

    Event<> Initialized;
    Event<std::string> RewardedCompleted;
    Event<std::string> RewardedSkipped;
};

}  // namespace lumo
