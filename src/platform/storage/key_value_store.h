#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumo {

// The kind a value was written as. A read of one kind never sees a value of another: a GetInt on a
// key holding a float reads as missing, so a value written by an older or damaged build cannot be
// misread as something it never was.
enum class StoredType { Int = 1, Float = 2, Double = 3, String = 4, Bool = 5, Json = 6 };

// Typed values and JSON records by key. Reads of a missing key, or of a value stored with another
// type, or of an undecodable record, return the empty value of the type (0, 0.0f, "", false, null json).
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual float GetFloat(const std::string& key, float fallback = 0) const = 0;
    virtual double GetDouble(const std::string& key, double fallback = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual bool GetBool(const std::string& key, bool fallback = false) const = 0;
    virtual nlohmann::json GetJson(const std::string& key) const = 0;  // null when missing/damaged
    // Each write is one committed transaction; false (and a log line) if it could not be written.
    virtual bool SetInt(const std::string& key, int v) = 0;
    virtual bool SetFloat(const std::string& key, float v) = 0;
    virtual bool SetDouble(const std::string& key, double v) = 0;
    virtual bool SetString(const std::string& key, const std::string& v) = 0;
    virtual bool SetBool(const std::string& key, bool v) = 0;
    virtual bool SetJson(const std::string& key, const nlohmann::json& v) = 0;
    // Several values in one transaction: all of them are written or none. The kind of each entry
    // follows its JSON value: an integer is an Int (one beyond int range a Json record, so it is
    // kept exactly), any other number a Float, a boolean a Bool, a
    // string a String; arrays, objects and null are Json records. (Use SetDouble for doubles.)
    virtual bool SetMany(const std::vector<std::pair<std::string, nlohmann::json>>& typedValues);
    virtual bool DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // The kind a key was written as; empty when the key is missing or of a kind this build does
    // not know. Lets a copy of the store (the cloud slot) keep every value's kind.
    virtual std::optional<StoredType> TypeOf(const std::string& key) const = 0;
    // Every key, in byte order.
    virtual std::vector<std::string> Keys() const = 0;
    // What the key holds, as a short text for a log line ("int 1099511627776", "text \"abc\"",
    // "missing"), even when no typed read would accept it.
    virtual std::string Describe(const std::string& key) const;
    // Groups the writes between the two calls into one transaction (nestable; the outermost end
    // commits). A durable commit costs a disk flush, so a save of several keys at one moment
    // should be one batch: one flush instead of one per key, and all of them or none survive a
    // crash. Prefer the StoreBatch guard below. EndBatch is false when the commit failed.
    virtual void BeginBatch() {}
    virtual bool EndBatch() { return true; }
};

// Holds a batch open for its scope.
class StoreBatch {
  public:
    explicit StoreBatch(KeyValueStore& store) : store_(store) { store_.BeginBatch(); }
    ~StoreBatch() {
        if (!ended_) store_.EndBatch();
    }
    // Ends the batch early and tells whether the commit worked.
    bool Commit() {
        ended_ = true;
        return store_.EndBatch();
    }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

  private:
    KeyValueStore& store_;
    bool ended_ = false;
};

// The kind SetMany gives a JSON value.
StoredType StoredTypeOf(const nlohmann::json& v);
// "int", "float", "text" ... as log lines name the kinds.
const char* StoredTypeName(StoredType type);
// Text cut to a length a log line can hold.
std::string ShortForLog(std::string text);

// Kept in memory only: for tests, and as the stand-in until a data folder is opened.
std::unique_ptr<KeyValueStore> MakeMemoryStore();

}  // namespace lumo
