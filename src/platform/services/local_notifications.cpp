/*
 * Records notification requests in a list and logs them; no timer runs here, so entries stay until
 * CancelAll clears the list. Schedule is the one-time form and goes through ScheduleRepeating, the
 * single place that adds entries.
 */
#include "platform/services/local_notifications.h"

#include "platform/core/log.h"

namespace lumo {

void LocalNotifications::CancelAll() {
    if (!scheduled_.empty()) LogInfo("notifications: %zu cancelled", scheduled_.size());
    scheduled_.clear();
}

void LocalNotifications::Schedule(const std::string& title, const std::string& text, double seconds) {
    ScheduleRepeating(title, "", text, seconds, 0);
}

void LocalNotifications::ScheduleRepeating(const std::string& title, const std::string& subtitle,
                                           const std::string& text, double firstSeconds,
                                           double repeatSeconds) {
    // Missing consent brings only a warning: the entry is still stored below.
    if (!consent_) LogWarn("notifications: scheduled before consent was given");
    scheduled_.push_back({title, subtitle, text, firstSeconds, repeatSeconds});
    if (repeatSeconds > 0)
        LogInfo("notifications: '%s' in %.0f s, then every %.0f s", title.c_str(), firstSeconds,
                repeatSeconds);
    else
        LogInfo("notifications: '%s' in %.0f s", title.c_str(), firstSeconds);
}

}  // namespace lumo
