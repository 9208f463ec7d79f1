#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace lumo {

// Pages of one big texture each, cut into cells for pictures drawn at run time (portraits, gifts,
// pets...), so a screen full of them binds one texture instead of one each. Cells are packed in
// shelves (rows of the tallest cell so far) and kept by picture id: drawing the same id again at
// the same size reuses its cell. Needs a current GL context.
class PictureAtlas {
  public:
    struct Cell {
        unsigned texture = 0;
        int x = 0, y = 0, width = 0, height = 0;
        Vec4 uv{0, 0, 1, 1};  // u0, v0, u1, v1 (v1 the top), as PictureRegistry wants
    };

    explicit PictureAtlas(int pageSize = 1024) : pageSize_(pageSize) {}
    ~PictureAtlas();
    PictureAtlas(const PictureAtlas&) = delete;
    PictureAtlas& operator=(const PictureAtlas&) = delete;

    // The cell of `id` (made, or reused when its size is unchanged); false when the picture is
    // larger than a page or no texture could be made.
    bool CellFor(const std::string& id, int width, int height, Cell& out);
    int pages() const { return int(pages_.size()); }
    int pageSize() const { return pageSize_; }

  private:
    struct Page {
        unsigned texture = 0;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    bool Place(Page& page, int w, int h, Cell& out);
    static constexpr int kGap = 2;  // between cells, so filtering never bleeds a neighbour in
    int pageSize_;
    std::vector<Page> pages_;
    std::map<std::string, Cell> cells_;
};

}  // namespace lumo
