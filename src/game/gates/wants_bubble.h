#pragma once
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace lumo {

class Image;
class RectTransform;

// What the companion wishes for at the coming group: a round bubble over the companion's head
// with the gift's picture in it. The gates compare the gift collected with `wantItem`.
class WantsBubble : public Component {
  public:
    static WantsBubble* Instance;
    static const Template* wantItem;  // the gift wished (a GiftModels template), or null

    Vec3 offset{0, 0.6f, 0};  // scene: from the companion's head bone to the bubble's point
    RectTransform* rect = nullptr;
    Ref<Image> itemInserter;  // shows the gift's picture

    void SpawnItem(const Template* item);
    void TurnOff();
    void AnimateIn();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    bool placed_ = false;
};

}  // namespace lumo
