#pragma once
#include <functional>
#include <string>

namespace lumo {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

// One line per call, printf-style. The sink can be swapped so tests can read what was said.
void Log(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
#define LUMO_LOG_FN(Name, Level)                \
    template <typename... A>                    \
    inline void Name(const char* fmt, A... a) { \
        if constexpr (sizeof...(A) == 0)        \
            Log(Level, "%s", fmt);              \
        else                                    \
            Log(Level, fmt, a...);              \
    }
LUMO_LOG_FN(LogDebug, LogLevel::Debug)
LUMO_LOG_FN(LogInfo, LogLevel::Info)
LUMO_LOG_FN(LogWarn, LogLevel::Warn)
LUMO_LOG_FN(LogError, LogLevel::Error)
#undef LUMO_LOG_FN

using LogSink = std::function<void(LogLevel, const std::string&)>;
void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();
// Replaces the sink (stderr by default); returns the previous one. Pass nullptr for stderr.
LogSink SetLogSink(LogSink sink);
const char* LogLevelName(LogLevel level);

}  // namespace lumo
