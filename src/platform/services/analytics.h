#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace lumo {

// Analytics events. The standard kinds below use the names most analytics back ends share, so
// reports line up with theirs.
class Analytics {
  public:
    static constexpr const char* kLevelStart = "level_start";
    static constexpr const char* kLevelEnd = "level_end";
    static constexpr const char* kLevelUp = "level_up";
    static constexpr const char* kEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* kValue = "value";
    static constexpr const char* kVirtualCurrencyName = "virtual_currency_name";

    virtual ~Analytics() = default;
    // params is an object (or null for none).
    virtual void LogEvent(const std::string& name, const nlohmann::json& params = nullptr) = 0;

    void LevelStart() { LogEvent(kLevelStart); }
    void LevelEnd(int64_t value, const std::string& currencyName) {
        LogEvent(kLevelEnd, {{kValue, value}, {kVirtualCurrencyName, currencyName}});
    }
    void LevelUp() { LogEvent(kLevelUp); }
    void EarnVirtualCurrency(int64_t value, const std::string& currencyName) {
        LogEvent(kEarnVirtualCurrency, {{kValue, value}, {kVirtualCurrencyName, currencyName}});
    }
};

}  // namespace lumo
