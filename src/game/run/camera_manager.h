#pragma once
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class OrbitalTransposer;
class ThirdPersonFollow;
class Transform;
class VirtualCamera;

// Chooses what the player sees: the main camera behind the runner, and one camera per special
// phase (running stretch, shop and close-ups, pet shop, gallery, balloon ride).
class CameraManager : public Component {
  public:
    static CameraManager* Instance;

    VirtualCamera* camMain = nullptr;     // scene
    VirtualCamera* camAnims = nullptr;    // scene
    VirtualCamera* camRunning = nullptr;  // scene
    VirtualCamera* camShop = nullptr;     // scene
    VirtualCamera* camPet = nullptr;      // scene
    VirtualCamera* camBallon = nullptr;   // scene
    Vec3 startPos{0, 0, 0};
    OrbitalTransposer* shopTransporter = nullptr;
    OrbitalTransposer* mainTransporter = nullptr;
    OrbitalTransposer* petTransporter = nullptr;
    ThirdPersonFollow* runTransporter = nullptr;
    Vec3 startFollowOffset{0, 0, 0};
    bool spinAround = false;
    // The ends of the player's camera-distance setting (0 = far, 1 = near), scene settings.
    Vec3 mainFarOffset{0, 8, -10};
    Vec3 mainNearOffset{0, 6, -7};
    Vec3 runningFarOffset{0, 8, -6};
    Vec3 runningNearOffset{0, 6.2f, -3};
    // Where the main camera aims, ahead of the runner along the path: nearer on the start screen
    // (the runner stands clear above its buttons), further once running. Scene settings.
    Vec3 startLookAhead{0, 0, 8};
    Vec3 runLookAhead{0, 0, 10};
    // The distance last set (0 far .. 1 near).
    float mainCamDistance = 0.5f;

    // The camera distance a first start stores, before the player has moved the slider.
    static float DefaultMainCamDistance();

    VirtualCamera* AnimsCam() const { return camAnims; }

    void ResetCam();
    void RunCam(bool v);
    void ShopCam(bool v, int fov = 65);
    void PetCam(bool v);
    void AnimCam(bool v);
    void AnimCamOn() { AnimCam(true); }
    void BallonCam(bool v);
    void BallonCamOn() { BallonCam(true); }
    void CamFollow(Transform* target);
    void FocusOn(Transform* target, const Vec3& offset);
    void SetToStartPos();
    void MoveLocalStartPos() { SetToStartPos(); }
    void MoveLocal(const Vec3& target);
    void SpinAroundChar(bool v) { spinAround = v; }
    void ChangeMainCamDistance(float v);

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    static void Switch(VirtualCamera* cam, bool on);
    bool listening_ = false;
};

}  // namespace lumo
