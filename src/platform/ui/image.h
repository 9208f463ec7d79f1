#pragma once
#include <string>

#include "platform/scene/component.h"
#include "platform/ui/ui_rect.h"

namespace lumo {

// A picture (or a plain coloured rectangle when sprite is empty) filling its RectTransform.
class Image : public Component {
  public:
    std::string sprite;       // picture id the renderer knows
    Vec4 color{1, 1, 1, 1};   // tint
    float fillAmount = 1.0f;  // 0..1, clamped when drawn
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float cornerRadius = 0;  // canvas units
    bool preserveAspect = false;
    // Whether it takes pointer presses. Off by default so decoration never steals a run drag;
    // modal backgrounds turn it on to block what lies under them.
    bool raycastTarget = false;
};

}  // namespace lumo
