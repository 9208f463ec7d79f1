#pragma once
#include <memory>
#include <string>

#include "platform/storage/key_value_store.h"

struct sqlite3_stmt;

namespace lumo {

class SqliteDatabase;

// A key-value store kept in one table of the game's database: (key, type, value), one row a key.
// Every write is its own committed transaction, with the values bound as parameters.
class SqliteStore : public KeyValueStore {
  public:
    // table must be a plain identifier chosen by the engine, never text from outside.
    SqliteStore(std::shared_ptr<SqliteDatabase> db, const std::string& table);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool ok() const { return ok_; }

    // What could be carried over from a damaged copy of the database.
    struct Salvage {
        bool opened = false;            // false: nothing of the file could be read at all
        std::vector<std::string> kept;  // keys copied into this store
        std::vector<std::string> lost;  // keys seen in the file whose value could not be read
        bool rowsUnreadable = false;    // some rows could not be read even as far as their key
    };
    // Copies every row of this store's table that still reads cleanly from the damaged file at
    // path, row by row, so one bad page costs the values on it and not the whole save.
    Salvage SalvageFrom(const std::string& path);

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int fallback = 0) const override;
    float GetFloat(const std::string& key, float fallback = 0) const override;
    double GetDouble(const std::string& key, double fallback = 0) const override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    bool GetBool(const std::string& key, bool fallback = false) const override;
    nlohmann::json GetJson(const std::string& key) const override;
    bool SetInt(const std::string& key, int v) override;
    bool SetFloat(const std::string& key, float v) override;
    bool SetDouble(const std::string& key, double v) override;
    bool SetString(const std::string& key, const std::string& v) override;
    bool SetBool(const std::string& key, bool v) override;
    bool SetJson(const std::string& key, const nlohmann::json& v) override;
    bool SetMany(const std::vector<std::pair<std::string, nlohmann::json>>& typedValues) override;
    bool DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::optional<StoredType> TypeOf(const std::string& key) const override;
    std::vector<std::string> Keys() const override;
    std::string Describe(const std::string& key) const override;
    void BeginBatch() override;
    bool EndBatch() override;

  private:
    // Runs fn with the select statement stepped onto the row of key, when it holds the type.
    template <typename Fn>
    bool Read(const std::string& key, StoredType type, Fn&& fn) const;
    // Binds key and type; the caller binds the value (parameter 3) and Write() steps it.
    sqlite3_stmt* BeginWrite(const std::string& key, StoredType type);
    bool Write(const std::string& key);
    bool BindValue(sqlite3_stmt* st, const nlohmann::json& v, StoredType type);

    std::shared_ptr<SqliteDatabase> db_;
    std::string table_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* exists_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
    bool ok_ = false;
};

}  // namespace lumo
