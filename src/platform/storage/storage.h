#pragma once
#include <memory>
#include <string>

#include "platform/scene/scene.h"
#include "platform/storage/key_value_store.h"

namespace lumo {

class SqliteDatabase;

// The game's two stores: values() holds progress, prefs() the settings. Both start in memory so a
// scene works without a data folder; Open() moves them onto the database file in that folder.
class Storage : public SceneSystem {
  public:
    explicit Storage(Scene& scene);
    ~Storage() override;

    KeyValueStore& values() { return *values_; }
    KeyValueStore& prefs() { return *prefs_; }

    // Opens (or creates) "lumo.db" in dataDir, creating the folder if needed. A database that
    // fails its check is moved aside as "lumo.db.corrupt-<time>" and a fresh one started with
    // every value that still reads cleanly from the old one. False when the folder or the file
    // cannot be written: the stores are then in memory, holding what the file holds if it can
    // still be read, and saveProblem() says why nothing will be kept.
    bool Open(const std::string& dataDir);
    bool IsOpen() const { return db_ != nullptr; }
    // Why progress cannot be kept this session; empty when it can, or when no folder was asked for.
    const std::string& saveProblem() const { return saveProblem_; }
    // The folder opened last; empty while the stores are in memory.
    std::string DataDir() const { return dataDir_; }
    // The platform's per-user data folder for this game.
    static std::string DefaultDataDir();
    // Back to fresh in-memory stores (the database is closed, not deleted).
    void Close();
    // Changes whenever the stores are replaced (Open, Close), so systems that read settings once
    // can tell they should read them again.
    int generation() const { return generation_; }

    // Transactions committed to the file since it was opened (0 while in memory).
    unsigned long long commits() const;

    static constexpr const char* kFileName = "lumo.db";

  private:
    std::shared_ptr<SqliteDatabase> db_;
    std::unique_ptr<KeyValueStore> values_;
    std::unique_ptr<KeyValueStore> prefs_;
    std::string dataDir_;
    std::string saveProblem_;
    int generation_ = 0;
};

}  // namespace lumo
