#pragma once
#include <string>

namespace lumo {

// Local notifications shown by the system while the game is closed.
class Notifications {
  public:
    virtual ~Notifications() = default;
    virtual void GrantDataPrivacyConsent() = 0;
    virtual void CancelAll() = 0;
    // Shown once, seconds from now.
    virtual void Schedule(const std::string& title, const std::string& text, double seconds) = 0;
    // Shown first after firstSeconds, then again every repeatSeconds.
    virtual void ScheduleRepeating(const std::string& title, const std::string& subtitle,
                                   const std::string& text, double firstSeconds, double repeatSeconds) = 0;
};

}  // namespace lumo
