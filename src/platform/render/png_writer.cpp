/*
 * Checks that the buffer holds width x height x 4 bytes before stb_image_write reads that many
 * from it, and turns either kind of failure into a log line and false.
 */
#include "platform/render/png_writer.h"

#include <stb_image_write.h>

#include "platform/core/log.h"

namespace lumo {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width < 1 || height < 1 || rgba.size() < size_t(width) * size_t(height) * 4) {
        LogError("%s: no image to write (%dx%d)", path.c_str(), width, height);
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        LogError("%s: cannot write the PNG", path.c_str());
        return false;
    }
    return true;
}

}  // namespace lumo
