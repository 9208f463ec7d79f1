#include "platform/storage/key_value_store.h"

#include <climits>
#include <cstdint>

namespace lumo {

StoredType StoredTypeOf(const nlohmann::json& v) {
    if (v.is_boolean()) return StoredType::Bool;
    if (v.is_number_integer()) {
        // A whole number an int cannot hold is kept exactly as a record rather than cut short.
        if (v.is_number_unsigned())
            return v.get<uint64_t>() <= uint64_t(INT_MAX) ? StoredType::Int : StoredType::Json;
        int64_t n = v.get<int64_t>();
        return n >= INT_MIN && n <= INT_MAX ? StoredType::Int : StoredType::Json;
    }
    if (v.is_number()) return StoredType::Float;
    if (v.is_string()) return StoredType::String;
    return StoredType::Json;
}

// Stores without transactions of their own fall back to one write per entry.
bool KeyValueStore::SetMany(const std::vector<std::pair<std::string, nlohmann::json>>& typedValues) {
    bool ok = true;
    for (const auto& [key, v] : typedValues) {
        switch (StoredTypeOf(v)) {
            case StoredType::Bool:
                ok = SetBool(key, v.get<bool>()) && ok;
                break;
            case StoredType::Int:
                ok = SetInt(key, v.get<int>()) && ok;
                break;
            case StoredType::Float:
                ok = SetFloat(key, v.get<float>()) && ok;
                break;
            case StoredType::String:
                ok = SetString(key, v.get<std::string>()) && ok;
                break;
            default:
                ok = SetJson(key, v) && ok;
                break;
        }
    }
    return ok;
}

}  // namespace lumo
