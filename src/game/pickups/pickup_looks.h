#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace lumo {

class GameObject;
class Transform;

// Turns the looks of the pickups of one item about their own upright axis and bobs them a
// little; one component per item rather than one per coin keeps a long coin line cheap.
class PickupSpin : public Component {
  public:
    std::vector<Ref<GameObject>> parts;
    float stagger = 0;  // degrees each part turns ahead of the one before it
    float degreesPerSecond = 120;
    float bob = 0.08f;
    float height = 0;  // local height the parts bob about
    float phase = 0;

    void Update() override;

  private:
    float t_ = 0;
};

struct PickupLooks {
    // A gold coin standing on its edge, about 0.9 across; returns the object to hide when taken.
    static GameObject* Coin(GameObject& parent);
    // The box with a question mark on each side facing the runner.
    static GameObject* MysteryBox(GameObject& parent);
    // The chest's base (with the coins inside), its lid hinged on the right long edge, and the
    // glow that shows while it is open.
    struct Chest {
        Transform* base = nullptr;
        Transform* lid = nullptr;
        GameObject* glow = nullptr;
    };
    static Chest CoinsChest(GameObject& parent);
    // The sparkles around every heart pickup (their own random stream, so scenery never moves the
    // game's draws).
    static Template HeartSparkles();
    // Darkens and cracks a heart model so a broken heart reads as bad news in any look.
    static void MakeBroken(GameObject& model);
};

}  // namespace lumo
