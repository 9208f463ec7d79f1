/*
 * Turns each notification request into a record a test can read back; nothing is scheduled or
 * shown.
 */
#pragma once
#include "platform/services/call_recorder.h"
#include "platform/services/notifications.h"

namespace lumo {

class FakeNotifications : public Notifications, public CallRecorder {
  public:
    void GrantDataPrivacyConsent() override { Record("GrantDataPrivacyConsent"); }
    // Earlier Schedule records stay in the list, so a test sees the cancel in order among them.
    void CancelAll() override { Record("CancelAll"); }
    void Schedule(const std::string& title, const std::string& text, double seconds) override {
        // The list of pairs becomes a JSON object, so a test reads an argument by name, as in
        // args["seconds"].
        Record("Schedule", {{"title", title}, {"text", text}, {"seconds", seconds}});
    }
    void ScheduleRepeating(const std::string& title, const std::string& subtitle, const std::string& text,
                           double firstSeconds, double repeatSeconds) override {
        Record("ScheduleRepeating", {{"title", title},
                                     {"subtitle", subtitle},
                                     {"text", text},
                                     {"firstSeconds", firstSeconds},
                                     {"repeatSeconds", repeatSeconds}});
    }
};

}  // namespace lumo
