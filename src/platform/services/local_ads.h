#pragma once
#include "platform/services/ads.h"

namespace lumo {

// Ads without a network: the banner is a flag, an interstitial stays on show until it is closed
// (CloseInterstitial, refused before its countdown runs out), and a rewarded video is a countdown
// that completes on its own or is cut short with SkipRewarded(). The game draws all three.
class LocalAds : public Ads {
  public:
    struct Settings {
        float rewardedSeconds = 3.0f;  // how long a simulated video plays
        bool interstitialReady = true;
        bool rewardedReady = true;
        float interstitialCloseSeconds = 3.0f;  // before the interstitial may be closed
        // Off (a player who paid, or a test): no banner and no interstitial, and a rewarded video
        // completes on the next Tick without being shown.
        bool enabled = true;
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
    // Seconds left of the video on show (0 when none).
    float RewardedRemaining() const { return playing_ ? remaining_ : 0; }

    bool InterstitialShowing() const { return interstitial_; }
    // Seconds before the interstitial on show may be closed (0 when it may, or none is on show).
    float InterstitialCloseIn() const { return interstitial_ && closeIn_ > 0 ? closeIn_ : 0; }
    // False while none is on show or its countdown still runs.
    bool CloseInterstitial();
    // Turning ads off takes the banner and an interstitial on show away at once.
    void SetEnabled(bool on);

    Settings settings;

  private:
    bool initialized_ = false;
    bool consent_ = false;
    bool banner_ = false;
    bool playing_ = false;
    float remaining_ = 0;
    bool interstitial_ = false;
    float closeIn_ = 0;
    std::string placement_;
};

}  // namespace lumo
