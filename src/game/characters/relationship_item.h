#pragma once
#include "platform/scene/component.h"

namespace lumo {

class Label;
class Slider;

// One relationship's progress bar and status text on a card; the card fills them.
class RelationshipItem : public Component {
  public:
    Slider* slider = nullptr;
    Label* status = nullptr;
};

}  // namespace lumo
