// The level file.
#include "fuzz_common.h"
#include "game/run/level_content.h"

// Runs the level parser on the raw input with the same two numbers each time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumo::fuzz::QuietLogs();
    lumo::LevelContent::ParseLevels(lumo::fuzz::Text(data, size), 10.0f, 3.0f);
    return 0;
}
