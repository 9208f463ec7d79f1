#pragma once
#include <vector>

#include "platform/render/picture_registry.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/text_drawer.h"
#include "platform/text/text_layout_cache.h"
#include "platform/ui/ui_draw_item.h"

namespace lumo {

class Scene;

// Draws the scene's canvases on top of the frame: rounded panels, tinted and filled pictures,
// rich-text labels, with group opacity and scroll clipping as the draw list gives them.
class UiPainter {
  public:
    UiPainter(PictureRegistry& pictures, TextDrawer& text, TextLayoutCache& layouts)
        : pictures_(pictures), text_(text), layouts_(layouts) {}

    // Draws with the bound sprite program, whose view-projection the caller set to window pixels.
    // Returns the draw calls made; quads and glyphs are added to the counters.
    int Draw(Scene& scene, int width, int height, long long& quads, int& glyphs);

  private:
    void AddImage(const UiDrawItem& it);
    void AddText(const UiDrawItem& it, int& glyphs);
    void AddRect(UiRect r, Vec4 uv, Vec4 color, float radius, int mode, unsigned texture, const UiRect& full);
    void AddRadial(const UiDrawItem& it, Vec4 uv, int mode, unsigned texture);

    PictureRegistry& pictures_;
    TextDrawer& text_;
    TextLayoutCache& layouts_;
    SpriteBatch batch_;
    std::vector<UiDrawItem> items_;
};

}  // namespace lumo
