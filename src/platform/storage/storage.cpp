/*
 * Decides where progress and settings live: in memory stores or in two tables of one database
 * file. The constructor starts in memory, Open() swaps in file-backed stores once both tables are
 * ready and a damaged file has been salvaged, and Close() swaps memory stores back. If the file
 * can only be read, Open() copies its values into memory stores and returns false. Each swap
 * destroys the old stores and raises generation_, so references taken earlier from values() or
 * prefs() must be fetched again.
 */
#include "platform/storage/storage.h"

#include <filesystem>

#include "platform/app/system_shell.h"
#include "platform/core/log.h"
#include "platform/storage/sqlite_database.h"
#include "platform/storage/sqlite_store.h"

namespace lumo {

Storage::Storage(Scene&) : values_(MakeMemoryStore()), prefs_(MakeMemoryStore()) {}

Storage::~Storage() = default;

namespace {

// These names are part of the saved file: under a changed name, Open() would create an empty table
// and leave the old rows unread.
constexpr const char* kValuesTable = "progress";
constexpr const char* kPrefsTable = "prefs";

std::string Joined(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& k : keys) out += (out.empty() ? "" : ", ") + k;
    return out;
}

// Tells what a damaged file still gave, and what it did not.
void ReportSalvage(const std::string& moved, const char* table, const SqliteStore::Salvage& s) {
    if (!s.opened) {
        LogError("storage: nothing could be read from %s; %s starts empty", moved.c_str(), table);
        return;
    }
    LogWarn("storage: %zu values of %s kept from the damaged file%s%s", s.kept.size(), table,
            s.kept.empty() ? "" : ": ", Joined(s.kept).c_str());
    if (!s.lost.empty())
        LogError("storage: %s lost from the damaged file: %s", table, Joined(s.lost).c_str());
    if (s.rowsUnreadable) LogError("storage: some rows of %s could not be read at all and are lost", table);
}

// Every value of one store copied into another, each kept with its kind.
void CopyValues(const KeyValueStore& from, KeyValueStore& to) {
    // Keys() returns a finished list, so the lookups in the loop do not disturb the statement that
    // produced it.
    for (const std::string& key : from.Keys()) {
        std::optional<StoredType> type = from.TypeOf(key);
        if (!type) continue;
        switch (*type) {
            case StoredType::Int:
                to.SetInt(key, from.GetInt(key));
                break;
            case StoredType::Float:
                to.SetFloat(key, from.GetFloat(key));
                break;
            case StoredType::Double:
                to.SetDouble(key, from.GetDouble(key));
                break;
            case StoredType::String:
                to.SetString(key, from.GetString(key));
                break;
            case StoredType::Bool:
                to.SetBool(key, from.GetBool(key));
                break;
            case StoredType::Json:
                // GetJson() gives null for a record it cannot parse, and such a key is left out of
                // the copy.
                if (nlohmann::json j = from.GetJson(key); !j.is_null()) to.SetJson(key, j);
                break;
        }
    }
}

}  // namespace

bool Storage::Open(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    saveProblem_.clear();
    fs::create_directories(dataDir, ec);
    std::error_code dirEc;
    // This test decides, not the result of create_directories. The message prefers the creation
    // error, which is usually closer to the cause.
    if (!fs::is_directory(dataDir, dirEc)) {
        saveProblem_ = "the data folder " + dataDir + " cannot be used (" + (ec ? ec : dirEc).message() + ")";
        LogError("storage: %s; progress cannot be saved and is kept in memory only", saveProblem_.c_str());
        return false;
    }
    std::string path = (fs::path(dataDir) / kFileName).string();
    std::shared_ptr<SqliteDatabase> db = SqliteDatabase::Open(path);
    if (!db) {
        saveProblem_ = path + " cannot be written";
        // The progress the file holds is still the player's: play on with it, only unsaved.
        if (std::shared_ptr<SqliteDatabase> ro = SqliteDatabase::OpenReadOnly(path)) {
            auto values = MakeMemoryStore();
            auto prefs = MakeMemoryStore();
            SqliteStore fileValues(ro, kValuesTable), filePrefs(ro, kPrefsTable);
            // A read-only file that lacks one of the tables cannot have it created, so that store
            // is not ok and its memory copy stays empty.
            if (fileValues.ok()) CopyValues(fileValues, *values);
            if (filePrefs.ok()) CopyValues(filePrefs, *prefs);
            // The copies need no connection, so the file is closed when ro and the two stores on
            // it leave this block.
            values_ = std::move(values);
            prefs_ = std::move(prefs);
            ++generation_;
            LogError("storage: %s; its progress is read and played on, but nothing more can be saved",
                     saveProblem_.c_str());
        } else {
            LogError("storage: %s; progress cannot be saved and is kept in memory only",
                     saveProblem_.c_str());
        }
        return false;
    }
    // Both stores share one connection, so a batch begun on either covers writes to both.
    auto values = std::make_unique<SqliteStore>(db, kValuesTable);
    auto prefs = std::make_unique<SqliteStore>(db, kPrefsTable);
    // Both tables are checked before any member changes, so a failure here leaves the present
    // stores in use.
    if (!values->ok() || !prefs->ok()) {
        saveProblem_ = path + " could not be set up";
        LogError("storage: %s; progress cannot be saved and is kept in memory only", saveProblem_.c_str());
        return false;
    }
    // Salvage runs before the swap, so systems that react to generation() find the rescued values
    // already in place. Each store opens the moved file anew and takes only its own table.
    if (!db->movedAsideTo().empty()) {
        ReportSalvage(db->movedAsideTo(), kValuesTable, values->SalvageFrom(db->movedAsideTo()));
        ReportSalvage(db->movedAsideTo(), kPrefsTable, prefs->SalvageFrom(db->movedAsideTo()));
    }
    values_ = std::move(values);
    prefs_ = std::move(prefs);
    db_ = std::move(db);
    dataDir_ = dataDir;
    ++generation_;
    LogInfo("storage: opened %s", path.c_str());
    return true;
}

// The file-backed stores hold shares of the connection too, so it closes only after they are
// replaced and db_ lets go.
void Storage::Close() {
    values_ = MakeMemoryStore();
    prefs_ = MakeMemoryStore();
    db_.reset();
    dataDir_.clear();
    saveProblem_.clear();
    ++generation_;
}

unsigned long long Storage::commits() const {
    return db_ ? db_->commits() : 0;
}

// Without a folder from the platform the result is a relative path, resolved against the working
// directory.
std::string Storage::DefaultDataDir() {
    std::string dir = ShellPrefPath();
    return dir.empty() ? std::string("lumo-data") : dir;
}

}  // namespace lumo
