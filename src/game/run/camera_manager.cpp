/*
 * Switches the special virtual cameras on and off and sets offsets and targets on their rigs.
 * Awake reads the tuning and caches the rigs; OnEnable ties game events to the switching methods.
 * ResetCam turns off the five special cameras and leaves camMain alone, so the main view remains.
 * The shop, pet, gallery and balloon methods reset first and then switch their own camera, while
 * RunCam touches only the running one. LateUpdate glides the main aim and FixedUpdate feeds the
 * spin.
 */
#include "game/run/camera_manager.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_manager.h"
#include "game/run/character_controller.h"
#include "game/run/run_tuning.h"
#include "platform/app/console_registry.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/statics.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"

namespace lumo {

CameraManager* CameraManager::Instance = nullptr;

LUMO_STATIC_RESET(CameraManager) {
    CameraManager::Instance = nullptr;
}

float CameraManager::DefaultMainCamDistance() {
    return RunFloat("camera.defaultDistance", 0.5f, 0.0f, 1.0f);
}

void CameraManager::Awake() {
    Instance = this;
    // The offsets have to be read before ChangeMainCamDistance below, which blends between them.
    mainFarOffset = RunVec3("camera.mainFarOffset", mainFarOffset, 100.0f);
    mainNearOffset = RunVec3("camera.mainNearOffset", mainNearOffset, 100.0f);
    runningFarOffset = RunVec3("camera.runningFarOffset", runningFarOffset, 100.0f);
    runningNearOffset = RunVec3("camera.runningNearOffset", runningNearOffset, 100.0f);
    startLookAhead = RunVec3("camera.startLookAhead", startLookAhead, 100.0f);
    runLookAhead = RunVec3("camera.mainLookAhead", runLookAhead, 100.0f);
    if (camMain) camMain->headingLookOffset = startLookAhead;
    if (camShop) shopTransporter = &camShop->orbit;
    if (camMain) mainTransporter = &camMain->orbit;
    if (camPet) petTransporter = &camPet->orbit;
    if (camRunning) runTransporter = &camRunning->thirdPerson;
    // The scene's shop offset is saved before anything here overwrites it; FocusOn and
    // SetToStartPos bring it back.
    if (shopTransporter) startFollowOffset = startPos = shopTransporter->followOffset;
    // Until the stored setting is applied, the view is the one a first start gets.
    ChangeMainCamDistance(DefaultMainCamDistance());
    scene().System<ConsoleRegistry>().AddKey(
        "camera",
        [this] {
            return nlohmann::json{
                {"live", scene().System<CameraBrain>().LiveName()},
                {"distance", mainCamDistance},
                {"mainOffset", mainTransporter ? glm::length(mainTransporter->followOffset) : 0.0f}};
        },
        this);
}

void CameraManager::OnDestroy() {
    // An older manager destroyed late must not wipe out the pointer to a newer one.
    if (Instance == this) Instance = nullptr;
}

void CameraManager::OnEnable() {
    // Subscribes once; without the flag, switching the component off and on would add the handlers
    // again.
    if (listening_) return;
    listening_ = true;
    GameManager::LevelLoadNext.Add(this, [this] { ResetCam(); });
    GameManager::LevelRestart.Add(this, [this] { ResetCam(); });
    GameManager::LevelStarted.Add(this, [this] { ResetCam(); });
    GameManager::StartUIOpened.Add(this, [this] { ResetCam(); });
    GameManager::BallonInflate.Add(this, [this] { BallonCamOn(); });
    GameManager::BallonPop.Add(this, [this] { AnimCamOn(); });
}

void CameraManager::Switch(VirtualCamera* cam, bool on) {
    if (cam) cam->SetOn(on);
}

void CameraManager::ResetCam() {
    Switch(camAnims, false);
    Switch(camRunning, false);
    Switch(camShop, false);
    Switch(camBallon, false);
    Switch(camPet, false);
}

void CameraManager::RunCam(bool v) {
    Switch(camRunning, v);
}

void CameraManager::ShopCam(bool v, int fov) {
    ResetCam();
    Switch(camShop, v);
    if (!camShop) return;
    GameObject* target = nullptr;
    if (CharacterController* c = CharacterController::Instance) {
        // The end group is the subject once it exists, and the runner until then. With no runner
        // the target is null, which clears the camera's previous one.
        target = c->endGroup.Get();
        if (!target) target = c->gameObject();
    }
    camShop->follow = target;
    camShop->lookAt = target;
    camShop->fieldOfView = float(fov);
}

void CameraManager::PetCam(bool v) {
    ResetCam();
    Switch(camPet, v);
}

void CameraManager::AnimCam(bool v) {
    ResetCam();
    Switch(camAnims, v);
}

void CameraManager::BallonCam(bool v) {
    ResetCam();
    Switch(camBallon, v);
}

void CameraManager::CamFollow(Transform* target) {
    if (camMain) camMain->follow = target ? target->gameObject() : nullptr;
}

void CameraManager::FocusOn(Transform* target, const Vec3& offset) {
    if (camMain) {
        camMain->follow = target ? target->gameObject() : nullptr;
        camMain->lookAt = target ? target->gameObject() : nullptr;
    }
    // The target goes to the main camera but the offset to the shop camera. A zero vector is read
    // as a request for the starting offset.
    if (shopTransporter) shopTransporter->followOffset = offset == Vec3(0) ? startFollowOffset : offset;
}

void CameraManager::SetToStartPos() {
    if (shopTransporter) shopTransporter->followOffset = startPos;
}

void CameraManager::MoveLocal(const Vec3& target) {
    if (shopTransporter) shopTransporter->followOffset = target;
}

void CameraManager::ChangeMainCamDistance(float v) {
    // NaN reads as the far end rather than poisoning the camera.
    float c = std::isfinite(v) ? Clamp(v, 0.0f, 1.0f) : 0.0f;
    mainCamDistance = c;
    // With the default offsets, 0.5 gives (0, 7, -8.5), halfway between far and near.
    if (mainTransporter) mainTransporter->followOffset = glm::mix(mainFarOffset, mainNearOffset, c);
    if (runTransporter) runTransporter->shoulderOffset = glm::mix(runningFarOffset, runningNearOffset, c);
}

void CameraManager::LateUpdate() {
    if (!camMain) return;
    // The aim glides from the start screen's to the run's as the first drag starts the level.
    bool start =
        GameManager::gameState == GameState::LevelStart || GameManager::gameState == GameState::LevelLoading;
    Vec3 target = start ? startLookAhead : runLookAhead;
    // Exponential easing makes the glide independent of the frame rate. At 0.1 s, k is about 0.26,
    // so an aim at z 8 heading for 10 moves about 0.52. A negative delta would push it away from
    // the target, hence the max.
    float k = 1.0f - std::exp(-3.0f * std::max(Time::deltaTime, 0.0f));
    camMain->headingLookOffset += (target - camMain->headingLookOffset) * k;
}

void CameraManager::FixedUpdate() {
    if (camShop && camShop->IsOn() && shopTransporter) shopTransporter->inputValue = 1;
    // spinAround drives the shop orbit whether or not the shop camera is on.
    if (spinAround && shopTransporter) shopTransporter->inputValue = 1;
    if (camPet && camPet->IsOn() && petTransporter) petTransporter->inputValue = 1;
}

}  // namespace lumo
