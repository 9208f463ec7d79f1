#pragma once
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace lumo {

// A heart on the path (or a broken one, which takes a heart away), in the look the player chose.
class CollectHeart : public Component {
  public:
    // The heart look in use, an index into heartModels; set from the save and by the shops.
    static inline int currentHeartId = 0;

    bool brokenHeart = false;           // scene
    std::vector<Template> heartModels;  // scene
    Template heartParticles;            // scene
    float modelHeight = 1.1f;           // scene: where the model floats
    bool collected = false;
    int boardIndex = -1;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    // Builds the current look again: every child goes, the chosen model and the sparkles come.
    void SpawnModel();
    // The look shown for an id: an id outside the list shows model 0.
    int ModelId() const;
};

}  // namespace lumo
