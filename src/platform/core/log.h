#pragma once
#include <functional>
#include <string>

namespace lumo {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

// One line per call, printf-style. The compiler checks every format against its arguments; a
// message that is already text goes through "%s".
#define LUMO_PRINTF(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))
void Log(LogLevel level, const char* fmt, ...) LUMO_PRINTF(2, 3);
void LogDebug(const char* fmt, ...) LUMO_PRINTF(1, 2);
void LogInfo(const char* fmt, ...) LUMO_PRINTF(1, 2);
void LogWarn(const char* fmt, ...) LUMO_PRINTF(1, 2);
void LogError(const char* fmt, ...) LUMO_PRINTF(1, 2);
#undef LUMO_PRINTF

using LogSink = std::function<void(LogLevel, const std::string&)>;
void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();
// Replaces the sink (stderr by default); returns the previous one. Pass nullptr for stderr.
LogSink SetLogSink(LogSink sink);
const char* LogLevelName(LogLevel level);

}  // namespace lumo
