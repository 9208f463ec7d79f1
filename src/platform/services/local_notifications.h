#pragma once
#include <string>
#include <vector>

#include "platform/services/notifications.h"

namespace lumo {

// Keeps the schedule and writes it to the log; a desktop has no notification centre of ours.
class LocalNotifications : public Notifications {
  public:
    struct Scheduled {
        std::string title, subtitle, text;
        double firstSeconds = 0, repeatSeconds = 0;  // repeatSeconds 0: once
    };
    void GrantDataPrivacyConsent() override { consent_ = true; }
    void CancelAll() override;
    void Schedule(const std::string& title, const std::string& text, double seconds) override;
    void ScheduleRepeating(const std::string& title, const std::string& subtitle, const std::string& text,
                           double firstSeconds, double repeatSeconds) override;
    const std::vector<Scheduled>& scheduled() const { return scheduled_; }

  private:
    bool consent_ = false;
    std::vector<Scheduled> scheduled_;
};

}  // namespace lumo
