#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/log.h"

namespace lumo::fuzz {

// Every rejected input logs a line; at thousands of inputs a second that is all the fuzzer would do.
inline void QuietLogs() {
    static const bool once = [] {
        SetLogLevel(LogLevel::Off);
        return true;
    }();
    (void)once;
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace lumo::fuzz
