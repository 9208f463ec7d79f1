#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

// Writes RGBA rows (top row first) as a PNG; false with a log line when the file cannot be made.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace lumo
