#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

// Code points of a UTF-8 string with the byte offset each starts at. Broken sequences become
// U+FFFD one byte at a time, so bad text still shows (as boxes) instead of vanishing.
struct Utf8 {
    static std::vector<uint32_t> Decode(const std::string& s, std::vector<uint32_t>* offsets = nullptr);
    // Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF (what JSON writers
    // and the text shaper expect).
    static bool Valid(const std::string& s);
    // s with every byte that is not part of a valid sequence replaced by U+FFFD.
    static std::string Repaired(const std::string& s);
};

}  // namespace lumo
