#pragma once
#include <memory>
#include <string>

struct sqlite3;

namespace lumo {

// One connection to the game's database file, set up for durability: write-ahead log, full
// synchronisation on every commit, and a busy timeout so a second process briefly holding the file
// does not fail a save.
class SqliteDatabase {
  public:
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens or creates the file. A file that is not a readable database (or fails its check) is
    // moved aside with its -wal and -shm as "<path>.corrupt-<time>" and a fresh one created.
    // Null when even a fresh file cannot be made (the folder is missing or read-only), or when the
    // file cannot be opened for a reason that is not damage (locked, no permission): it is kept.
    static std::shared_ptr<SqliteDatabase> Open(const std::string& path);
    // Opens an existing file for reading only (a file or folder that cannot be written): nothing
    // is written to it, not even the write-ahead log's side files. Null when it cannot be read.
    static std::shared_ptr<SqliteDatabase> OpenReadOnly(const std::string& path);

    sqlite3* handle() const { return db_; }
    bool readOnly() const { return readOnly_; }
    const std::string& path() const { return path_; }
    // Where the last damaged file was moved; empty when the open found nothing wrong.
    const std::string& movedAsideTo() const { return movedAside_; }

    // Runs statements without parameters (schema, pragmas, transaction control).
    bool Exec(const char* sql);
    // Batches share the one connection, so writes to either store in between join the batch.
    bool BeginBatch();
    bool EndBatch();
    bool InBatch() const { return batchDepth_ > 0; }

    // How many transactions have committed on this connection; a browser build copies the file to
    // lasting storage whenever it moves.
    unsigned long long commits() const { return commits_; }

    // "FULL" by default; "NORMAL" is here only so the benchmark can compare the two.
    bool SetSynchronous(const char* mode);

  private:
    SqliteDatabase() = default;
    static sqlite3* TryOpen(const std::string& path, std::string& why, bool& damaged);
    sqlite3* db_ = nullptr;
    std::string path_;
    std::string movedAside_;
    int batchDepth_ = 0;
    bool readOnly_ = false;
    bool batchOpen_ = false;  // false when the outermost BEGIN failed
    unsigned long long commits_ = 0;
};

}  // namespace lumo
