#pragma once
#include "platform/services/analytics.h"
#include "platform/services/call_recorder.h"

namespace lumo {

// Each event is recorded under its own name with its parameters.
class FakeAnalytics : public Analytics, public CallRecorder {
  public:
    void LogEvent(const std::string& name, const nlohmann::json& params) override { Record(name, params); }
};

}  // namespace lumo
