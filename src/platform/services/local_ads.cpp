/*
 * Simulates ads with flags and two countdowns that Tick moves forward. ShowInterstitial and
 * ShowRewarded start a countdown; the interstitial then waits for CloseInterstitial, while the
 * rewarded video completes by itself once its time is up. Switching ads off clears the banner and
 * the interstitial but still lets a rewarded video pay out on the next Tick.
 */
#include "platform/services/local_ads.h"

#include "platform/core/log.h"

namespace lumo {

void LocalAds::Initialize() {
    // A second call does nothing, so Initialized goes out once per object.
    if (initialized_) return;
    initialized_ = true;
    Initialized.Invoke();
}

void LocalAds::GrantDataPrivacyConsent() {
    consent_ = true;
}

void LocalAds::ShowBanner(BannerPosition position) {
    if (!settings.enabled) return;
    banner_ = true;
    LogInfo("ads: banner shown at the %s", position == BannerPosition::Top ? "top" : "bottom");
}

void LocalAds::HideBanner() {
    if (!banner_) return;
    banner_ = false;
    LogInfo("ads: banner removed");
}

void LocalAds::ShowInterstitial() {
    if (!settings.interstitialReady || !settings.enabled) return;
    // A level change while one is still up keeps that one (and its countdown).
    if (interstitial_) return;
    interstitial_ = true;
    closeIn_ = settings.interstitialCloseSeconds;
    LogInfo("ads: interstitial shown");
}

bool LocalAds::CloseInterstitial() {
    if (!interstitial_ || closeIn_ > 0) return false;
    interstitial_ = false;
    LogInfo("ads: interstitial closed");
    return true;
}

void LocalAds::ShowRewarded(const std::string& placement) {
    if (!RewardedReady()) {
        LogWarn("ads: rewarded video '%s' not shown: %s", placement.c_str(),
                playing_ ? "another one is playing" : "none is ready");
        return;
    }
    playing_ = true;
    // With ads off the time is 0, so the next Tick completes the video and the reward still comes
    // through the usual event.
    remaining_ = settings.enabled ? settings.rewardedSeconds : 0;
    placement_ = placement;
    LogInfo("ads: rewarded video '%s' started (%.1f s)", placement.c_str(), static_cast<double>(remaining_));
}

void LocalAds::Tick(float seconds) {
    // May end a little below zero; CloseInterstitial and InterstitialCloseIn both treat that as
    // run out.
    if (interstitial_ && closeIn_ > 0) closeIn_ -= seconds;
    if (!playing_) return;
    // With 3 seconds and ticks of 1 second, the values are 2, 1 and 0, and the third tick
    // completes the video.
    remaining_ -= seconds;
    if (remaining_ > 0) return;
    CompleteRewarded();
}

void LocalAds::SetEnabled(bool on) {
    settings.enabled = on;
    if (on) return;
    HideBanner();
    interstitial_ = false;
    // A video on show ends as watched: the player who turned ads off loses no reward.
    if (playing_) remaining_ = 0;
}

bool LocalAds::CompleteRewarded() {
    if (!playing_) return false;
    // The state is reset and the placement moved out before the event, so a handler may start the
    // next video without having its placement wiped afterwards.
    playing_ = false;
    std::string placement = std::move(placement_);
    placement_.clear();
    LogInfo("ads: rewarded video '%s' completed", placement.c_str());
    RewardedCompleted.Invoke(placement);
    return true;
}

bool LocalAds::SkipRewarded() {
    if (!playing_) return false;
    playing_ = false;
    std::string placement = std::move(placement_);
    placement_.clear();
    LogInfo("ads: rewarded video '%s' skipped", placement.c_str());
    RewardedSkipped.Invoke(placement);
    return true;
}

}  // namespace lumo
