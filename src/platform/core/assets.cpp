/*
 * Finds the content folder and reads text files whole. An empty LUMO_ASSETS counts as unset.
 */
#include "platform/core/assets.h"

#include <sys/stat.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"

namespace lumo {

std::string AssetsDir() {
    if (const char* env = std::getenv("LUMO_ASSETS"); env && *env) return env;
    struct stat st {};
#ifdef LUMO_ASSETS_DIR
    // The built-in path is checked at run time, as the folder may not exist where the program
    // runs.
    if (stat(LUMO_ASSETS_DIR, &st) == 0) return LUMO_ASSETS_DIR;
#endif
    // Relative, so it depends on the working directory.
    return "assets";
}

std::string AssetPath(const std::string& relative) {
    return AssetsDir() + "/" + relative;
}

bool ReadTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    // On failure out keeps its old contents.
    if (!in) {
        LogError("%s: cannot be read", path.c_str());
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace lumo
