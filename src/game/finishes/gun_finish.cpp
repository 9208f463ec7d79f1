/*
 * Runs the gun ending from the GunLoad event to the level's finish. OnGunLoad grows the heart and
 * streams icons, FireGun picks the landing block and sets the flight values, FixedUpdate moves
 * loadPos along the arc, and EndLevel raises the closing events. The flags loadingGun, flying and
 * landed mark these stages and keep a repeated call from restarting one. Hearts and game state are
 * read from GameManager's shared statics.
 */
#include "game/finishes/gun_finish.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_manager.h"
#include "game/finishes/end_group_controller.h"
#include "game/finishes/finish_feedback.h"
#include "game/finishes/finish_math.h"
#include "game/finishes/hearts_stream.h"
#include "game/finishes/score_multipliers.h"
#include "game/presentation/particles_manager.h"
#include "game/run/camera_manager.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/core/time.h"
#include "platform/path/path_segment.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"

namespace lumo {

GunFinish* GunFinish::Instance = nullptr;

LUMO_STATIC_RESET(GunFinish) {
    GunFinish::Instance = nullptr;
}

namespace {
// The direction turns by angle and the length changes evenly, so the pair travels on an arc.
Vec3 SlerpVector(const Vec3& a, const Vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float la = glm::length(a), lb = glm::length(b);
    // A vector of almost no length has no direction to turn, so the points are blended in a
    // straight line.
    if (la < 1e-6f || lb < 1e-6f) return glm::mix(a, b, t);
    Vec3 da = a / la, db = b / lb;
    float cosA = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    float angle = std::acos(cosA);
    Vec3 dir;
    // For nearly parallel vectors sin(angle) is close to zero and the division below would blow
    // up.
    if (angle < 1e-4f) {
        dir = glm::normalize(glm::mix(da, db, t));
    } else {
        float s = std::sin(angle);
        dir = da * (std::sin((1 - t) * angle) / s) + db * (std::sin(t * angle) / s);
    }
    return dir * (la + (lb - la) * t);
}
}  // namespace

void GunFinish::Awake() {
    Instance = this;
}

void GunFinish::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GunFinish::OnEnable() {
    // Enabling the component again must not add a second GunLoad handler.
    if (listening_) return;
    listening_ = true;
    GameManager::GunLoad.Add(this, [this] { OnGunLoad(); });
    GameManager::finishType = FinishType::Gun;
    FindBlocks();
}

void GunFinish::FindBlocks() {
    // A list filled in the settings, or by an earlier call, is kept; otherwise the first row found
    // under the parent supplies it.
    if (!multipliers.empty()) return;
    // The blocks are laid beside the gun on the same segment.
    GameObject* holder = gameObject()->parent();
    if (!holder) return;
    std::vector<ScoreMultipliers*> rows;
    holder->GetComponentsInChildren<ScoreMultipliers>(rows, true);
    if (!rows.empty()) multipliers = rows.front()->multipliers;
}

void GunFinish::OnGunLoad() {
    // The finish line fires once, but a second load (a raise from elsewhere) must not start the
    // heart or the shot again.
    if (loadingGun || flying) return;
    GameManager::gameState = GameState::LevelEnding;
    loadingGun = true;
    // With 75 hearts and a multiplier of 1.5 the size is 75 / 15 = 5.
    float size = FinishMath::HeartSize(GameManager::CurrentHearts, GameManager::heartsMultiplier);
    if (heart) {
        Tween::Scale(heart->transform(), size, loadTime).OnComplete([this] { FireGun(); });
    } else {
        LogWarn("gun finish: no heart to grow; firing after %g s", double(loadTime));
        // A timer of the same length stands in for the tween's completion, so the shot still goes
        // off.
        Invoke("FireGun", loadTime, [this] { FireGun(); });
    }
    if (cannonArm) Tween::LocalRotate(cannonArm->transform(), {-30, 0, 0}, loadTime).SetEase(Ease::OutQuad);
    if (CameraManager::Instance && loadPos) CameraManager::Instance->FocusOn(loadPos, {0, 16, -30});
    heartsSent = 0;
    // One icon at once and then one every 0.1 s, about 30 over the default three seconds. The
    // callback also stops itself if it finds loading already over.
    InvokeRepeating("HeartsStream", 0.0f, 0.1f, [this] {
        if (!loadingGun) {
            CancelInvoke("HeartsStream");
            return;
        }
        SendHeart();
    });
}

void GunFinish::SendHeart() {
    ++heartsSent;
    Vec3 at = heart ? heart->transform().position() : transform().position();
    SendHeartIcon(scene(), at);
}

void GunFinish::FireGun() {
    if (flying) return;
    loadingGun = false;
    CancelInvoke("HeartsStream");
    // 75 hearts with a multiplier of 1.5 give index 5, which is the sixth block, numbered 6. The
    // index is never below 1, so the first block is hit only when the row has no other.
    chosenBlock = FinishMath::GunBlockIndex(GameManager::CurrentHearts, GameManager::heartsMultiplier);
    LogInfo("chosen block %d multiplier", chosenBlock);
    // Looks again in case the row was not there when the gun was enabled; a filled list is left
    // alone.
    FindBlocks();
    if (!loadPos) {
        LogWarn("gun finish: no load point; the level ends where it is");
        flying = true;
        EndLevel();
        return;
    }
    startPos = loadPos->position();
    // A row shorter than the hearts reach: the last block, never past the end of the list.
    GameObject* target = nullptr;
    // Empty references at the end of the row are not counted. With five usable blocks and index 7
    // chosen, the shot lands on index 4. An empty reference in the middle leaves target null and
    // uses the landing point ahead of the gun.
    int usable = int(multipliers.size());
    while (usable > 0 && !multipliers[size_t(usable) - 1]) --usable;
    if (chosenBlock < usable) {
        target = multipliers[size_t(chosenBlock)].Get();
    } else if (usable > 0) {
        LogWarn("gun finish: block %d chosen but the row has %d; landing on the last", chosenBlock, usable);
        target = multipliers[size_t(usable) - 1].Get();
    } else {
        LogWarn("gun finish: no multiplier blocks; landing ahead of the gun");
    }
    Quat landing = transform().rotation();
    landingBlock = target;
    if (target) {
        endPos = target->transform().position() + Vec3(0, 3, 0);
        landing = target->transform().rotation();
    } else {
        endPos = transform().position() + transform().rotation() * (kForward * 12.0f) + Vec3(0, 3, 0);
    }
    // Index 5 gives 5 / 3 = 1 in whole division, raised to the minimum of 2 seconds.
    journeyTime = FinishMath::GunJourneyTime(chosenBlock);
    if (cannonMuzzleFlash)
        if (auto* e = cannonMuzzleFlash->GetComponent<ParticleEmitter>()) e->Play();
    flying = true;
    startTime = Time::time;
    // Level with the row it lands on, by the shortest turn.
    Tween::Rotate(*loadPos, EulerFromQuat(landing), journeyTime);
    // A full relative turn ends where it began, so it has to be tweened as Euler angles; a
    // shortest turn would not move at all.
    if (EndGroupController* g = EndGroupController::Instance)
        Tween::LocalRotate(g->transform(), {0, 360, 0}, journeyTime, RotateMode::Euler).SetRelative();
    if (ParticlesManager* pm = ParticlesManager::Instance) {
        pm->SpawnPoof(loadPos->position());
        pm->CannonSound();
    }
}

void GunFinish::FixedUpdate() {
    if (!flying || !loadPos) return;
    if (!landed) {
        // Lowering the centre by one unit keeps the two vectors of a level shot from being exact
        // opposites, which would leave the turn without a plane, and makes the arc go over the
        // top. For points 20 units apart they are (-10, 1) and (10, 1), so halfway the pair is
        // about 9 units up.
        Vec3 centre = (startPos + endPos) * 0.5f - Vec3(0, 1, 0);
        float t = journeyTime > 0 ? (Time::time - startTime) / journeyTime : 1.0f;
        loadPos->SetPosition(centre + SlerpVector(startPos - centre, endPos - centre, t));
        // The step that reaches 1 has already placed loadPos at endPos, because the slerp clamps
        // t, and goes straight on to EndLevel.
        if (t < 1.0f) return;
    }
    EndLevel();
}

void GunFinish::EndLevel() {
    // flying stays true after landing, so FixedUpdate keeps calling this; once the state is
    // LevelFinished those calls stop here.
    if (GameManager::gameState == GameState::LevelFinished) return;
    // CheckMultiplier is raised ahead of LevelFinished; keep that order.
    GameManager::CheckMultiplier.Invoke();
    GameManager::LevelFinished.Invoke();
    if (landed) return;
    landed = true;
    // The shot ends three units above the block; the pair drops the rest of the way onto it.
    if (EndGroupController* g = EndGroupController::Instance) {
        // 3 - 0.3 leaves 2.7 units to fall.
        float drop = 3.0f - ScoreMultipliers::kBlockTop;
        Tween::LocalMoveY(g->transform(), g->transform().localPosition().y - drop, 0.35f)
            .SetEase(Ease::InQuad);
    }
    if (GameObject* block = landingBlock.Get()) FinishFeedback::Play(block, "multiplierFeedbacks");
}

}  // namespace lumo
