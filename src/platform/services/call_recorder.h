#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumo {

// What a fake service was asked to do, in order, for tests to read back.
struct ServiceCall {
    std::string name;
    nlohmann::json args;  // null when the call had none
};

class CallRecorder {
  public:
    void Record(const std::string& name, nlohmann::json args = nullptr) {
        calls.push_back({name, std::move(args)});
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) n += c.name == name ? 1 : 0;
        return n;
    }
    // The names alone, e.g. {"HideBanner", "ShowBanner"}.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.name);
        return out;
    }
    const ServiceCall* Last(const std::string& name) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    void Clear() { calls.clear(); }

    std::vector<ServiceCall> calls;
};

}  // namespace lumo
