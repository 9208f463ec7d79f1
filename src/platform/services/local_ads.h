#pragma once
#include "platform/services/ads.h"

namespace lumo {

// Ads without a network: the banner and interstitials are log lines, and a rewarded video is a
// countdown that completes on its own or is cut short with SkipRewarded().
class LocalAds : public Ads {
  public:
    struct Settings {
        float rewardedSeconds = 3.0f;  // how long a simulated video plays
        bool interstitialReady = true;
        bool rewardedReady = true;
    };
    LocalAds() = default;
    explicit LocalAds(const Settings& settings) : settings(settings) {}

    bool IsInitialized() const override { return initialized_; }
    void Initialize() override;
    void GrantDataPrivacyConsent() override;
    void ShowBanner(BannerPosition position) override;
    void HideBanner() override;
    bool IsBannerShowing() const override { return banner_; }
    bool InterstitialReady() const override { return settings.interstitialReady; }
    void ShowInterstitial() override;
    void LoadRewarded() override {}
    bool RewardedReady() const override { return settings.rewardedReady && !playing_; }
    void ShowRewarded(const std::string& placement) override;
    void Tick(float seconds) override;

    // Ends the video on show as skipped, or as watched to the end; false when none is playing.
    bool SkipRewarded();
    bool CompleteRewarded();
    bool RewardedPlaying() const { return playing_; }

    Settings settings;

  private:
    bool initialized_ = false;
    bool consent_ = false;
    bool banner_ = false;
    bool playing_ = false;
    float remaining_ = 0;
    std::string placement_;
};

}  // namespace lumo
