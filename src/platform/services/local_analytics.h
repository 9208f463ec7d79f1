#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/scene.h"
#include "platform/services/analytics.h"

namespace lumo {

// Appends one JSON line per event to "analytics.jsonl" in the data folder:
//   {"event":"level_end","params":{"value":3,"virtual_currency_name":"CurrentLevel"},"time":12.5,"frame":750}
// (time and frame are game time). With no data folder open the events only go to the debug log.
// Past maxFileBytes the file is renamed to "analytics.jsonl.1" (replacing the older one) and a new
// one started, so years of play cannot fill a phone.
class LocalAnalytics : public Analytics {
  public:
    explicit LocalAnalytics(Scene& scene) : scene_(scene) {}
    void LogEvent(const std::string& name, const nlohmann::json& params = nullptr) override;

    static constexpr const char* kFileName = "analytics.jsonl";
    uintmax_t maxFileBytes = 4u << 20;
    // The file the events go to now; empty while there is no data folder.
    std::string FilePath() const;

  private:
    Scene& scene_;
    bool warned_ = false;
};

}  // namespace lumo
