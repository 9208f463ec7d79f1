/*
 * Maps picture ids to GL textures and paints built-in ones on demand. Find looks among the
 * registered pictures first, so a registered id hides a built-in of the same name; otherwise it
 * runs the painter and stores the result through RegisterPixels and Register. The table of
 * painters is shared by all registries, while the textures are kept per registry.
 */
#include "platform/render/picture_registry.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/core/log.h"

namespace lumo {

// A function-local static is built on the first call, so painters can be added even during static
// initialisation of other files.
std::map<std::string, PictureRegistry::Builtin>& PictureRegistry::Builtins() {
    static std::map<std::string, Builtin> b;
    return b;
}

void PictureRegistry::AddBuiltin(const std::string& id, int width, int height, Painter painter) {
    Builtins()[id] = {std::max(width, 1), std::max(height, 1), std::move(painter)};
}

// Copies the entry, so the built-in must be added before its alias, and each name gets a texture
// of its own once asked for. An unknown id is ignored.
void PictureRegistry::AddAlias(const std::string& alias, const std::string& id) {
    auto it = Builtins().find(id);
    if (it != Builtins().end()) Builtins()[alias] = it->second;
}

std::vector<std::string> PictureRegistry::BuiltinIds() {
    std::vector<std::string> ids;
    for (auto& [id, p] : Builtins()) ids.push_back(id);
    return ids;
}

PictureRegistry::~PictureRegistry() {
    for (auto& [id, p] : pictures_)
        if (p.texture && p.owned) glDeleteTextures(1, &p.texture);
}

void PictureRegistry::Register(const std::string& id, unsigned texture, int width, int height, bool flipV) {
    auto it = pictures_.find(id);
    // Registering the same texture name again must not delete the texture that is about to be
    // stored.
    if (it != pictures_.end() && it->second.owned && it->second.texture && it->second.texture != texture)
        glDeleteTextures(1, &it->second.texture);
    Picture p{texture, width, height, flipV ? Vec4(0, 1, 1, 0) : Vec4(0, 0, 1, 1)};
    pictures_[id] = p;
}

void PictureRegistry::RegisterRegion(const std::string& id, unsigned texture, int width, int height,
                                     Vec4 uv) {
    auto it = pictures_.find(id);
    if (it != pictures_.end() && it->second.owned && it->second.texture)
        glDeleteTextures(1, &it->second.texture);
    // The final false marks the texture as borrowed, so neither a later replacement nor the
    // destructor deletes a page that other cells still use.
    pictures_[id] = Picture{texture, width, height, uv, false};
}

void PictureRegistry::RegisterPixels(const std::string& id, int width, int height,
                                     const std::vector<uint8_t>& rgba) {
    if (width < 1 || height < 1 || rgba.size() < size_t(width) * size_t(height) * 4) return;
    // Rows arrive top first; GL's first row is the bottom, so the picture's v runs downwards.
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Relies on the mipmaps made just above; without a full chain this filter leaves the texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Register(id, tex, width, height, true);
}

const PictureRegistry::Picture* PictureRegistry::Find(const std::string& id) {
    if (id.empty()) return nullptr;
    auto it = pictures_.find(id);
    if (it != pictures_.end()) return &it->second;
    auto b = Builtins().find(id);
    if (b != Builtins().end()) {
        const Builtin& bi = b->second;
        std::vector<uint8_t> rgba(size_t(bi.width) * size_t(bi.height) * 4, 0);
        bi.paint(rgba, bi.width, bi.height);
        RegisterPixels(id, bi.width, bi.height, rgba);
        // Map nodes stay put, so the pointer survives later insertions of other ids.
        return &pictures_[id];
    }
    if (!warned_[id]) {
        warned_[id] = true;
        LogWarn("render: no picture \"%s\"; drawing a plain tint", id.c_str());
    }
    return nullptr;
}

}  // namespace lumo
