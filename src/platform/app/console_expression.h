#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace lumo {

// `KEY OP VALUE` over a snapshot. KEY is dotted (`runner.segment`, `events.-1` for the last entry
// of a list); OP is one of == != < <= > >= or `contains` (a list holding an entry, or a text
// holding a part); VALUE is the rest of the line. Numbers compare as numbers, texts (and enum
// names) as texts, true/false as booleans.
class ConsoleExpression {
  public:
    // False (with `error`) when the expression cannot be read or the key is not in the snapshot;
    // otherwise `holds` tells whether it is true, and `actual` shows what the key held.
    static bool Evaluate(const nlohmann::json& snapshot, const std::string& expr, bool& holds,
                         std::string& actual, std::string& error);
    // The value at a dotted key, or null when there is none.
    static const nlohmann::json* Lookup(const nlohmann::json& snapshot, const std::string& key);
};

}  // namespace lumo
