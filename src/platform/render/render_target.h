#pragma once
#include <cstdint>
#include <vector>

namespace lumo {

// A colour texture with a depth buffer to draw into; offscreen frames, screenshots and portraits.
class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size changes; sizes below 1 are taken as 1.
    bool Resize(int width, int height);
    void Bind() const;
    // RGBA rows, top row first (as image files want them).
    std::vector<uint8_t> ReadPixels() const;
    // Hands the colour texture over (to the picture registry); the target makes a new one next Resize.
    unsigned ReleaseTexture();

    int width() const { return width_; }
    int height() const { return height_; }
    unsigned texture() const { return color_; }
    unsigned framebuffer() const { return fbo_; }

  private:
    void Free();
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace lumo
