#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class BoxCollider;
class LumoCoin;
class PetAnim;
class Rigidbody;
class TextRenderer3D;
class Transform;

// The pet that runs beside the player's character and fetches coins it spots ahead. Its power,
// the share of the nine pets the player owns, sets how many coins it takes on at once and how
// fast it closes in on them.
class PetScript : public Component {
  public:
    static inline PetScript* Instance = nullptr;
    // The pet shown; -1 = none. Set from the save and by the pet shop and the prize pool.
    static inline int currentPetId = -1;

    std::vector<PetAnim*> petAnims;  // scene: one model per pet, index = pet id
    PetAnim* currentPetAnim = nullptr;
    std::vector<Ref<LumoCoin>> targetList;
    Transform* startPos = nullptr;           // scene: the resting place beside the runner
    TextRenderer3D* petName = nullptr;       // scene
    BoxCollider* petCollider = nullptr;      // scene: the body the coins feel
    BoxCollider* detectionVolume = nullptr;  // scene
    bool petOn = true;
    bool grounded = true;
    float returnCd = 1;
    Rigidbody* rigidbody = nullptr;
    float petPower = 0;
    bool jumping = false;
    Vec3 movDir{0, 0, 0};
    Vec3 lastMovDir{0, 0, 1};
    float tryToCollectTime = 1;
    float laneLimit = 2.7f;  // scene: how far from the middle of the path the pet may run

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    void LoadPet();
    void SetPetSkin();
    void Delete();
    void Appear();
    void AddToList(LumoCoin* coin);
    void UpdateCurrent();
    void OnCoinCollected(LumoCoin* coin);
    void Jump();
    void JumpEnd();

    // What the pet is doing, for the console: none, follow, chase, return.
    std::string State() const;
    // How many coins it can be after at once (the whole number at or above 3 x power).
    int Capacity() const;
    // The number of pets owned, as last read from the save.
    int ownedCount = 0;

  private:
    void MoveTowards(const Vec3& worldTarget, float fraction);
    void ShowName();
};

}  // namespace lumo
