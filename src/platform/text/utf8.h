#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

// Code points of a UTF-8 string with the byte offset each starts at. Broken sequences become
// U+FFFD one byte at a time, so bad text still shows (as boxes) instead of vanishing.
struct Utf8 {
    static std::vector<uint32_t> Decode(const std::string& s, std::vector<uint32_t>* offsets = nullptr);
};

}  // namespace lumo
