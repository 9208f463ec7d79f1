/*
 * Hands out rectangles of shared page textures. CellFor returns the remembered cell when id and
 * size match, otherwise tries Place on each page in turn and adds a page when none has room. It
 * reserves space but uploads no pixels; filling the cell is up to the caller.
 */
#include "platform/render/picture_atlas.h"

#include <GLES3/gl3.h>

#include "platform/core/log.h"

namespace lumo {

PictureAtlas::~PictureAtlas() {
    for (Page& p : pages_)
        if (p.texture) glDeleteTextures(1, &p.texture);
}

bool PictureAtlas::Place(Page& page, int w, int h, Cell& out) {
    // With a 1024 page and 256-wide cells, x runs 0, 258, 516; the next would end at 1030, so it
    // starts a new shelf at x 0.
    if (page.cursorX + w > pageSize_) {
        page.shelfY += page.shelfHeight + kGap;
        page.shelfHeight = 0;
        page.cursorX = 0;
    }
    // out is untouched on failure, so CellFor can go on to the next page with it.
    if (page.shelfY + h > pageSize_) return false;
    out.texture = page.texture;
    out.x = page.cursorX;
    out.y = page.shelfY;
    out.width = w;
    out.height = h;
    float s = float(pageSize_);
    out.uv = {float(out.x) / s, float(out.y) / s, float(out.x + w) / s, float(out.y + h) / s};
    page.cursorX += w + kGap;
    if (h > page.shelfHeight) page.shelfHeight = h;
    return true;
}

bool PictureAtlas::CellFor(const std::string& id, int w, int h, Cell& out) {
    // Refusing these first means an empty page has room for whatever gets past, so no page is made
    // in vain.
    if (w < 1 || h < 1 || w > pageSize_ || h > pageSize_) {
        LogWarn("render: picture \"%s\" of %dx%d does not fit an atlas page of %d", id.c_str(), w, h,
                pageSize_);
        return false;
    }
    auto it = cells_.find(id);
    if (it != cells_.end() && it->second.width == w && it->second.height == h) {
        out = it->second;
        return true;
    }
    // A cell of another size is left unused: pictures are drawn a few times at start-up, not
    // over and over, so reclaiming it is not worth a real allocator.
    for (Page& p : pages_)
        if (Place(p, w, h, out)) return cells_[id] = out, true;
    Page page;
    glGenTextures(1, &page.texture);
    if (!page.texture) return false;
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pageSize_, pageSize_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages_.push_back(page);
    if (!Place(pages_.back(), w, h, out)) return false;
    cells_[id] = out;
    return true;
}

}  // namespace lumo
