/*
 * Builds the run's objects in code and wires them together, with tuning values read by key. The
 * generator comes first, then the cameras, the touch surface and the player rig. The cameras are
 * aimed last, because their target is the runner, which does not exist until the rig is built.
 * Later lookups go through the Instance pointers of CameraManager and CharacterController, and
 * aiming is skipped if either is null.
 */
#include "game/run/run_assembly.h"

#include <string>

#include "game/core/game_manager.h"
#include "game/core/sound.h"
#include "game/core/tuning.h"
#include "game/run/camera_manager.h"
#include "game/run/character_controller.h"
#include "game/run/hit_feedback.h"
#include "game/run/level_content.h"
#include "game/run/level_gen_custom.h"
#include "game/run/level_generation_manager.h"
#include "game/run/level_path.h"
#include "game/run/mover_collider.h"
#include "game/run/run_looks.h"
#include "game/run/run_tuning.h"
#include "game/run/touch_controller.h"
#include "game/run/turn_path.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/path/path_follower.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"

namespace lumo {

namespace {

// Puts the generator and its path hooks on one object, and fills in its settings, levels and hooks
// between BeginBuild and EndBuild.
void BuildGenerator(Scene& scene) {
    GameObject* go = scene.CreateGameObject("LevelGenerator");
    scene.BeginBuild();
    auto* gen = go->AddComponent<LevelGenCustom>();
    // The numbers after the key are the default and then the lower and upper limits, here 4 within
    // 1 to 64.
    gen->controlPointsPerSegment = RunInt("run.controlPointsPerSegment", 4, 1, 64);
    gen->pointSpacing = RunFloat("run.pointSpacing", 6.0f, 0.1f, 1000.0f);
    gen->activationDistance = RunFloat("run.activationDistance", 80.0f, 0.0f, 1e6f);
    gen->keepBehind = RunInt("run.keepBehind", 1, 0, 1000);
    float width = RunFloat("run.platformWidth", 6.0f, 0.5f, 100.0f);
    // The point count and spacing are set above, before segmentLength() is asked for. LoadLevels
    // takes half the platform width and Install the full one: 3 and 6 at the default.
    gen->levels = LevelContent::LoadLevels(gen->segmentLength(), width * 0.5f);
    LevelContent::Install(*gen, width);
    // One of the two path shapes is added and becomes the generator's hooks; both read the same
    // run.turnAngle key.
    if (Tuning::Bool("run.turnPath", false)) {
        auto* turns = go->AddComponent<TurnPath>();
        turns->turnAngle = RunInt("run.turnAngle", 90, -360, 360);
        gen->hooks = turns;
    } else {
        auto* path = go->AddComponent<LevelPath>();
        path->angle = RunInt("run.turnAngle", 90, -360, 360);
        gen->hooks = path;
    }
    // A function rather than a number, so GameManager::Level is read when the generator asks and
    // not fixed at assembly.
    gen->firstLevelNumber = [] { return GameManager::Level; };
    scene.EndBuild();
    // GameManager lays the next level and the restarted one itself; a LevelRestart raised some
    // other way (the console, a test) still gets its level laid again, but only once.
    GameManager::LevelRestart.Add(gen, [gen] {
        // While ReadyPending() is true the restart is left out, which keeps the level from being
        // laid twice.
        if (!gen->ReadyPending()) gen->RestartLevel();
    });
    // The pointer is not kept here; the manager's Awake publishes it as Instance.
    scene.CreateGameObject("LevelGenerationManager")->AddComponent<LevelGenerationManager>();
}

// Makes one virtual camera under the given parent and returns it for further settings. The object
// is switched on or off last, once its fields are filled.
VirtualCamera* Camera(Scene& scene, GameObject* parent, const std::string& name, int priority,
                      CameraBody body, Vec3 offset, float fov, bool on) {
    GameObject* go = scene.CreateGameObject(name, parent);
    auto* cam = go->AddComponent<VirtualCamera>();
    cam->priority = priority;
    cam->body = body;
    // The same offset goes to both body kinds, so callers pass one value whichever body they
    // choose.
    cam->orbit.followOffset = offset;
    cam->thirdPerson.shoulderOffset = offset;
    cam->fieldOfView = fov;
    go->SetActive(on);
    return cam;
}

// Creates six cameras under one root and hands them to the CameraManager on that root. Only
// camMain starts active, and it has the lowest priority, 1; camRunning has 15, camAnims and
// camBallon 20, camShop and camPet 25.
void BuildCameras(Scene& scene) {
    scene.System<CameraBrain>().blendTime = RunFloat("camera.blendTime", 0.6f, 0.0f, 10.0f);
    scene.Instantiate(Template{
        "Cameras", [&scene](GameObject& root) {
            // The main camera's offset is set by the distance setting (CameraManager); where it
            // looks and how wide it sees are scene settings.
            auto* main = Camera(scene, &root, "camMain", 1, CameraBody::Orbit, {0, 7, -8.5f},
                                RunFloat("camera.mainFieldOfView", 60.0f, 20.0f, 120.0f), true);
            main->lookOffset = RunVec3("camera.mainLookOffset", {0, 1.5f, 0}, 100.0f);
            auto* anims = Camera(scene, &root, "camAnims", 20, CameraBody::Orbit, {0, 5, -7}, 50, false);
            auto* running = Camera(scene, &root, "camRunning", 15, CameraBody::ThirdPerson, {0, 7.1f, -4.5f},
                                   RunFloat("camera.runningFieldOfView", 65.0f, 20.0f, 120.0f), false);
            running->thirdPerson.lookAhead = RunFloat("camera.runningLookAhead", 8.0f, -100.0f, 100.0f);
            auto* shop = Camera(scene, &root, "camShop", 25, CameraBody::Orbit, {0, 2.2f, -5.5f}, 65, false);
            auto* pet = Camera(scene, &root, "camPet", 25, CameraBody::Orbit, {0, 2, -4}, 55, false);
            auto* ballon = Camera(scene, &root, "camBallon", 20, CameraBody::Orbit, {0, 10, -18}, 60, false);
            // One tuning value drives both circling cameras, and its range admits negative speeds.
            shop->orbit.maxSpeed = pet->orbit.maxSpeed =
                RunFloat("camera.circleSpeed", 20.0f, -1000.0f, 1000.0f);
            pet->lookOffset = {0, 0.6f, 0};
            ballon->lookOffset = {0, 4, 0};
            auto* mgr = root.AddComponent<CameraManager>();
            mgr->camMain = main;
            mgr->camAnims = anims;
            mgr->camRunning = running;
            mgr->camShop = shop;
            mgr->camPet = pet;
            mgr->camBallon = ballon;
        }});
}

// Nests the rig as PlayerRig, MoverBody, Jumper, CharacterController. The follower sits at the
// top, the rigidbody on the mover and the capsule on the jumper, so each level can move on its own
// while carrying those below it.
void BuildRig(Scene& scene) {
    scene.Instantiate(Template{"PlayerRig", [&scene](GameObject& root) {
                                   auto* follower = root.AddComponent<PathFollower>();
                                   follower->speed = float(RunInt("run.moveSpeed", 10, 1, 200));
                                   GameObject* body = scene.CreateGameObject("MoverBody", &root);
                                   auto* rb = body->AddComponent<Rigidbody>();
                                   rb->mass = RunFloat("run.moverMass", 1.0f, 0.001f, 1e6f);
                                   rb->drag = RunFloat("run.moverDrag", 10.0f, 0.0f, 1000.0f);
                                   // The camera follows it: drawn where it is at the frame's
                                   // moment, not where the last 50 Hz step left it.
                                   rb->interpolation = RigidbodyInterpolation::Extrapolate;
                                   body->AddComponent<MoverCollider>();
                                   // Must share the object with MoverCollider, which finds it
                                   // through GetComponent.
                                   body->AddComponent<HitFeedback>();
                                   GameObject* jumper = scene.CreateGameObject("Jumper", body);
                                   // ObstacleKnock tests for this tag; without it a bump would not
                                   // send the obstacle flying.
                                   jumper->tag = "Character";
                                   auto* capsule = jumper->AddComponent<CapsuleCollider>(0.4f, 1.8f);
                                   // Half the capsule's height of 1.8, so it spans from 0 to 1.8
                                   // above the jumper's origin and stands on it.
                                   capsule->center = {0, 0.9f, 0};
                                   GameObject* ctrlGo = scene.CreateGameObject("CharacterController", jumper);
                                   // Local places for npcTarget1 to npcTarget3, each nearer to the
                                   // runner than the one before: 1.6, 0.9, then 0.45 to the side
                                   // and slightly ahead.
                                   const Vec3 npcPlaces[] = {{1.6f, 0, 0}, {0.9f, 0, 0}, {0.45f, 0, 0.2f}};
                                   for (int i = 0; i < 3; ++i)
                                       scene.CreateGameObject("npcTarget" + std::to_string(i + 1), ctrlGo)
                                           ->transform()
                                           .SetLocalPosition(npcPlaces[i]);
                                   AddRunnerPlaceholderLook(*ctrlGo);
                                   auto* ctrl = ctrlGo->AddComponent<CharacterController>();
                                   // Both pointers lead to transforms of objects above the
                                   // controller in the rig.
                                   ctrl->mover = &body->transform();
                                   ctrl->jumper = &jumper->transform();
                                   // Losing hearts is felt as well as seen.
                                   ctrl->hurtFeedbacks = [ctrlGo] { PlayFeedbacks(ctrlGo, "hurtFeedbacks"); };
                                   // Left and right feet a little apart in pitch, so steps do not drone.
                                   ctrl->footstep = [left = false]() mutable {
                                       // The flag lives inside the lambda and flips on each call:
                                       // the first step plays at 0.94, the second at 1.06.
                                       left = !left;
                                       PlaySound("footstep", left ? 0.94f : 1.06f, 0.5f);
                                   };
                               }});
}

}  // namespace

void BuildRunObjects(Scene& scene) {
    BuildGenerator(scene);
    BuildCameras(scene);
    // Before the rig, so each physics step copies the drag state before the runner reads it.
    scene.CreateGameObject("TouchSurface")->AddComponent<TouchController>();
    BuildRig(scene);
    // The phase cameras watch the runner until something else is put in front of them.
    if (CameraManager* cams = CameraManager::Instance)
        if (CharacterController* ctrl = CharacterController::Instance)
            for (VirtualCamera* cam :
                 {cams->camRunning, cams->camShop, cams->camPet, cams->camAnims, cams->camBallon})
                if (cam && !cam->follow) {
                    // Only cameras without a target get here, so one that was already given
                    // something to follow keeps it. camMain is not in the list.
                    cam->follow = ctrl->gameObject();
                    // The third-person camera, camRunning, gets no lookAt; it is set up with a
                    // lookAhead distance instead.
                    if (cam->body != CameraBody::ThirdPerson) cam->lookAt = ctrl->gameObject();
                }
}

}  // namespace lumo
