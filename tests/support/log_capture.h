#pragma once
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace lumo {

// Collects every line logged while it lives, then puts the previous sink back.
class LogCapture {
  public:
    LogCapture()
        : previous_(SetLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); })) {}
    ~LogCapture() { SetLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;

  private:
    LogSink previous_;
};

}  // namespace lumo
