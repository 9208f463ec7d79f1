/*
 * Owns one implementation of each outside service, starts with the local ones and lets the setters
 * swap them later. The constructor also registers console commands and a snapshot key; these look
 * at the ads installed at the time of the call, and a dynamic_cast finds out what those ads can
 * do. OnTweens feeds Tick, which passes time on to the ads and game services alone. The service
 * pointers are never null, because the accessors dereference them unchecked.
 */
#include "platform/services/services.h"

#include "platform/app/console_registry.h"
#include "platform/core/time.h"
#include "platform/services/fakes.h"
#include "platform/services/local_ads.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_game_services.h"
#include "platform/services/local_haptics.h"
#include "platform/services/local_notifications.h"
#include "platform/services/local_rating.h"
#include "platform/services/local_url.h"

namespace lumo {

Services::Services(Scene& scene)
    : ads_(std::make_unique<LocalAds>()),
      gameServices_(std::make_unique<LocalGameServices>(scene)),
      notifications_(std::make_unique<LocalNotifications>()),
      rating_(std::make_unique<LocalRating>()),
      analytics_(std::make_unique<LocalAnalytics>(scene)),
      url_(std::make_unique<LocalUrl>()),
      haptics_(std::make_unique<LocalHaptics>()) {
    ConsoleRegistry& console = scene.System<ConsoleRegistry>();
    // Captures this rather than the ads object, so the command keeps working after SetAds. An
    // empty reply means the command worked; any other text is the usage or the reason it did not.
    console.AddCommand("ad", [this](const std::vector<std::string>& args, const std::string&) -> std::string {
        if (args.size() != 1 || (args[0] != "complete" && args[0] != "skip" && args[0] != "close"))
            return "usage: ad complete|skip|close";
        // Closing exists for LocalAds alone; with other ads the reply is that no interstitial is
        // on show. LocalAds can also turn the close down, which gets a reply of its own.
        if (args[0] == "close") {
            auto* local = dynamic_cast<LocalAds*>(ads_.get());
            if (!local || !local->InterstitialShowing()) return "no interstitial is on show";
            return local->CloseInterstitial() ? "" : "the interstitial cannot be closed yet";
        }
        if (!FinishRewarded(args[0] == "complete")) return "no rewarded video is playing";
        return "";
    });
    console.AddCommand("adsEnabled",
                       [this](const std::vector<std::string>& args, const std::string&) -> std::string {
                           if (args.size() != 1 || (args[0] != "true" && args[0] != "false"))
                               return "usage: adsEnabled true|false";
                           auto* local = dynamic_cast<LocalAds*>(ads_.get());
                           if (!local) return "the ads in use have no switch";
                           local->SetEnabled(args[0] == "true");
                           return "";
                       });
    // Readers of this key can count on "banner" and "rewardedPlaying" whatever ads are installed.
    // The other fields appear only with LocalAds. With ads that are neither local nor fake,
    // "rewardedPlaying" stays false.
    console.AddKey("ads", [this]() -> nlohmann::json {
        bool playing = false;
        nlohmann::json out = {{"banner", ads_->IsBannerShowing()}};
        if (auto* local = dynamic_cast<LocalAds*>(ads_.get())) {
            playing = local->RewardedPlaying();
            out["enabled"] = local->settings.enabled;
            out["interstitial"] = local->InterstitialShowing();
            out["interstitialCloseIn"] = local->InterstitialCloseIn();
            out["rewardedRemaining"] = local->RewardedRemaining();
        } else if (auto* fake = dynamic_cast<FakeAds*>(ads_.get())) {
            playing = !fake->playing.empty();
        }
        out["rewardedPlaying"] = playing;
        return out;
    });
}

bool Services::FinishRewarded(bool completed) {
    if (auto* local = dynamic_cast<LocalAds*>(ads_.get()))
        return completed ? local->CompleteRewarded() : local->SkipRewarded();
    if (auto* fake = dynamic_cast<FakeAds*>(ads_.get()))
        return completed ? fake->CompleteRewarded() : fake->SkipRewarded();
    return false;
}

Services::~Services() = default;

// Null is ignored, which keeps the accessors valid. Otherwise the old object is destroyed here, so
// a reference taken earlier from ads() must not be used again. The other setters follow the same
// rule.
void Services::SetAds(std::unique_ptr<Ads> s) {
    if (s) ads_ = std::move(s);
}
void Services::SetGameServices(std::unique_ptr<GameServices> s) {
    if (s) gameServices_ = std::move(s);
}
void Services::SetNotifications(std::unique_ptr<Notifications> s) {
    if (s) notifications_ = std::move(s);
}
void Services::SetRating(std::unique_ptr<Rating> s) {
    if (s) rating_ = std::move(s);
}
void Services::SetAnalytics(std::unique_ptr<Analytics> s) {
    if (s) analytics_ = std::move(s);
}
void Services::SetUrl(std::unique_ptr<Url> s) {
    if (s) url_ = std::move(s);
}
void Services::SetHaptics(std::unique_ptr<Haptics> s) {
    if (!s) return;
    // Has to come before the move, which destroys the old object holding the switch: if haptics
    // were off, the new service starts off too.
    s->enabled = haptics_->enabled;
    haptics_ = std::move(s);
}

ServiceFakes Services::UseFakes() {
    ServiceFakes f;
    auto ads = std::make_unique<FakeAds>();
    auto game = std::make_unique<FakeGameServices>();
    auto notifications = std::make_unique<FakeNotifications>();
    auto rating = std::make_unique<FakeRating>();
    auto analytics = std::make_unique<FakeAnalytics>();
    auto url = std::make_unique<FakeUrl>();
    auto haptics = std::make_unique<FakeHaptics>();
    // The raw pointers are taken before the moves below, which leave these unique_ptrs empty. The
    // caller only borrows them: each stays valid until its service is replaced or this object is
    // destroyed.
    f.ads = ads.get();
    f.gameServices = game.get();
    f.notifications = notifications.get();
    f.rating = rating.get();
    f.analytics = analytics.get();
    f.url = url.get();
    f.haptics = haptics.get();
    SetAds(std::move(ads));
    SetGameServices(std::move(game));
    SetNotifications(std::move(notifications));
    SetRating(std::move(rating));
    SetAnalytics(std::move(analytics));
    SetUrl(std::move(url));
    // Through the setter, the fake takes over the current on/off switch instead of keeping its own
    // default.
    SetHaptics(std::move(haptics));
    return f;
}

// The step passed in is ignored in favour of the unscaled one. Tick can also be called directly
// with a chosen number of seconds.
void Services::OnTweens(float) {
    Tick(Time::unscaledDeltaTime);
}

void Services::Tick(float seconds) {
    ads_->Tick(seconds);
    gameServices_->Tick(seconds);
}

}  // namespace lumo
