#include "platform/storage/storage.h"

#include <filesystem>

#include "platform/app/system_shell.h"
#include "platform/core/log.h"
#include "platform/storage/sqlite_database.h"
#include "platform/storage/sqlite_store.h"

namespace lumo {

Storage::Storage(Scene&) : values_(MakeMemoryStore()), prefs_(MakeMemoryStore()) {}

Storage::~Storage() = default;

bool Storage::Open(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec && !fs::is_directory(dataDir)) {
        LogError("storage: cannot use data folder %s (%s); progress is kept in memory only", dataDir.c_str(),
                 ec.message().c_str());
        return false;
    }
    std::string path = (fs::path(dataDir) / kFileName).string();
    std::shared_ptr<SqliteDatabase> db = SqliteDatabase::Open(path);
    if (!db) {
        LogError("storage: progress is kept in memory only this session");
        return false;
    }
    auto values = std::make_unique<SqliteStore>(db, "progress");
    auto prefs = std::make_unique<SqliteStore>(db, "prefs");
    if (!values->ok() || !prefs->ok()) {
        LogError("storage: %s could not be set up; progress is kept in memory only", path.c_str());
        return false;
    }
    values_ = std::move(values);
    prefs_ = std::move(prefs);
    db_ = std::move(db);
    dataDir_ = dataDir;
    ++generation_;
    LogInfo("storage: opened %s", path.c_str());
    return true;
}

void Storage::Close() {
    values_ = MakeMemoryStore();
    prefs_ = MakeMemoryStore();
    db_.reset();
    dataDir_.clear();
    ++generation_;
}

std::string Storage::DefaultDataDir() {
    std::string dir = ShellPrefPath();
    return dir.empty() ? std::string("lumo-data") : dir;
}

}  // namespace lumo
