/*
 * Holds the rules shared by stores: which kind a JSON value is written as, how a value looks in a
 * log line, and how a list of values is written one by one. SetMany picks a typed setter through
 * StoredTypeOf, while Describe asks TypeOf and then the matching getter, so both work on top of a
 * derived store's own methods.
 */
#include "platform/storage/key_value_store.h"

#include <climits>
#include <cstdint>
#include <cstdio>

namespace lumo {

StoredType StoredTypeOf(const nlohmann::json& v) {
    if (v.is_boolean()) return StoredType::Bool;
    // The JSON library counts unsigned numbers as integers too, so they are split off first; read
    // as int64_t, a very large one would turn negative. 2147483647 gives Int, 2147483648 gives
    // Json, and 3.0 is no integer here and goes on to Float.
    if (v.is_number_integer()) {
        // A whole number an int cannot hold is kept exactly as a record rather than cut short.
        if (v.is_number_unsigned())
            return v.get<uint64_t>() <= uint64_t(INT_MAX) ? StoredType::Int : StoredType::Json;
        int64_t n = v.get<int64_t>();
        return n >= INT_MIN && n <= INT_MAX ? StoredType::Int : StoredType::Json;
    }
    // Double is never the answer, since a JSON number does not tell which of the two was meant.
    if (v.is_number()) return StoredType::Float;
    if (v.is_string()) return StoredType::String;
    return StoredType::Json;
}

namespace {
constexpr size_t kDescribeLength = 60;
}

const char* StoredTypeName(StoredType type) {
    switch (type) {
        case StoredType::Int:
            return "int";
        case StoredType::Float:
            return "float";
        case StoredType::Double:
            return "double";
        case StoredType::String:
            return "text";
        case StoredType::Bool:
            return "bool";
        case StoredType::Json:
            return "record";
    }
    return "value";
}

std::string ShortForLog(std::string text) {
    // Counts bytes: 60 stay whole, while 61 become the first 60 plus "...", 63 in all.
    if (text.size() > kDescribeLength) text = text.substr(0, kDescribeLength) + "...";
    return text;
}

std::string KeyValueStore::Describe(const std::string& key) const {
    std::optional<StoredType> type = TypeOf(key);
    // A key can exist while its kind is unknown, so HasKey separates that case from a missing key.
    if (!type) return HasKey(key) ? "a value of an unknown kind" : "missing";
    std::string v;
    switch (*type) {
        case StoredType::Int:
            v = std::to_string(GetInt(key));
            break;
        case StoredType::Float:
        case StoredType::Double: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g",
                          *type == StoredType::Float ? double(GetFloat(key)) : GetDouble(key));
            v = buf;
            break;
        }
        case StoredType::String:
            // Dumping as JSON adds the quotes and escapes line breaks, keeping the log entry on
            // one line. The replace handler substitutes invalid UTF-8, where the default one would
            // throw.
            v = nlohmann::json(GetString(key)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            break;
        case StoredType::Bool:
            v = GetBool(key) ? "true" : "false";
            break;
        case StoredType::Json:
            v = GetJson(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            break;
    }
    return std::string(StoredTypeName(*type)) + " " + ShortForLog(v);
}

// Stores without transactions of their own fall back to one write per entry.
bool KeyValueStore::SetMany(const std::vector<std::pair<std::string, nlohmann::json>>& typedValues) {
    bool ok = true;
    for (const auto& [key, v] : typedValues) {
        switch (StoredTypeOf(v)) {
            case StoredType::Bool:
                // The setter stands left of && so it runs even after an earlier failure; with ok
                // first, the remaining writes would be skipped.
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
