#pragma once
#include <memory>

#include "platform/scene/scene.h"
#include "platform/services/ads.h"
#include "platform/services/analytics.h"
#include "platform/services/game_services.h"
#include "platform/services/haptics.h"
#include "platform/services/notifications.h"
#include "platform/services/rating.h"
#include "platform/services/url.h"

namespace lumo {

struct ServiceFakes;

// The outside services the game talks to. Each starts as its local, offline implementation; a
// platform build or a test swaps them with the setters (UseFakes installs recording fakes).
// Scenario console: `ad complete` / `ad skip` end the rewarded video on show; the snapshot key
// "ads" holds {banner, rewardedPlaying}.
class Services : public SceneSystem {
  public:
    explicit Services(Scene& scene);
    ~Services() override;

    Ads& ads() { return *ads_; }
    GameServices& gameServices() { return *gameServices_; }
    Notifications& notifications() { return *notifications_; }
    Rating& rating() { return *rating_; }
    Analytics& analytics() { return *analytics_; }
    Url& url() { return *url_; }
    Haptics& haptics() { return *haptics_; }

    // Replacing a service drops the listeners of the old one's events.
    void SetAds(std::unique_ptr<Ads> s);
    void SetGameServices(std::unique_ptr<GameServices> s);
    void SetNotifications(std::unique_ptr<Notifications> s);
    void SetRating(std::unique_ptr<Rating> s);
    void SetAnalytics(std::unique_ptr<Analytics> s);
    void SetUrl(std::unique_ptr<Url> s);
    // The on/off switch carries over to the new one.
    void SetHaptics(std::unique_ptr<Haptics> s);

    // Installs a recording fake for every service and returns them; call it before the game's
    // components subscribe to service events.
    ServiceFakes UseFakes();

    // Runs the services' timers on real (unscaled) time, so a paused game still finishes an ad.
    void OnTweens(float dt) override;
    void Tick(float seconds);

    // Ends the rewarded video on show (local or fake ads): "complete" or "skip". False when no
    // video is playing or the ads in use cannot be steered.
    bool FinishRewarded(bool completed);

  private:
    std::unique_ptr<Ads> ads_;
    std::unique_ptr<GameServices> gameServices_;
    std::unique_ptr<Notifications> notifications_;
    std::unique_ptr<Rating> rating_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<Url> url_;
    std::unique_ptr<Haptics> haptics_;
};

}  // namespace lumo
