#pragma once
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace lumo {

class TextRenderer3D;

// Puts a random slogan on the 3D text sign it sits on, each time it is enabled. The first slogan
// is the favourite: it shows three times in ten, the others share the rest evenly.
class TextRandomizer : public Component {
  public:
    TextRandomizer();

    TextRenderer3D* textElement = nullptr;  // taken from the same object when enabled
    std::vector<std::string> texts;

    void OnEnable() override;
    // Index for a uniform draw in [0, 1] (the second draw, for the even branch, is made inside).
    int PickIndex(float value) const;

    int lastIndex = -1;
};

}  // namespace lumo
