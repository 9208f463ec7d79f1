#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumo {

// Saved records and data files nest a few levels at most. A value nested far deeper is damage:
// copying or writing one out recurses once per level and a hundred thousand levels run off the
// stack, so such text is turned away before it becomes a value anything could copy.
constexpr int kMaxJsonDepth = 64;

// How deeply the arrays and objects of text nest (0 for a plain value), counting brackets outside
// strings only. Stops counting once past limit, so hostile text costs one pass at most.
int JsonNesting(std::string_view text, int limit = kMaxJsonDepth);

// Parses text; discarded (and why set) when it is not JSON or nests deeper than maxDepth.
nlohmann::json ParseJson(std::string_view text, std::string& why, int maxDepth = kMaxJsonDepth);

// As ParseJson, but a list too deep as a whole keeps its entries that are within the bound; the
// others become null, in place, so the positions of the rest still mean what they meant.
// dropped holds the positions (0-based) that were turned to null.
nlohmann::json ParseJsonList(std::string_view text, std::string& why, std::vector<size_t>& dropped,
                             int maxDepth = kMaxJsonDepth);

// Writes a value without throwing on text that is not UTF-8: such bytes become U+FFFD.
std::string DumpJson(const nlohmann::json& v, int indent = -1);

}  // namespace lumo
