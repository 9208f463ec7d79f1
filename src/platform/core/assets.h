#pragma once
#include <string>

namespace lumo {

// Where content files live: $LUMO_ASSETS if set, else the assets/ folder of the source tree the
// binary was built from (then ./assets as a last resort).
std::string AssetsDir();
std::string AssetPath(const std::string& relative);
// Whole file as text; false (and a log line) when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& out);

}  // namespace lumo
