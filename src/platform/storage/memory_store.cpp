/*
 * Implements the store as a map from key to a kind and a JSON value. The typed getters go through
 * Find, which wants both key and kind to match, and the setters replace the whole entry, kind
 * included. Writes take effect at once and report true, as there is no disk to fail; the batch
 * calls are inherited and do nothing, so ending a batch undoes nothing.
 */
#include "platform/storage/memory_store.h"

namespace lumo {

std::unique_ptr<KeyValueStore> MakeMemoryStore() {
    return std::make_unique<MemoryStore>();
}

// Null covers both a missing key and another kind. The pointer leads into entries_ and is good
// only until that entry is removed, so the getters copy the value out straight away.
const MemoryStore::Entry* MemoryStore::Find(const std::string& key, StoredType type) const {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.type != type) return nullptr;
    return &it->second;
}

bool MemoryStore::HasKey(const std::string& key) const {
    // Ignores the kind: after SetFloat("k", 1), this is true although GetInt("k", 5) still returns
    // 5.
    return entries_.count(key) > 0;
}

int MemoryStore::GetInt(const std::string& key, int fallback) const {
    const Entry* e = Find(key, StoredType::Int);
    return e ? e->value.get<int>() : fallback;
}
float MemoryStore::GetFloat(const std::string& key, float fallback) const {
    const Entry* e = Find(key, StoredType::Float);
    return e ? e->value.get<float>() : fallback;
}
double MemoryStore::GetDouble(const std::string& key, double fallback) const {
    const Entry* e = Find(key, StoredType::Double);
    return e ? e->value.get<double>() : fallback;
}
std::string MemoryStore::GetString(const std::string& key, const std::string& fallback) const {
    const Entry* e = Find(key, StoredType::String);
    return e ? e->value.get<std::string>() : fallback;
}
bool MemoryStore::GetBool(const std::string& key, bool fallback) const {
    const Entry* e = Find(key, StoredType::Bool);
    return e ? e->value.get<bool>() : fallback;
}
nlohmann::json MemoryStore::GetJson(const std::string& key) const {
    const Entry* e = Find(key, StoredType::Json);
    // A stored null reads the same as a missing key; HasKey tells them apart.
    return e ? e->value : nlohmann::json();
}

bool MemoryStore::SetInt(const std::string& key, int v) {
    entries_[key] = {StoredType::Int, v};
    return true;
}
bool MemoryStore::SetFloat(const std::string& key, float v) {
    // The JSON value holds floats and doubles alike, so only the kind keeps GetDouble from reading
    // this entry.
    entries_[key] = {StoredType::Float, v};
    return true;
}
bool MemoryStore::SetDouble(const std::string& key, double v) {
    entries_[key] = {StoredType::Double, v};
    return true;
}
bool MemoryStore::SetString(const std::string& key, const std::string& v) {
    entries_[key] = {StoredType::String, v};
    return true;
}
bool MemoryStore::SetBool(const std::string& key, bool v) {
    entries_[key] = {StoredType::Bool, v};
    return true;
}
bool MemoryStore::SetJson(const std::string& key, const nlohmann::json& v) {
    entries_[key] = {StoredType::Json, v};
    return true;
}
bool MemoryStore::DeleteKey(const std::string& key) {
    // Erasing an absent key does nothing and still counts as success.
    entries_.erase(key);
    return true;
}
void MemoryStore::DeleteAll() {
    entries_.clear();
}

std::optional<StoredType> MemoryStore::TypeOf(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second.type;
}

std::vector<std::string> MemoryStore::Keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    // The map iterates in sorted key order, which gives the byte order Keys promises; an unordered
    // container would need a sort here.
    for (const auto& [key, e] : entries_) out.push_back(key);
    return out;
}

}  // namespace lumo
