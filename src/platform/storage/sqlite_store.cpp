/*
 * Keeps typed values in one SQLite table through five statements prepared once and then reused. A
 * read by kind goes through Read(), which steps the shared select onto the key's row, checks the
 * stored kind and passes the row to a lambda that checks the value; if either check fails, the
 * caller keeps its fallback. A single write runs BeginWrite(), a bind of parameter 3, then
 * Write(), in that order, because the setters share one upsert statement. If setup fails, ok_
 * stays false and the operations report a miss or a failure. SalvageFrom() uses statements of its
 * own to copy rows out of a damaged file.
 */
#include "platform/storage/sqlite_store.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <set>

#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/number_parse.h"
#include "platform/storage/sqlite_database.h"

namespace lumo {

namespace {

// Resets a statement when a read or write is done with it, whatever path it leaves by.
struct StatementUse {
    sqlite3_stmt* st;
    ~StatementUse() {
        if (st) {
            // A select left standing on a row keeps its read transaction open, which can stop a
            // write-ahead log checkpoint from finishing.
            sqlite3_reset(st);
            // A reset keeps the bound values, so they are cleared separately to free the copied
            // text and keep it out of the next use.
            sqlite3_clear_bindings(st);
        }
    }
};

}  // namespace

// db must not be null, as its handle is taken at once. On a read-only connection the CREATE passes
// if the table is already there and fails if it is not, which leaves ok_ false.
SqliteStore::SqliteStore(std::shared_ptr<SqliteDatabase> db, const std::string& table)
    : db_(std::move(db)), table_(table) {
    sqlite3* h = db_->handle();
    // The value column has no declared type, so SQLite keeps the storage class that was bound: 2.0
    // stays a float and does not become the integer 2. The column type checks in the getters
    // depend on this.
    std::string create = "CREATE TABLE IF NOT EXISTS " + table_ +
                         " (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
    if (!db_->Exec(create.c_str())) return;
    auto prepare = [&](const std::string& sql, sqlite3_stmt** out) {
        if (sqlite3_prepare_v3(h, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) != SQLITE_OK) {
            LogError("storage: cannot prepare '%s' (%s)", sql.c_str(), sqlite3_errmsg(h));
            return false;
        }
        return true;
    };
    // The chain stops at the first failure and leaves the later pointers null. ok_ is true only
    // when all five statements exist, so the methods need to test nothing else before using one.
    ok_ = prepare("SELECT type, value FROM " + table_ + " WHERE key = ?1", &select_) &&
          prepare("INSERT INTO " + table_ +
                      " (key, type, value) VALUES (?1, ?2, ?3)"
                      " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                  &upsert_) &&
          prepare("DELETE FROM " + table_ + " WHERE key = ?1", &delete_) &&
          prepare("SELECT 1 FROM " + table_ + " WHERE key = ?1", &exists_) &&
          prepare("SELECT key FROM " + table_ + " ORDER BY key", &keys_);
}

// Finalizing a null statement does nothing, so a half-built store is destroyed the same way. db_
// is released after this body, so the statements are gone before this store's share of the
// connection.
SqliteStore::~SqliteStore() {
    for (sqlite3_stmt* st : {select_, upsert_, delete_, exists_, keys_}) sqlite3_finalize(st);
}

// fn runs before the statement is reset, so column pointers are valid inside it, but it must copy
// out what it keeps. It must not look up another key in this store, since that would rebind the
// same select_.
template <typename Fn>
bool SqliteStore::Read(const std::string& key, StoredType type, Fn&& fn) const {
    if (!ok_) return false;
    StatementUse use{select_};
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        LogError("storage: reading '%s' failed (%s)", key.c_str(), sqlite3_errmsg(db_->handle()));
        return false;
    }
    // Kinds are not converted: after SetInt(key, 5), GetFloat(key) gives its fallback and not 5.0.
    if (sqlite3_column_int(select_, 0) != static_cast<int>(type)) return false;
    return fn(select_);
}

// Looks at presence only, so it can be true for a key whose typed getter still returns the
// fallback because the kind or value does not fit. A failed step counts as absent.
bool SqliteStore::HasKey(const std::string& key) const {
    if (!ok_) return false;
    StatementUse use{exists_};
    sqlite3_bind_text(exists_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(exists_) == SQLITE_ROW;
}

int SqliteStore::GetInt(const std::string& key, int fallback) const {
    int out = fallback;
    Read(key, StoredType::Int, [&](sqlite3_stmt* st) {
        if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) return false;
        sqlite3_int64 v = sqlite3_column_int64(st, 1);
        // The column holds 64 bits. A stored 3000000000 is above INT_MAX and gives the fallback,
        // where a plain cast would commonly wrap to -1294967296.
        if (v < INT_MIN || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    });
    return out;
}

float SqliteStore::GetFloat(const std::string& key, float fallback) const {
    float out = fallback;
    Read(key, StoredType::Float, [&](sqlite3_stmt* st) {
        if (sqlite3_column_type(st, 1) != SQLITE_FLOAT) return false;
        // A damaged row may hold a double no float can: that is not a value, not infinity.
        return DoubleToFloat(sqlite3_column_double(st, 1), out);
    });
    return out;
}

double SqliteStore::GetDouble(const std::string& key, double fallback) const {
    double out = fallback;
    Read(key, StoredType::Double, [&](sqlite3_stmt* st) {
        if (sqlite3_column_type(st, 1) != SQLITE_FLOAT) return false;
        out = sqlite3_column_double(st, 1);
        return true;
    });
    return out;
}

// Strings and JSON are both text in the value column and only the kind tells them apart, so a key
// written by SetJson() gives the fallback here.
std::string SqliteStore::GetString(const std::string& key, const std::string& fallback) const {
    std::string out = fallback;
    Read(key, StoredType::String, [&](sqlite3_stmt* st) {
        if (sqlite3_column_type(st, 1) != SQLITE_TEXT) return false;
        // The text is fetched before its byte count, because column_text may convert the value and
        // column_bytes then measures the result. Using the count keeps zero bytes inside the
        // string.
        const unsigned char* t = sqlite3_column_text(st, 1);
        out.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, 1)));
        return true;
    });
    return out;
}

bool SqliteStore::GetBool(const std::string& key, bool fallback) const {
    bool out = fallback;
    Read(key, StoredType::Bool, [&](sqlite3_stmt* st) {
        if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) return false;
        sqlite3_int64 v = sqlite3_column_int64(st, 1);
        // SetBool() writes 0 or 1, so another number, such as 2, is not read as true but gives the
        // fallback.
        if (v != 0 && v != 1) return false;
        out = v == 1;
        return true;
    });
    return out;
}

// There is no fallback parameter: a missing key, another kind or unreadable text all give a null
// value, which callers test with is_null().
nlohmann::json SqliteStore::GetJson(const std::string& key) const {
    nlohmann::json out;
    Read(key, StoredType::Json, [&](sqlite3_stmt* st) {
        if (sqlite3_column_type(st, 1) != SQLITE_TEXT) return false;
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        std::string why;
        std::vector<size_t> dropped;
        nlohmann::json v =
            ParseJsonList(std::string_view(t, size_t(sqlite3_column_bytes(st, 1))), why, dropped);
        if (v.is_discarded()) {
            LogWarn("storage: '%s' holds a record that cannot be read (%s); treated as missing", key.c_str(),
                    why.c_str());
            return false;
        }
        // One damaged entry of a list costs that entry, not the progress in the others.
        for (size_t i : dropped)
            LogWarn("storage: '%s' entry %zu nests deeper than %d levels; read as empty", key.c_str(), i,
                    kMaxJsonDepth);
        out = std::move(v);
        return true;
    });
    return out;
}

// Leaves the shared upsert with parameters 1 and 2 bound. The caller must bind parameter 3 and
// call Write() before another BeginWrite(), which would wipe the bindings. Null is returned only
// when the store is not ok.
sqlite3_stmt* SqliteStore::BeginWrite(const std::string& key, StoredType type) {
    if (!ok_) {
        LogError("storage: cannot write '%s': the store is not open", key.c_str());
        return nullptr;
    }
    // SetMany() skips Write() when a bind fails, so the statement may still carry the bindings of
    // that entry.
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(type));
    return upsert_;
}

// Stores whatever BeginWrite() and the caller bound; key serves only the log message. Outside a
// batch or savepoint the step commits by itself, so a commit that fails shows up here as well.
bool SqliteStore::Write(const std::string& key) {
    StatementUse use{upsert_};
    int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) {
        LogError("storage: writing '%s' failed (%s)", key.c_str(), sqlite3_errmsg(db_->handle()));
        return false;
    }
    return true;
}

bool SqliteStore::SetInt(const std::string& key, int v) {
    sqlite3_stmt* st = BeginWrite(key, StoredType::Int);
    if (!st) return false;
    sqlite3_bind_int64(st, 3, v);
    return Write(key);
}

bool SqliteStore::SetFloat(const std::string& key, float v) {
    sqlite3_stmt* st = BeginWrite(key, StoredType::Float);
    if (!st) return false;
    sqlite3_bind_double(st, 3, static_cast<double>(v));
    return Write(key);
}

// SQLite stores a NaN as NULL, so GetDouble() then finds no float in the row and returns its
// fallback.
bool SqliteStore::SetDouble(const std::string& key, double v) {
    sqlite3_stmt* st = BeginWrite(key, StoredType::Double);
    if (!st) return false;
    sqlite3_bind_double(st, 3, v);
    return Write(key);
}

bool SqliteStore::SetString(const std::string& key, const std::string& v) {
    sqlite3_stmt* st = BeginWrite(key, StoredType::String);
    if (!st) return false;
    sqlite3_bind_text(st, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return Write(key);
}

bool SqliteStore::SetBool(const std::string& key, bool v) {
    sqlite3_stmt* st = BeginWrite(key, StoredType::Bool);
    if (!st) return false;
    sqlite3_bind_int(st, 3, v ? 1 : 0);
    return Write(key);
}

bool SqliteStore::SetJson(const std::string& key, const nlohmann::json& v) {
    sqlite3_stmt* st = BeginWrite(key, StoredType::Json);
    if (!st) return false;
    std::string text = DumpJson(v);
    sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return Write(key);
}

// type must fit what v holds, because the JSON library throws when, for example, a bool is asked
// of a number. SetMany() gets it from StoredTypeOf() on the same value.
bool SqliteStore::BindValue(sqlite3_stmt* st, const nlohmann::json& v, StoredType type) {
    switch (type) {
        case StoredType::Bool:
            return sqlite3_bind_int(st, 3, v.get<bool>() ? 1 : 0) == SQLITE_OK;
        case StoredType::Int:
            return sqlite3_bind_int64(st, 3, v.get<int>()) == SQLITE_OK;
        case StoredType::Float:
            return sqlite3_bind_double(st, 3, static_cast<double>(v.get<float>())) == SQLITE_OK;
        case StoredType::String: {
            const std::string& s = v.get_ref<const std::string&>();
            return sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT) ==
                   SQLITE_OK;
        }
        default: {
            std::string text = DumpJson(v);
            return sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
                   SQLITE_OK;
        }
    }
}

// Stores all entries or none. A key listed twice ends with its later value, since the second
// upsert overwrites the first.
bool SqliteStore::SetMany(const std::vector<std::pair<std::string, nlohmann::json>>& typedValues) {
    if (!ok_) {
        LogError("storage: cannot write %zu values: the store is not open", typedValues.size());
        return false;
    }
    // A savepoint, so a batch around this call stays one transaction and a failure here undoes
    // only these entries.
    if (!db_->Exec("SAVEPOINT set_many")) return false;
    for (const auto& [key, v] : typedValues) {
        StoredType type = StoredTypeOf(v);
        sqlite3_stmt* st = BeginWrite(key, type);
        if (!BindValue(st, v, type) || !Write(key)) {
            // ROLLBACK TO undoes the entries but leaves the savepoint in place. Without the
            // RELEASE after it, the transaction would stay open and later writes would join it.
            db_->Exec("ROLLBACK TO set_many");
            db_->Exec("RELEASE set_many");
            return false;
        }
    }
    // With no batch around it, releasing the savepoint is the real commit and can fail, for
    // instance on a full disk. The savepoint then still stands, so it is undone and released
    // below.
    if (db_->Exec("RELEASE set_many")) return true;
    db_->Exec("ROLLBACK TO set_many");
    db_->Exec("RELEASE set_many");
    return false;
}

std::optional<StoredType> SqliteStore::TypeOf(const std::string& key) const {
    if (!ok_) return std::nullopt;
    StatementUse use{select_};
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(select_) != SQLITE_ROW) return std::nullopt;
    int type = sqlite3_column_int(select_, 0);
    // The range test relies on Int being the first and Json the last of the kinds. A number
    // outside it, from a damaged row, must not be cast to a kind.
    if (type < static_cast<int>(StoredType::Int) || type > static_cast<int>(StoredType::Json))
        return std::nullopt;
    return static_cast<StoredType>(type);
}

std::vector<std::string> SqliteStore::Keys() const {
    std::vector<std::string> out;
    if (!ok_) return out;
    StatementUse use{keys_};
    while (sqlite3_step(keys_) == SQLITE_ROW) {
        // The pointer is good only until the next step, so each key is copied at once.
        const unsigned char* t = sqlite3_column_text(keys_, 0);
        out.emplace_back(reinterpret_cast<const char*>(t),
                         static_cast<size_t>(sqlite3_column_bytes(keys_, 0)));
    }
    return out;
}

// Works in two passes, by key index and then by row number, because damage to one of them may
// leave the other readable. Rows are carried over with their stored kind and value unchecked; the
// getters judge them later. A row from the file replaces one already here under the same key.
SqliteStore::Salvage SqliteStore::SalvageFrom(const std::string& path) {
    Salvage out;
    if (!ok_) return out;
    std::shared_ptr<SqliteDatabase> src = SqliteDatabase::OpenReadOnly(path);
    if (!src) return out;
    out.opened = true;
    sqlite3* from = src->handle();
    sqlite3_stmt* keys = nullptr;
    sqlite3_stmt* row = nullptr;
    sqlite3_stmt* scan = nullptr;
    sqlite3_stmt* insert = nullptr;
    // A missing table or a damaged schema makes a prepare fail. The result then has opened set but
    // no keys.
    bool ready = sqlite3_prepare_v2(from, ("SELECT key FROM " + table_ + " ORDER BY key").c_str(), -1, &keys,
                                    nullptr) == SQLITE_OK &&
                 sqlite3_prepare_v2(from, ("SELECT type, value FROM " + table_ + " WHERE key = ?1").c_str(),
                                    -1, &row, nullptr) == SQLITE_OK &&
                 sqlite3_prepare_v2(from,
                                    ("SELECT rowid, key, type, value FROM " + table_ +
                                     " WHERE rowid > ?1 ORDER BY rowid LIMIT 1")
                                        .c_str(),
                                    -1, &scan, nullptr) == SQLITE_OK &&
                 sqlite3_prepare_v2(
                     db_->handle(),
                     ("INSERT OR REPLACE INTO " + table_ + " (key, type, value) VALUES (?1, ?2, ?3)").c_str(),
                     -1, &insert, nullptr) == SQLITE_OK;
    // Holds the keys already dealt with, lost ones included, so the second pass copies only what
    // the first did not list.
    std::set<std::string> seen;
    auto copy = [&](const std::string& key, sqlite3_value* type, sqlite3_value* value) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        sqlite3_reset(insert);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_value(insert, 2, type);
        sqlite3_bind_value(insert, 3, value);
        if (sqlite3_step(insert) == SQLITE_DONE) out.kept.push_back(key);
        seen.insert(key);
    };
    if (ready) {
        StoreBatch batch(*this);
        // First through the key index: each value is then looked up alone, so an unreadable one
        // can be named.
        std::vector<std::string> listed;
        int rc;
        while ((rc = sqlite3_step(keys)) == SQLITE_ROW)
            if (const unsigned char* t = sqlite3_column_text(keys, 0))
                listed.emplace_back(reinterpret_cast<const char*>(t),
                                    static_cast<size_t>(sqlite3_column_bytes(keys, 0)));
        // Any end other than SQLITE_DONE means the index broke off and keys may be missing from
        // the list.
        bool indexWhole = rc == SQLITE_DONE;
        for (const std::string& key : listed) {
            sqlite3_reset(row);
            sqlite3_bind_text(row, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(row) == SQLITE_ROW)
                copy(key, sqlite3_column_value(row, 0), sqlite3_column_value(row, 1));
            else
                out.lost.push_back(key);
            seen.insert(key);
        }
        // Then through the table itself, for rows a damaged index no longer lists; a row that
        // cannot be read is stepped over.
        sqlite3_int64 after = -1;
        bool scanErrors = false;
        // An error does not tell which row failed, so the start moves up by one and tries again.
        // With after at 4 and the next row, 9, unreadable, five misses bring it to 9 and the scan
        // goes on behind it. A readable row resets the count; 1000 misses in a row end the scan.
        for (int misses = 0; misses < 1000;) {
            sqlite3_reset(scan);
            sqlite3_bind_int64(scan, 1, after);
            rc = sqlite3_step(scan);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                scanErrors = true;
                ++misses;
                ++after;
                continue;
            }
            misses = 0;
            after = sqlite3_column_int64(scan, 0);
            const unsigned char* t = sqlite3_column_text(scan, 1);
            if (!t) continue;
            std::string key(reinterpret_cast<const char*>(t),
                            static_cast<size_t>(sqlite3_column_bytes(scan, 1)));
            if (!seen.count(key)) copy(key, sqlite3_column_value(scan, 2), sqlite3_column_value(scan, 3));
        }
        // If the index was read to its end, each unreadable row has its key in lost already. Only
        // a broken index together with scan errors means rows that cannot be named.
        out.rowsUnreadable = scanErrors && !indexWhole;
        // A failed commit stores nothing, so no key may be reported as kept.
        if (!batch.Commit()) out.kept.clear();
    }
    // The three statements on the damaged file must go before src closes its connection on return.
    for (sqlite3_stmt* st : {keys, row, scan, insert}) sqlite3_finalize(st);
    return out;
}

// Builds a text for people, such as the kind's name followed by 5, and does not require kind and
// value to agree, so damaged rows can be shown too. An unknown kind 9 reads "kind 9".
std::string SqliteStore::Describe(const std::string& key) const {
    if (!ok_) return "missing";
    StatementUse use{select_};
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(select_) != SQLITE_ROW) return "missing";
    int type = sqlite3_column_int(select_, 0);
    std::string kind = type >= static_cast<int>(StoredType::Int) && type <= static_cast<int>(StoredType::Json)
                           ? StoredTypeName(static_cast<StoredType>(type))
                           : "kind " + std::to_string(type);
    std::string v;
    switch (sqlite3_column_type(select_, 1)) {
        case SQLITE_INTEGER:
            v = std::to_string(sqlite3_column_int64(select_, 1));
            break;
        case SQLITE_FLOAT: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", sqlite3_column_double(select_, 1));
            v = buf;
            break;
        }
        case SQLITE_NULL:
            v = "(empty)";
            break;
        default: {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
            std::string text = t ? std::string(t, size_t(sqlite3_column_bytes(select_, 1))) : "";
            // Dumping as JSON adds quotes and escapes control characters, and the replace handler
            // swaps invalid UTF-8 for a marker where the default would throw.
            v = nlohmann::json(ShortForLog(text))
                    .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            break;
        }
    }
    return kind + " " + v;
}

// ok_ is fixed after construction, so a store that skips the begin here also skips the end in
// EndBatch(), and the connection's batch depth stays balanced.
void SqliteStore::BeginBatch() {
    if (ok_) db_->BeginBatch();
}

bool SqliteStore::EndBatch() {
    return ok_ && db_->EndBatch();
}

// Deleting a key that is not there also ends in SQLITE_DONE and counts as success.
bool SqliteStore::DeleteKey(const std::string& key) {
    if (!ok_) return false;
    StatementUse use{delete_};
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(delete_) != SQLITE_DONE) {
        LogError("storage: deleting '%s' failed (%s)", key.c_str(), sqlite3_errmsg(db_->handle()));
        return false;
    }
    return true;
}

// Empties the table without dropping it, so the prepared statements stay usable and the other
// tables of the database are untouched.
void SqliteStore::DeleteAll() {
    if (!ok_) return;
    std::string sql = "DELETE FROM " + table_;
    db_->Exec(sql.c_str());
}

}  // namespace lumo
