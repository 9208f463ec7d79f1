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
    LogSink old = std::move(gSink);
    gSink = std::move(sink);
    return old;
}

void Log(LogLevel level, const char* fmt, ...) {
    if (level < gLevel) return;
    char buf[1024];
    va_list args;
    va_start(args, fmt);
    vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    if (gSink) {
        gSink(level, buf);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), buf);
}

}  // namespace lumo
