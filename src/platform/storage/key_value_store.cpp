#include "platform/storage/key_value_store.h"

namespace lumo {

StoredType StoredTypeOf(const nlohmann::json& v) {
    if (v.is_boolean()) return StoredType::Bool;
    if (v.is_number_integer()) return StoredType::Int;
    if (v.is_number()) return StoredType::Float;
    if (v.is_string()) return StoredType::String;
    return StoredType::Json;
}

// Stores without transactions of their own fall back to one write per entry.
bool KeyValueStore::SetMany(const std::vector<std::pair<std::string, nlohmann::json>>& typedValues) {
    bool ok = true;
    for (const auto& [key, v] : typedValues) {
        switch (StoredTypeOf(v)) {
            case StoredType::Bool: ok = SetBool(key, v.get<bool>()) && ok; break;
            case StoredType::Int: ok = SetInt(key, v.get<int>()) && ok; break;
            case StoredType::Float: ok = SetFloat(key, v.get<float>()) && ok; break;
            case StoredType::String: ok = SetString(key, v.get<std::string>()) && ok; break;
            default: ok = SetJson(key, v) && ok; break;
        }
    }
    return ok;
}

}  // namespace lumo
