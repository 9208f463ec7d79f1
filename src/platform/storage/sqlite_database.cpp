#include "platform/storage/sqlite_database.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/core/log.h"

namespace lumo {

namespace {

constexpr int kBusyTimeoutMs = 3000;

bool ExecOn(sqlite3* db, const char* sql, std::string* why = nullptr) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        if (why) *why = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        return false;
    }
    return true;
}

// The first column of the first row of a pragma, as text.
bool PragmaText(sqlite3* db, const char* sql, std::string& out, std::string& why, int& rcOut) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out = t ? reinterpret_cast<const char*>(t) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        rcOut = rc;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_OK;
}

// Only these mean the file itself is bad; anything else (locked, no permission, disk full) must
// leave it alone, or a sound save could be thrown away.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A file name as the path of a "file:" address: the characters that would start its query or
// fragment are escaped.
std::string UriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Moves the database and its side files out of the way; returns the new name of the main file.
std::string MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::string base = path + ".corrupt-" + TimeStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string from = path + suffix;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, target + suffix, ec);
        if (ec) {
            LogError("storage: could not move %s aside (%s)", from.c_str(), ec.message().c_str());
            // A file we cannot rename must still not be read again as if it were sound.
            fs::remove_all(from, ec);
        }
    }
    return target;
}

}  // namespace

SqliteDatabase::~SqliteDatabase() {
    if (db_) sqlite3_close_v2(db_);
}

sqlite3* SqliteDatabase::TryOpen(const std::string& path, std::string& why, bool& damaged) {
    damaged = false;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        damaged = IsDamage(rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A file the system will not let us write opens anyway, for reading; every save would then
    // fail one by one. Say so now, so the caller can keep the progress in memory instead.
    if (sqlite3_db_readonly(db, "main") == 1) {
        why = "the file cannot be written";
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::string mode, check;
    rc = SQLITE_OK;
#ifdef __EMSCRIPTEN__
    // In a browser the file lives in memory and lasting storage is a copy taken between
    // transactions (one IndexedDB transaction each), so the crash safety comes from the copy, not
    // from the journal. The write-ahead log would need shared memory the browser's file system only
    // imitates, and would leave committed data in a second file; with a rollback journal a commit
    // leaves the whole game in the one database file.
    const char* journal = "PRAGMA journal_mode=DELETE";
    const char* wanted = "delete";
#else
    const char* journal = "PRAGMA journal_mode=WAL";
    const char* wanted = "wal";
#endif
    bool ok = PragmaText(db, journal, mode, why, rc) &&
              PragmaText(db, "PRAGMA synchronous=FULL", check, why, rc) &&
              PragmaText(db, "PRAGMA quick_check", check, why, rc);
    if (!ok) damaged = IsDamage(rc);
    if (ok && check != "ok") {
        why = "check failed: " + check;
        damaged = true;
        ok = false;
    }
    if (ok && mode != wanted) {
        // Still usable, only without the write-ahead log's crash behaviour; say so.
        LogWarn("storage: %s runs in journal mode '%s'", path.c_str(), mode.c_str());
    }
    if (!ok) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

std::shared_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& path) {
    std::string why;
    bool damaged = false;
    sqlite3* db = TryOpen(path, why, damaged);
    std::string movedTo;
    if (!db) {
        if (!damaged) {
            LogError("storage: cannot open %s (%s)", path.c_str(), why.c_str());
            return nullptr;
        }
        movedTo = MoveAside(path);
        LogError("storage: %s is damaged (%s); moved to %s, starting fresh", path.c_str(), why.c_str(),
                 movedTo.c_str());
        db = TryOpen(path, why, damaged);
        if (!db) {
            LogError("storage: cannot create %s (%s)", path.c_str(), why.c_str());
            return nullptr;
        }
    }
    std::shared_ptr<SqliteDatabase> out(new SqliteDatabase());
    out->db_ = db;
    sqlite3_commit_hook(
        db,
        [](void* self) {
            ++static_cast<SqliteDatabase*>(self)->commits_;
            return 0;  // never veto: this only counts
        },
        out.get());
    out->path_ = path;
    out->movedAside_ = movedTo;
    return out;
}

std::shared_ptr<SqliteDatabase> SqliteDatabase::OpenReadOnly(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    // Reading a file in write-ahead mode wants its shared-memory file; where that cannot be made,
    // the file is read as it stands (what the log holds beyond it is then not seen).
    const std::string uris[] = {"file:" + UriPath(path) + "?mode=ro",
                                "file:" + UriPath(path) + "?immutable=1"};
    for (const std::string& uri : uris) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            std::string mode, why;
            int prc = SQLITE_OK;
            // Opening is lazy: only a first read shows whether the file can really be read.
            if (PragmaText(db, "SELECT count(*) FROM sqlite_master", mode, why, prc)) {
                std::shared_ptr<SqliteDatabase> out(new SqliteDatabase());
                out->db_ = db;
                out->path_ = path;
                out->readOnly_ = true;
                return out;
            }
        }
        sqlite3_close_v2(db);
    }
    return nullptr;
}

bool SqliteDatabase::Exec(const char* sql) {
    std::string why;
    if (!ExecOn(db_, sql, &why)) {
        LogError("storage: %s failed (%s)", sql, why.c_str());
        return false;
    }
    return true;
}

bool SqliteDatabase::BeginBatch() {
    if (batchDepth_++ > 0) return batchOpen_;
    batchOpen_ = Exec("BEGIN IMMEDIATE");
    return batchOpen_;
}

bool SqliteDatabase::EndBatch() {
    if (batchDepth_ == 0) return false;
    if (--batchDepth_ > 0) return true;
    if (!batchOpen_) return false;
    batchOpen_ = false;
    if (Exec("COMMIT")) return true;
    // A commit that failed leaves the transaction open; give it up so later writes still work.
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    return false;
}

bool SqliteDatabase::SetSynchronous(const char* mode) {
    std::string sql = std::string("PRAGMA synchronous=") + mode;
    return Exec(sql.c_str());
}

}  // namespace lumo
