/*
 * Parses and writes JSON with a bound on nesting. A bracket count that does not recurse runs over
 * the raw text first, so the parser never sees text beyond the bound. A list that is too deep as a
 * whole is cut at its top-level commas by the same scan, and its entries are parsed one by one.
 * Failure is told by a discarded value together with a reason, not by an exception.
 */
#include "platform/core/json_text.h"

namespace lumo {

namespace {

// Walks the brackets of text outside strings. onTop(i) is told of each ',' and closing bracket
// directly inside the outermost list or object, with its position.
template <typename OnTop>
int Scan(std::string_view text, int limit, OnTop&& onTop) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > deepest) deepest = depth;
                // Depth grows by one at a time, so an early stop returns limit + 1. A negative
                // limit turns the stop off, for callers that need the whole text walked.
                if (deepest > limit && limit >= 0) return deepest;
                break;
            case ']':
            case '}':
                // Reported before the depth drops, while the outermost closing bracket still
                // counts as depth 1. Bracket kinds are not matched here; that is left to the
                // parser.
                if (depth == 1) onTop(i);
                if (depth > 0) --depth;
                break;
            case ',':
                if (depth == 1) onTop(i);
                break;
            default:
                break;
        }
    }
    return deepest;
}

}  // namespace

int JsonNesting(std::string_view text, int limit) {
    return Scan(text, limit, [](size_t) {});
}

nlohmann::json ParseJson(std::string_view text, std::string& why, int maxDepth) {
    if (JsonNesting(text, maxDepth) > maxDepth) {
        why = "nests deeper than " + std::to_string(maxDepth) + " levels";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    nlohmann::json v = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (v.is_discarded()) why = "not valid JSON";
    return v;
}

nlohmann::json ParseJsonList(std::string_view text, std::string& why, std::vector<size_t>& dropped,
                             int maxDepth) {
    dropped.clear();
    // The usual case: text within the bound is parsed in one piece, and nothing is dropped.
    if (JsonNesting(text, maxDepth) <= maxDepth) return ParseJson(text, why, maxDepth);
    size_t open = text.find_first_not_of(" \t\r\n");
    // Only a list can lose entries and keep its positions; anything else this deep gets the plain
    // refusal.
    if (open == std::string_view::npos || text[open] != '[') return ParseJson(text, why, maxDepth);
    // Cut the list at its own commas and parse each entry alone, one level shallower.
    std::vector<size_t> cuts;
    // In [1,[2,3],4] the cuts are at 2, 8 and 10; the inner comma and bracket lie at depth 2 and
    // are passed over.
    Scan(text, -1, [&](size_t i) { cuts.push_back(i); });
    nlohmann::json out = nlohmann::json::array();
    size_t from = open + 1;
    for (size_t cut : cuts) {
        std::string_view entry = text.substr(from, cut - from);
        from = cut + 1;
        if (entry.find_first_not_of(" \t\r\n") == std::string_view::npos) {
            // Still ends in a refusal below: text this deep after an empty list means something
            // follows the list.
            if (out.empty() && text[cut] == ']') break;  // the empty list
            why = "not valid JSON";
            return nlohmann::json(nlohmann::json::value_t::discarded);
        }
        std::string entryWhy;
        nlohmann::json v = ParseJson(entry, entryWhy, maxDepth - 1);
        if (v.is_discarded()) {
            // Only depth is forgiven. An entry within the bound that fails to parse spoils the
            // whole list.
            if (JsonNesting(entry, maxDepth - 1) <= maxDepth - 1) {
                why = "not valid JSON";
                return v;
            }
            // The size before the push is this entry's position. With maxDepth 2, [1,[[2]],3]
            // gives [1,null,3] and dropped holds 1.
            dropped.push_back(out.size());
            v = nullptr;
        }
        out.push_back(std::move(v));
        if (text[cut] == ']') {
            // Only blanks may follow the closing bracket.
            if (text.substr(cut + 1).find_first_not_of(" \t\r\n") != std::string_view::npos) break;
            return out;
        }
    }
    why = "not valid JSON";
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

std::string DumpJson(const nlohmann::json& v, int indent) {
    return v.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace lumo
