/*
 * Stands in for the ad service with plain flags that a test sets and reads. Calls that do
 * something are recorded first, even when the state then refuses them, so the record shows what
 * was asked and the flags show what took effect. A rewarded video runs from ShowRewarded until the
 * test calls CompleteRewarded or SkipRewarded, with its placement held in playing meanwhile.
 */
#pragma once
#include "platform/services/ads.h"
#include "platform/services/call_recorder.h"

namespace lumo {

// Records every call; the test decides when a video completes or is skipped.
class FakeAds : public Ads, public CallRecorder {
  public:
    bool IsInitialized() const override { return initialized; }
    void Initialize() override {
        Record("Initialize");
        initialized = true;
        Initialized.Invoke();
    }
    void GrantDataPrivacyConsent() override { Record("GrantDataPrivacyConsent"); }
    void ShowBanner(BannerPosition position) override {
        Record("ShowBanner", position == BannerPosition::Top ? "Top" : "Bottom");
        bannerShowing = true;
    }
    void HideBanner() override {
        Record("HideBanner");
        bannerShowing = false;
    }
    bool IsBannerShowing() const override { return bannerShowing; }
    bool InterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override {
        Record("ShowInterstitial");
        // The record counts requests; this counter moves only for those made while an interstitial
        // was ready.
        if (interstitialReady) ++interstitialsShown;
    }
    void LoadRewarded() override { Record("LoadRewarded"); }
    // A video on show makes the next one not ready, so a second ShowRewarded is recorded but keeps
    // the first placement.
    bool RewardedReady() const override { return rewardedReady && playing.empty(); }
    void ShowRewarded(const std::string& placement) override {
        Record("ShowRewarded", placement);
        if (RewardedReady()) playing = placement;
    }
    // Ends the video being played; false when none is.
    bool CompleteRewarded() {
        if (playing.empty()) return false;
        std::string p = std::move(playing);
        // Cleared before the event goes out, so a handler that asks for another video finds none
        // playing.
        playing.clear();
        RewardedCompleted.Invoke(p);
        return true;
    }
    bool SkipRewarded() {
        if (playing.empty()) return false;
        std::string p = std::move(playing);
        playing.clear();
        RewardedSkipped.Invoke(p);
        return true;
    }

    bool initialized = false;
    bool bannerShowing = false;
    bool interstitialReady = true;
    int interstitialsShown = 0;
    bool rewardedReady = true;
    std::string playing;  // placement of the video on show, empty when none
};

}  // namespace lumo
