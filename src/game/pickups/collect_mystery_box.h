#pragma once
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

// A mystery box on the path: running through it spins the card strip once.
class CollectMysteryBox : public Component {
  public:
    bool used = false;
    Ref<GameObject> box;                            // scene: the visible box
    std::string feedbacks = "mysteryBoxFeedbacks";  // scene: feedback sequence on opening
    int boardIndex = -1;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace lumo
