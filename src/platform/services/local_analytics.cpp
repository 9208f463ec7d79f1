/*
 * Builds one JSON line per event and appends it to the log file, opening and closing the file each
 * time. The path is worked out anew for every event, so logging moves from the debug log to the
 * file once a data folder is open.
 */
#include "platform/services/local_analytics.h"

#include <cstdio>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/storage.h"

namespace lumo {

std::string LocalAnalytics::FilePath() const {
    Storage* storage = scene_.FindSystem<Storage>();
    if (!storage || storage->DataDir().empty()) return "";
    return (std::filesystem::path(storage->DataDir()) / kFileName).string();
}

void LocalAnalytics::LogEvent(const std::string& name, const nlohmann::json& params) {
    nlohmann::json line = {{"event", name}};
    if (!params.is_null()) line["params"] = params;
    line["time"] = Time::time;
    line["frame"] = Time::frameCount;
    // Invalid UTF-8 in a name or parameter is replaced; the default handler would throw instead.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string path = FilePath();
    if (path.empty()) {
        LogDebug("analytics: %s", text.c_str());
        return;
    }
    std::error_code ec;
    // A missing file gives an error and a huge size, so the error check keeps it from being
    // rotated. The size is tested before the append, so the last line may carry the file past the
    // limit.
    if (std::filesystem::file_size(path, ec) >= maxFileBytes && !ec) {
        std::filesystem::rename(path, path + ".1", ec);
        if (ec) LogWarn("analytics: cannot rotate %s (%s)", path.c_str(), ec.message().c_str());
    }
    // One write of a whole line, so a crash leaves at worst a missing last line, never a torn one
    // in the middle of the file.
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
        // Warns once per object, so a full disk does not flood the log.
        if (!warned_) LogWarn("analytics: cannot append to %s; events are dropped", path.c_str());
        warned_ = true;
    }
    if (f) std::fclose(f);
}

}  // namespace lumo
