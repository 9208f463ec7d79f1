/*
 * Declares a store that lives only as long as its object, with each value kept beside the kind it
 * was written as. Reads look up key and kind together, so a value of another kind behaves like a
 * missing one.
 */
#pragma once
#include <map>
#include <string>

#include "platform/storage/key_value_store.h"

namespace lumo {

// Values in a map, with the same typing rules as the database-backed store.
class MemoryStore : public KeyValueStore {
  public:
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
    bool DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::optional<StoredType> TypeOf(const std::string& key) const override;
    std::vector<std::string> Keys() const override;

  private:
    // The kind cannot be worked out from the value: a Float and a Double look the same in JSON,
    // and the number 5 may come from SetInt or from SetJson.
    struct Entry {
        StoredType type;
        nlohmann::json value;
    };
    // The map keeps ownership of the entry returned here.
    const Entry* Find(const std::string& key, StoredType type) const;
    std::map<std::string, Entry> entries_;
};

}  // namespace lumo
