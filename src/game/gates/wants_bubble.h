#pragma once
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace lumo {

// What the companion wishes for at the coming group. The gates compare the gift collected with
// `wantItem`; the bubble's picture over the companion's head builds on this.
class WantsBubble : public Component {
  public:
    static WantsBubble* Instance;
    static const Template* wantItem;  // the gift wished (a GiftModels template), or null

    void SpawnItem(const Template* item);
    void TurnOff();
    void AnimateIn();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lumo
