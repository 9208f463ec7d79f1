/*
 * Formats log lines and sends them to one place, the installed sink or else stderr. The level and
 * the sink are shared by the whole program, and every logging function ends in the same writer,
 * which drops lines below the level before formatting them.
 */
#include "platform/core/log.h"

#include <cstdarg>
#include <cstdio>

namespace lumo {
namespace {
LogLevel gLevel = LogLevel::Info;
LogSink gSink;
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
        default:
            return "off";
    }
}

void SetLogLevel(LogLevel level) {
    gLevel = level;
}
LogLevel GetLogLevel() {
    return gLevel;
}

LogSink SetLogSink(LogSink sink) {
    // Moved out first so the caller gets the old sink back and can restore it later.
    LogSink old = std::move(gSink);
    gSink = std::move(sink);
    return old;
}

namespace {
void Write(LogLevel level, const char* fmt, va_list args) {
    if (level < gLevel) return;
    char buf[1024];
    // Longer messages are cut to 1023 characters and a terminator.
    vsnprintf(buf, sizeof buf, fmt, args);
    if (gSink) {
        // The sink gets the bare message; the level prefix and newline are added only for stderr.
        gSink(level, buf);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), buf);
}
}  // namespace

void Log(LogLevel level, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    Write(level, fmt, args);
    va_end(args);
}

// A variadic function cannot pass on its "..." directly, so each generated one opens its own
// va_list for the writer.
#define LUMO_LOG_FN(Name, Level)      \
    void Name(const char* fmt, ...) { \
        va_list args;                 \
        va_start(args, fmt);          \
        Write(Level, fmt, args);      \
        va_end(args);                 \
    }
LUMO_LOG_FN(LogDebug, LogLevel::Debug)
LUMO_LOG_FN(LogInfo, LogLevel::Info)
LUMO_LOG_FN(LogWarn, LogLevel::Warn)
LUMO_LOG_FN(LogError, LogLevel::Error)
#undef LUMO_LOG_FN

}  // namespace lumo
