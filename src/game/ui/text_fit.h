#pragma once
#include <string>

#include "platform/scene/component.h"

namespace lumo {

// Keeps a one-line label inside its box: the font shrinks (never past the size the layout set)
// whenever the text or the box changes, as it does when the language does.
class TextFit : public Component {
  public:
    float minSize = 16;

    void Awake() override;
    void LateUpdate() override;
    // Fits now; true when the text had to shrink.
    bool Fit();
    // The font size at which `text` fits a box, starting from `size` (canvas units).
    static float FitSize(const std::string& text, float size, float boxWidth, float boxHeight, float minSize);

  private:
    float baseSize_ = 0;
    std::string fitted_;
    float fittedWidth_ = -1;
};

}  // namespace lumo
