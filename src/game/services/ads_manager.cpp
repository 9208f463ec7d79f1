/*
 * Starts the ads service with the game's tuning and ties its calls to the course of play. Awake
 * applies the settings, listens for the end of initialization to grant privacy consent, and then
 * initializes; Start hooks the banner to GameManager::LevelStarted. The static show methods find
 * the service by themselves, so callers need no instance.
 */
#include "game/services/ads_manager.h"

#include "game/core/game_manager.h"
#include "game/core/tuning.h"
#include "platform/core/statics.h"
#include "platform/scene/scene.h"
#include "platform/services/local_ads.h"
#include "platform/services/services.h"

namespace lumo {

AdsManager* AdsManager::Instance = nullptr;

LUMO_STATIC_RESET(AdsManager) {
    AdsManager::Instance = nullptr;
}

namespace {
// Without an instance the current scene supplies the service; with neither the result is null,
// which the callers check.
Ads* AdsService() {
    Scene* scene = AdsManager::Instance ? &AdsManager::Instance->scene() : Scene::Current();
    return scene ? &scene->System<Services>().ads() : nullptr;
}
}  // namespace

void AdsManager::Awake() {
    Instance = this;
    Ads& ads = scene().System<Services>().ads();
    // Each current setting is its own fallback, so a missing tuning key leaves it unchanged.
    if (auto* local = dynamic_cast<LocalAds*>(&ads)) {
        local->settings.interstitialCloseSeconds =
            Tuning::Float("ads.interstitialCloseSeconds", local->settings.interstitialCloseSeconds);
        local->settings.rewardedSeconds =
            Tuning::Float("ads.rewardedSeconds", local->settings.rewardedSeconds);
        local->SetEnabled(Tuning::Bool("ads.enabled", true));
    }
    ads.Initialized.Add(this, [this] { OnEMLoad(); });
    if (!ads.IsInitialized()) ads.Initialize();
}

void AdsManager::Start() {
    GameManager::LevelStarted.Add(this, [] { ShowBannerAd(); });
}

void AdsManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AdsManager::OnEMLoad() {
    if (Ads* ads = AdsService()) ads->GrantDataPrivacyConsent();
}

// Each run gets a fresh banner: the one still on show from the last run goes first.
void AdsManager::ShowBannerAd() {
    Ads* ads = AdsService();
    if (!ads) return;
    if (ads->IsInitialized()) ads->HideBanner();
    ads->ShowBanner(BannerPosition::Bottom);
}

void AdsManager::ShowInterstitialAd() {
    Ads* ads = AdsService();
    if (ads && ads->InterstitialReady()) ads->ShowInterstitial();
}

}  // namespace lumo
