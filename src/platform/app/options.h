#pragma once
#include <cstdint>
#include <string>

namespace lumo {

enum class AppMode { Window, Headless, Offscreen };

struct AppOptions {
    AppMode mode = AppMode::Window;
    int width = 540;
    int height = 960;
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string dataDir;     // empty: the per-user folder
    bool freshData = false;  // wipe dataDir first (tests)
    std::string script;      // scenario console file, or "-" for stdin
    bool bot = false;
    int botLevels = 3;
    bool bench = false;
    float runSeconds = -1;  // headless without a script: how long to run
    bool help = false;
    std::string error;  // set when the command line could not be read
};

// The longest a headless run without a script may be asked to go: a day of game time.
constexpr float kMaxRunSeconds = 86400.0f;

// Reads argv; on a bad flag sets error and leaves the rest at their defaults.
AppOptions ParseOptions(int argc, char** argv);
const char* UsageText();

}  // namespace lumo
