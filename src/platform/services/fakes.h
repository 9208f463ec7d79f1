/*
 * Brings in the recording fakes with one include and groups pointers to them, so a test can reach
 * their records and switches by type.
 */
#pragma once
// Every recording fake, for tests: scene.System<Services>().UseFakes() installs them all.
#include "platform/services/fake_ads.h"
#include "platform/services/fake_analytics.h"
#include "platform/services/fake_game_services.h"
#include "platform/services/fake_haptics.h"
#include "platform/services/fake_notifications.h"
#include "platform/services/fake_rating.h"
#include "platform/services/fake_url.h"

namespace lumo {

// The pointers start null, and the struct deletes nothing when it goes away.
struct ServiceFakes {
    FakeAds* ads = nullptr;
    FakeGameServices* gameServices = nullptr;
    FakeNotifications* notifications = nullptr;
    FakeRating* rating = nullptr;
    FakeAnalytics* analytics = nullptr;
    FakeUrl* url = nullptr;
    FakeHaptics* haptics = nullptr;
};

}  // namespace lumo
