/*
 * Takes the player's character through a level, from the start pose to the finish. Awake finds the
 * path follower and mover body above this object, subscribes to game events and prepares the
 * level. During play, FixedUpdate turns canMove, running, autoWalk and dragValue into side force,
 * path advance, model yaw and footsteps. The runner carries forward motion, the mover sideways
 * motion and the jumper height. Finish events create endGroup, CheckMultiplier lowers the jumper
 * to the block below it, and LevelStartSetup clears the group for the next level.
 */
#include "game/run/character_controller.h"

#include <algorithm>
#include <cmath>

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/core/tuning.h"
#include "game/finishes/end_group_controller.h"
#include "game/finishes/finish_math.h"
#include "game/finishes/gun_finish.h"
#include "game/presentation/character_animations.h"
#include "game/presentation/particles_manager.h"
#include "game/presentation/rig_controller.h"
#include "game/run/camera_manager.h"
#include "game/run/mover_collider.h"
#include "game/run/run_looks.h"
#include "game/run/run_tuning.h"
#include "game/settings/settings_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/app/console_registry.h"
#include "platform/core/log.h"
#include "platform/core/number_parse.h"
#include "platform/core/statics.h"
#include "platform/core/time.h"
#include "platform/path/level_generator.h"
#include "platform/path/path_follower.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace lumo {

CharacterController* CharacterController::Instance = nullptr;

LUMO_STATIC_RESET(CharacterController) {
    CharacterController::Instance = nullptr;
}

namespace {

// Steering stays live in both balloon states; walking and model yaw in FixedUpdate are limited to
// LevelPlaying.
bool Playing(GameState s) {
    return s == GameState::LevelPlaying || s == GameState::BallonInflating || s == GameState::BallonMoving;
}

// Normalised linear interpolation, the short way round.
Quat Nlerp(const Quat& a, Quat b, float t) {
    // q and -q are the same rotation. Without the flip, blending two nearly opposite quaternions
    // could sum to almost zero and leave nothing to normalise.
    if (glm::dot(a, b) < 0) b = -b;
    Quat q = a * (1.0f - t) + b * t;
    return glm::normalize(q);
}

// The player's steering-speed setting.
float SteeringSetting() {
    return SettingsManager::moveSpeed;
}

}  // namespace

// Looked up again on each call, so a model swap leaves no stale pointer behind. Null when there is
// no model or it carries no animations, so callers have to check.
CharacterAnimations* CharacterController::charAnimations() const {
    GameObject* m = characterModel.Get();
    if (!m) return nullptr;
    if (auto* a = m->GetComponent<CharacterAnimations>()) return a;
    return m->GetComponentInChildren<CharacterAnimations>(true);
}

void CharacterController::Awake() {
    Instance = this;
    // The tuning has to be read before LevelStartSetup further down, because that calls
    // RunningEnd, which copies moveSpeed to the runner.
    ClampX = RunFloat("run.ClampX", ClampX, 0.2f, 50.0f);
    moveSpeed = RunInt("run.moveSpeed", moveSpeed, 1, 200);
    moveSensitivity = RunInt("run.moveSensitivity", moveSensitivity, 0, 1000);
    walkFootTime = RunFloat("run.walkFootTime", walkFootTime, 0.01f, 10.0f);
    runFootTime = RunFloat("run.runFootTime", runFootTime, 0.01f, 10.0f);
    AddListeners();
    LevelGenerator::LevelReady.Add(this, [this] { OnLevelReady(); });
    runner = gameObject()->GetComponentInParent<PathFollower>();
    // The search starts at the parent, so a body on this object itself is not taken for the mover.
    if (GameObject* p = gameObject()->parent()) moverRigidbody = p->GetComponentInParent<Rigidbody>();
    // A mover or jumper assigned beforehand is kept; these are fallbacks taken from the hierarchy.
    if (!mover && moverRigidbody) mover = &moverRigidbody->transform();
    if (!jumper) jumper = transform().parent();
    if (!runner) LogWarn("CharacterController: no path follower above it; the runner will not advance");
    if (!moverRigidbody) LogWarn("CharacterController: no mover body above it; steering is off");
    LevelStartSetup();
    RegisterConsole();
}

void CharacterController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CharacterController::AddListeners() {
    GameManager::LevelStarted.Add(this, [this] { OnLevelStart(); });
    // LevelEnding is the event that stops the runner and places it for the balloon.
    GameManager::LevelEnding.Add(this, [this] { OnBallonInflate(); });
    GameManager::GunLoad.Add(this, [this] { OnGunLoad(); });
    GameManager::BallonStartMoving.Add(this, [this] { OnBallonStartMoving(); });
    GameManager::CheckMultiplier.Add(this, [this] { CheckMultiplier(); });
    GameManager::BallonPop.Add(this, [this] { OnBallonPop(); });
    GameManager::LevelLoadNext.Add(this, [this] { LevelStartSetup(); });
    GameManager::LevelRestart.Add(this, [this] { LevelStartSetup(); });
    GameManager::HeartsChanged.Add(this, [this](float v) { OnLovePointsChange(v); });
    // LevelRestart has two handlers: LevelStartSetup clears the end group and the running state,
    // and this one puts the runner back on the first segment.
    GameManager::LevelRestart.Add(this, [this] { OnLevelRestart(); });
    GameManager::LevelGameOver.Add(this, [this] { OnLevelGameOver(); });
    GameManager::CreateCurrentChar.Add(this, [this] { CreateCurrentCharModel(); });
    GameManager::UIOpenDecorShop.Add(this, [this] { DeleteCurrentChar(); });
    GameManager::UIOpenDecorShop.Add(this, [this] { CreateHeartsSample(); });
    GameManager::StartUIOpened.Add(this, [this] { DeleteHeartSample(); });
}

float CharacterController::JumperHeight() const {
    return jumper ? jumper->localPosition().y : 0.0f;
}

void CharacterController::Update() {
    dragValue = Clamp(dragValue, -0.2f, 0.2f);
    if (moverRigidbody) {
        Transform& t = moverRigidbody->transform();
        Vec3 p = t.localPosition();
        // Physics steps can carry the mover past the edge, and this brings it back. Local z is
        // held at 0 so that forward motion comes from the path follower alone.
        t.SetLocalPosition({Clamp(p.x, -ClampX, ClampX), p.y, 0.0f});
    }
}

void CharacterController::FixedUpdate() {
    float dt = Time::fixedDeltaTime;
    GameState s = GameManager::gameState;
    if (Playing(s)) {
        float x = moverRigidbody ? moverRigidbody->transform().localPosition().x : 0.0f;
        // The edge band is 0.1 wide. With ClampX at 5, an x of 4.95 is at the edge and 4.8 is not;
        // at the edge the model turns to face straight ahead.
        bool atEdge = x >= ClampX - 0.1f || x <= 0.1f - ClampX;
        if (canMoveToSide && canMove && moverRigidbody) {
            // Drag reports now arrive before the frame's steps, ahead of the frame's clamp: the
            // steps clamp for themselves so a fast swipe never steers harder than the limit.
            float drag = Clamp(dragValue, -0.2f, 0.2f);
            Vec3 right = moverRigidbody->transform().right();
            // The + 1 keeps steering alive at a setting of 0. A drag of 0.2 with sensitivity 100
            // and setting 0 adds 20 along the mover's right.
            moverRigidbody->AddForce(right * drag * float(moveSensitivity) * (SteeringSetting() + 1.0f),
                                     ForceMode::VelocityChange);
        }
        // charMoving keeps its value between steps. running and autoWalk can only raise it, and
        // canMove is tested last so that a stopped character stays stopped whatever the other two
        // say.
        if (running) charMoving = true;
        if (autoWalk) charMoving = true;
        if (!canMove) charMoving = false;
        if (s == GameState::LevelPlaying) {
            if (runner) runner->advancing = charMoving;
            if (CharacterAnimations* a = charAnimations()) a->Walk(charMoving);
            if (canMove) {
                if (GameObject* m = characterModel.Get()) {
                    // The clamp limits the yaw to 50 degrees either way; a drag of 0.02 turns the
                    // model 20 degrees.
                    float yaw = atEdge ? 0.0f : Clamp(dragValue, -0.05f, 0.05f) * 1000.0f;
                    Transform& mt = m->transform();
                    // Covers a share of the remaining turn each step: a fifth of it at a step of
                    // 0.02 s.
                    mt.SetLocalRotation(Nlerp(mt.localRotation(), QuatFromEuler({0, yaw, 0}), 10.0f * dt));
                }
            }
        } else if (runner) {
            // charMoving has no say in the balloon states: inflating holds the runner still and
            // moving carries it on.
            runner->advancing = s == GameState::BallonMoving;
        }
    }
    // Reads the state again instead of using s, so a change made by a call above takes effect in
    // this same step.
    if (GameManager::gameState == GameState::LevelFinished && runner) runner->advancing = false;
    if (s == GameState::LevelPlaying && charMoving) {
        CharacterAnimations* a = charAnimations();
        if (a && a->grounded()) {
            // The counter keeps its value in the air or at a stop, so the next footstep comes
            // after the rest of the interval, not a whole new one.
            footstepsCounter += dt;
            if (footstepsCounter >= (running ? runFootTime : walkFootTime)) {
                footstepsCounter = 0;
                if (footstep) footstep();
            }
        }
    }
    // The pair may not be above a block when the pop event fires, so the check repeats each step
    // until one is found.
    if (GameManager::gameState == GameState::BallonPop) CheckMultiplier();
}

void CharacterController::MoveToSide(bool right) {
    canMoveToSide = false;
    // Cancelling the pending unlock gives a second push its full 0.5 s. Otherwise the first push's
    // timer would hand steering back early.
    CancelInvoke("CanMoveToSide");
    Invoke("CanMoveToSide", 0.5f, [this] { canMoveToSide = true; });
    if (moverRigidbody)
        moverRigidbody->AddForce(moverRigidbody->transform().right() * (right ? 50.0f : -50.0f),
                                 ForceMode::VelocityChange);
}

void CharacterController::TweenJumperHeight(float height, float duration, Ease ease,
                                            std::function<void()> done) {
    // Without a jumper nothing moves and done is not called.
    if (!jumper) return;
    // One height move at a time: a new one replaces the last, so two tweens do not fight over the
    // same height.
    jumperTween_.Kill();
    if (duration <= 0) {
        // No time to animate: the move and what follows it happen now.
        Vec3 p = jumper->position();
        jumper->SetPosition({p.x, height, p.z});
        if (done) done();
        return;
    }
    Tween t = Tween::MoveY(*jumper, height, duration).SetEase(ease);
    if (done) t.OnComplete(std::move(done));
    jumperTween_ = t;
}

void CharacterController::Jump(int power) {
    jumpPower = power;
    if (!jumper) return;
    Tween::Kill(*jumper);
    // The division is in whole numbers: a power of 25 gives 2, so the rise takes 0.8 s and Fall,
    // using the stored jumpPower, takes 1.2 s.
    TweenJumperHeight(float(power), float(power / 10) * 0.4f, Ease::OutQuad, [this] { Fall(); });
}

void CharacterController::Fall() {
    TweenJumperHeight(0.0f, float(jumpPower / 10) * 0.6f, Ease::InQuad, nullptr);
}

void CharacterController::Speedup() {
    if (!runner) return;
    // The earlier slow-down has to stop before the boost, or it would overwrite it. With moveSpeed
    // 20 the speed jumps from 20 to 50 and returns to 20 over 5 s; a second call during that time
    // adds 30 to whatever speed is left.
    speedTween_.Kill();
    runner->speed += 30.0f;
    PathFollower* r = runner;
    speedTween_ = Tween::Float(
        this, [r] { return r->speed; }, [r](float v) { r->speed = v; }, float(moveSpeed), 5.0f);
}

void CharacterController::RunningStart() {
    // A fan's slow-down must not drag a running stretch back to walking speed.
    speedTween_.Kill();
    if (runner) runner->speed = 40.0f;
    running = true;
    if (CameraManager::Instance) CameraManager::Instance->RunCam(true);
}

void CharacterController::RunningEnd() {
    // A leftover Speedup tween would go on writing the speed after this reset. LevelStartSetup
    // relies on this method to start a level at moveSpeed even if the last one ended in a running
    // stretch.
    speedTween_.Kill();
    if (runner) runner->speed = float(moveSpeed);
    running = false;
    if (CameraManager::Instance) CameraManager::Instance->RunCam(false);
}

void CharacterController::HurtPlayer() {
    if (hurtFeedbacks) hurtFeedbacks();
}

void CharacterController::ShowPlaceholder(bool on) {
    // Every part of the stand-in (body, head, hair, legs, eyes), or its head shows through the model.
    for (GameObject* c : gameObject()->children())
        if (c->name.rfind("Runner", 0) == 0) c->SetActive(on);
}

// charId is a position in the roster. CreateCurrentCharModel passes the current character's id for
// it, so ids and positions have to agree.
void CharacterController::ChangeCharacter(int charId, int skinId) {
    const std::vector<Character>* roster = CharactersManager::Characters;
    if (!roster || charId < 0 || charId >= (int)roster->size()) {
        LogWarn("ChangeCharacter(%d): no such roster entry", charId);
        return;
    }
    ShowCharacter((*roster)[charId], skinId);
}

void CharacterController::ShowCharacter(const Character& entry, int skinId) {
    const Template* tmpl = entry.getModel(skinId);
    if (!tmpl) return;
    // The template name identifies the look: asking for the one already worn changes nothing, so
    // there is no new wave or poof and the end group stays.
    if (GameObject* m = characterModel.Get())
        if (m->name == tmpl->name) return;
    if (GameObject* g = endGroup.Get()) scene().Destroy(g);
    endGroup.Reset();
    if (GameObject* m = characterModel.Get()) scene().Destroy(m);
    GameObject* model = scene().Instantiate(*tmpl, gameObject());
    // The name is copied from the template because the check above compares against it on the next
    // call.
    model->name = tmpl->name;
    characterModel = model;
    ShowPlaceholder(false);
    // Facing back along the path, towards the camera, until the run starts.
    Quat first(1, 0, 0, 0);
    // Until a level has segments, the identity rotation stands in for the path's direction.
    if (LevelGenerator* gen = LevelGenerator::Instance)
        if (!gen->segments.empty()) first = gen->segments[0].rotation;
    model->transform().SetRotation(first * QuatFromEuler({0, 180, 0}));
    rigController = model->GetComponent<RigController>();
    if (!rigController) rigController = model->GetComponentInChildren<RigController>(true);
    if (CharacterAnimations* a = charAnimations()) {
        a->charId = entry.id;
        a->isPlayer = true;
        a->isActive = true;
        a->Wave();
    }
    if (ParticlesManager* p = ParticlesManager::Instance)
        p->SpawnPoof(transform().position() + Vec3(0, 2, 0));
}

void CharacterController::CreateCurrentCharModel() {
    ChangeCharacter(CharactersManager::currentCharacter.id, -1);
}

void CharacterController::DeleteCurrentChar() {
    if (GameObject* m = characterModel.Get()) scene().Destroy(m);
    // Resetting the refs makes the model read as gone at once, whatever the timing of Destroy.
    characterModel.Reset();
    rigController.Reset();
    ShowPlaceholder(true);
}

void CharacterController::CreateEndGroup() {
    // Creates the group only if none exists, but the runner stops and the event fires on each
    // call. Callers note whether endGroup was empty beforehand to know if the group is new and
    // needs setting up.
    if (!endGroup && endGroupTemplate && moverRigidbody) {
        GameObject* g = scene().Instantiate(*endGroupTemplate, moverRigidbody->gameObject());
        g->transform().SetLocalPosition(Vec3(0));
        g->transform().SetLocalRotation(QuatFromEuler({0, 180, 0}));
        endGroup = g;
    }
    if (runner) runner->advancing = false;
    GameManager::CreateEndGroup.Invoke();
}

void CharacterController::CheckMultiplier() {
    GameObject* g = endGroup.Get();
    // One block counts per level: foundMultiplier stays set until OnLevelStart clears it, which
    // makes the repeated calls from FixedUpdate harmless.
    if (!g || foundMultiplier) return;
    RaycastHit hit;
    Transform& t = g->transform();
    // Trigger volumes (the auto-walk zone, the finish line) are no floor, and the ray starts
    // among the rig's own colliders when the pair falls from the balloon: it looks past both.
    PhysicsWorld& world = scene().System<PhysicsWorld>();
    Vec3 from = t.position(), down = -t.up();
    GameObject* rig = moverRigidbody ? moverRigidbody->gameObject() : nullptr;
    bool found = false;
    // After a hit on the rig itself the ray starts again 0.01 beyond that point; from the same
    // point it could report the same surface. Eight tries keep the loop bounded.
    for (int tries = 0; tries < 8; ++tries) {
        if (!world.Raycast(from, down, -1.0f, hit, false)) return;
        bool own = false;
        // Climbs from the hit object through its parents; reaching the rig means the collider is
        // its own. Without a mover body nothing counts as own.
        for (GameObject* o = hit.gameObject; o && rig && !own; o = o->parent()) own = o == rig;
        if (!own) {
            found = true;
            break;
        }
        from = hit.point + glm::normalize(down) * 0.01f;
    }
    // Landing on some other floor is not final: foundMultiplier stays false and the next step
    // tries again.
    if (!found || !hit.gameObject || hit.gameObject->tag != "Multiplier") return;
    foundMultiplier = true;
    multiplierHit = hit.gameObject;
    // LevelFinished fires when this one-second drop ends, by which time the multiplier parsed
    // below is already in place.
    TweenJumperHeight(hit.point.y, 1.0f, Ease::InQuart, [this] { FinishLevel(); });
    int m = 0;
    if (FinishMath::ParseBlockMultiplier(hit.name, m))
        GameManager::CurrentHeartsMultiplier = m;
    else
        LogWarn("multiplier block '%s' does not name a multiplier; it stays x%d", hit.name.c_str(),
                GameManager::CurrentHeartsMultiplier);
}

void CharacterController::FinishLevel() {
    GameManager::LevelFinished.Invoke();
}

void CharacterController::OnLevelStart() {
    if (CharacterAnimations* a = charAnimations()) {
        a->Rotate(0);
        a->AnimOn(CharAnim::Idle);
    }
    foundMultiplier = false;
    multiplierHit.Reset();
    if (UIManager::Instance)
        UIManager::Instance->CreateCharName(characterModel.Get(),
                                            CharactersManager::currentCharacter.characterName);
}

void CharacterController::OnBallonInflate() {
    if (!runner) return;
    runner->advancing = false;
    runner->PlaceAtFraction(0.55f);
}

void CharacterController::OnGunLoad() {
    if (runner) {
        runner->advancing = false;
        runner->PlaceAtFraction(0.55f);
    }
    LogInfo("Creating gun end group");
    // A second load finds the pair already in the gun.
    bool fresh = !endGroup;
    CreateEndGroup();
    GameObject* g = endGroup.Get();
    if (!fresh || !g) return;
    // CreateEndGroup has put the new pair under the mover. It moves to the gun's loading spot if
    // there is one and otherwise stays where it is.
    if (GunFinish* gun = GunFinish::Instance)
        if (gun->loadPos) {
            g->SetParent(gun->loadPos->gameObject(), false);
            g->transform().SetLocalPosition(Vec3(0));
            g->transform().SetLocalRotation(QuatFromEuler({0, 180, 0}));
        }
    if (auto* group = g->GetComponent<EndGroupController>()) {
        group->SetupCurrentChars();
        group->Huglong();
    }
}

void CharacterController::OnBallonStartMoving() {
    if (runner) runner->advancing = true;
}

void CharacterController::OnBallonPop() {
    // Has to be read before CreateEndGroup fills the ref. A pair left from an earlier finish
    // event, such as the gun's, is not set up again or given a new pose.
    bool fresh = !endGroup;
    CreateEndGroup();
    if (GameObject* g = endGroup.Get())
        if (auto* group = g->GetComponent<EndGroupController>(); group && fresh) {
            group->SetupCurrentChars();
            group->Fall();
        }
}

void CharacterController::OnLevelGameOver() {
    bool fresh = !endGroup;
    CreateEndGroup();
    if (GameObject* g = endGroup.Get())
        if (auto* group = g->GetComponent<EndGroupController>(); group && fresh) {
            // The characters are set up before the pose is asked for, as in the gun and balloon
            // finishes.
            group->SetupCurrentChars();
            group->GameOver();
        }
    if (CameraManager* cams = CameraManager::Instance) {
        cams->spinAround = true;
        // The game-over close-up was aimed before the pair existed; it looks at them now.
        cams->ShopCam(true, 65);
    }
}

void CharacterController::LevelStartSetup() {
    if (GameObject* g = endGroup.Get()) scene().Destroy(g);
    endGroup.Reset();
    if (jumper) jumper->SetLocalPosition(Vec3(0));
    RunningEnd();
    // A zero offset also returns the shop camera to its starting offset, while the main camera
    // follows and looks at this object.
    if (CameraManager::Instance) CameraManager::Instance->FocusOn(&transform(), Vec3(0));
}

void CharacterController::OnLovePointsChange(float v) {
    // The event carries gains as well; only a negative value counts as a hurt.
    if (v < 0) HurtPlayer();
}

void CharacterController::OnLevelReady() {
    TeleportToFirstSegment(true);
    // A level that ended inside the auto-walk stretch can leave the flag set, because the trigger
    // clears it only on exit.
    autoWalk = false;
}

void CharacterController::OnLevelRestart() {
    TeleportToFirstSegment(true);
}

void CharacterController::TeleportToFirstSegment(bool instant) {
    if (runner) runner->TeleportToFirstSegment(instant);
    if (mover) mover->SetLocalPosition(Vec3(0));
    if (jumper) jumper->SetLocalPosition(Vec3(0));
    // Without this, speed left from the last steering push would carry the mover off centre after
    // the teleport.
    if (moverRigidbody) moverRigidbody->velocity = Vec3(0);
}

void CharacterController::CreateHeartsSample() {
    // At most one sample exists at a time: the decor shop opening creates it and the start UI
    // opening removes it.
    if (currentHeartSample || !heartsSample) return;
    currentHeartSample = scene().Instantiate(*heartsSample, gameObject());
}

void CharacterController::DeleteHeartSample() {
    if (GameObject* h = currentHeartSample.Get()) scene().Destroy(h);
    currentHeartSample.Reset();
}

void CharacterController::RegisterConsole() {
    scene().System<ConsoleRegistry>().AddKey(
        "runner",
        [this] {
            // Each query builds a new snapshot, with 0, false, -1 or an empty string in place of
            // whatever is absent.
            nlohmann::json j;
            j["segment"] = runner ? runner->currentSegment : 0;
            // Which kind of segment the runner is on, and where the level ends, so a script can
            // tell when the finish has been reached.
            LevelGenerator* gen = LevelGenerator::Instance;
            int seg = runner ? runner->currentSegment : 0;
            // An index beyond the last segment gives an empty kind instead of reading past the
            // vector.
            j["segmentKind"] = gen && seg < (int)gen->segments.size() ? gen->segments[seg].kind : "";
            // -1 stands for both no generator and a level without segments.
            j["lastSegment"] = gen ? int(gen->segments.size()) - 1 : -1;
            j["fraction"] = runner ? runner->fraction() : 0.0f;
            j["x"] = moverRigidbody ? moverRigidbody->transform().localPosition().x : 0.0f;
            j["charMoving"] = charMoving;
            j["running"] = running;
            j["autoWalk"] = autoWalk;
            j["canMove"] = canMove;
            j["canMoveToSide"] = canMoveToSide;
            j["jumper"] = JumperHeight();
            j["speed"] = runner ? runner->speed : 0.0f;
            j["advancing"] = runner ? runner->advancing : false;
            j["dragValue"] = dragValue;
            MoverCollider* bump = moverRigidbody ? moverRigidbody->GetComponent<MoverCollider>() : nullptr;
            j["hurtCooldown"] = bump ? std::max(0.0f, bump->cooldown) : 0.0f;
            j["distance"] = runner ? runner->levelDistance() : 0.0f;
            // The character model the runner wears ("" while it shows the plain body).
            GameObject* model = characterModel.Get();
            j["model"] = model ? model->name : "";
            return j;
        },
        this);
}

}  // namespace lumo
