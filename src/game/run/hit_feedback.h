#pragma once
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace lumo {

class GameObject;
class MeshRenderer;

// On the runner's mover body: what a counted obstacle hit looks and feels like. Stars circle over
// the runner's head, the model flashes red and squashes, the view jolts; and when the hearts did
// not report a loss (so the hurt feedbacks stay silent) the hurt sound and a pulse still come.
class HitFeedback : public Component {
  public:
    float stunHeight = 4.0f;  // above the runner's feet: just over a character's head
    Vec3 flashColor{0.75f, 0.10f, 0.12f};
    float flashTime = 0.3f;
    Vec3 knock{0.2f, -0.25f, 0.2f};
    float knockTime = 0.35f;
    float shakeAmplitude = 0.22f;
    float shakeTime = 0.35f;

    // heartLost: the hearts reported a loss, and the hurt feedbacks of losing one play already.
    void Play(bool heartLost);
    bool hurtHeard = false;  // a loss of hearts was reported since the mover last cleared it

    float flash() const { return flash_; }
    GameObject* lastStun() const { return lastStun_.Get(); }

    void Awake() override;
    void OnDestroy() override;

  private:
    void ApplyFlash(float k);
    void EndFlash();
    float flash_ = 0;
    Tween flashTween_;
    Tween knockTween_;
    Ref<GameObject> knocked_;
    Vec3 knockedScale_{1, 1, 1};
    std::vector<std::pair<Ref<MeshRenderer>, Vec3>> flashed_;  // each with its own emission
    Ref<GameObject> lastStun_;
};

}  // namespace lumo
