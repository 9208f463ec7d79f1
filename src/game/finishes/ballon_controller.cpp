/*
 * Runs the balloon finish as a chain of stages. Activation of its path segment makes this the
 * current balloon and subscribes it to the inflate event; inflating moves the rig onto the runner
 * and grows the balloon, the ride shrinks it, and the end of the shrinking pops it. Tween
 * completions or timers lead from one stage to the next, and the inflating, moving and popped
 * flags keep a stage from running twice.
 */
#include "game/finishes/ballon_controller.h"

#include "game/core/game_manager.h"
#include "game/finishes/end_group_controller.h"
#include "game/finishes/finish_feedback.h"
#include "game/finishes/finish_math.h"
#include "game/finishes/hearts_stream.h"
#include "game/finishes/score_multipliers.h"
#include "game/presentation/particles_manager.h"
#include "game/run/camera_manager.h"
#include "game/run/character_controller.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/path/path_follower.h"
#include "platform/path/path_segment.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"

namespace lumo {

BallonController* BallonController::Instance = nullptr;

LUMO_STATIC_RESET(BallonController) {
    BallonController::Instance = nullptr;
}

void BallonController::OnEnable() {
    // Enabling the object again must not add a second activation listener.
    if (registered_) return;
    registered_ = true;
    if (PathSegment* seg = PathSegment::Of(*gameObject()))
        seg->AddActivationListener(this, [this](int v) { SetThis(v); });
    else
        SetThis(0);  // not laid on a path (a test stage): it is the balloon at once
}

void BallonController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    // The rig rides on the runner after the finish line; it goes with its level.
    if (GameObject* r = Rig())
        if (r->parent() != gameObject()) scene().Destroy(r);
}

// ballonPositioner is a bare pointer that dies with the rig, so ask here before using it. A rig
// already marked destroyed counts as gone.
GameObject* BallonController::Rig() const {
    GameObject* r = rig.Get();
    return r && !r->IsDestroyed() ? r : nullptr;
}

void BallonController::SetThis(int) {
    Instance = this;
    // The segment may activate more than once; a second subscription would be pointless, but
    // Instance and finishType are set anew each time.
    if (!listening_) {
        listening_ = true;
        GameManager::BallonInflate.Add(this, [this] { BallonInflate(); });
    }
    GameManager::finishType = FinishType::Ballon;
}

void BallonController::BallonInflate() {
    if (inflating || moving || popped) return;
    inflating = true;
    CharacterController* cc = CharacterController::Instance;
    if (!Rig()) ballonPositioner = nullptr;
    if (ballonPositioner && cc && cc->mover) {
        // Zero offset and identity rotation seat the rig exactly on the runner. With the defaults
        // it then rises to 3.0 * 0.4 = 1.2 over 3 seconds, and BallonStartMoving takes it the rest
        // of the way.
        ballonPositioner->gameObject()->SetParent(cc->mover->gameObject(), false);
        ballonPositioner->SetLocalPosition(Vec3(0));
        ballonPositioner->SetLocalRotation(Quat(1, 0, 0, 0));
        // The pair lifts off the ground as the balloon fills.
        Tween::LocalMoveY(*ballonPositioner, rideHeight * 0.4f, inflateTime).SetEase(Ease::InOutQuad);
    }
    float h = FinishMath::HeartUnits(GameManager::CurrentHearts, GameManager::heartsMultiplier);
    float size = FinishMath::HeartSize(GameManager::CurrentHearts, GameManager::heartsMultiplier);
    if (!heart) {
        LogWarn("balloon: no balloon body; it sets off at once");
        Invoke("StartMoving", 0.0f, [this] { BallonStartMoving(); });
    } else if (h > 0) {
        Tween::Scale(heart.Get()->transform(), size, inflateTime).SetEase(Ease::OutQuad).OnComplete([this] {
            BallonStartMoving();
        });
    } else {
        heart.Get()->transform().SetLocalScale(Vec3(size));
        // Not inside the raise that inflates it: the other listeners of the inflation first.
        Invoke("StartMoving", 0.0f, [this] { BallonStartMoving(); });
    }
    if (CameraManager::Instance) CameraManager::Instance->FocusOn(&transform(), {0, 16, -30});
    FinishFeedback::Sound("balloonInflate");
    heartsSent = 0;
    // Sends an icon every 0.1 seconds while the balloon fills, about 30 with the default
    // inflateTime. heartsSent counts these icons, not the hearts of the run.
    InvokeRepeating("HeartsStream", 0.0f, 0.1f, [this] {
        if (!inflating) {
            CancelInvoke("HeartsStream");
            return;
        }
        ++heartsSent;
        SendHeartIcon(scene(), heart ? heart.Get()->transform().position() : transform().position());
    });
}

void BallonController::BallonStartMoving() {
    if (moving || popped) return;
    inflating = false;
    moving = true;
    CancelInvoke("HeartsStream");
    // Raised before the speed is set below, so flightSpeed holds even if a listener changes the
    // runner's speed.
    GameManager::BallonStartMoving.Invoke();
    // Carried at the balloon's own pace: the longest ride still ends over the blocks.
    if (CharacterController* cc = CharacterController::Instance)
        if (cc->runner) cc->runner->speed = flightSpeed;
    flightTime = FinishMath::BalloonFlightTime(GameManager::CurrentHearts, GameManager::heartsMultiplier);
    LogInfo("flying for %g seconds", double(flightTime));
    if (ballonPositioner && Rig()) {
        // The first lift may still be running, and two tweens must not drive the same height.
        Tween::Kill(*ballonPositioner);
        Tween::LocalMoveY(*ballonPositioner, rideHeight, 1.5f).SetEase(Ease::OutQuad);
    }
    if (heart) {
        // Ends a growth still under way so the shrinking starts from full size. Should its
        // completion call come back here, moving is already true and it returns at once.
        Tween::Complete(heart.Get()->transform());
        Tween::Scale(heart.Get()->transform(), 0.1f, flightTime).SetEase(Ease::Linear).OnComplete([this] {
            BallonPop();
        });
    } else {
        // Without a body there is no shrink tween to end the ride, so a timer of the same length
        // does.
        Invoke("Pop", flightTime, [this] { BallonPop(); });
    }
}

void BallonController::BallonPop() {
    if (popped) return;
    popped = true;
    moving = false;
    // popped is already set, so a listener that calls back in does nothing. CheckMultiplier goes
    // first, so its listeners have run before those of BallonPop.
    GameManager::CheckMultiplier.Invoke();
    GameManager::BallonPop.Invoke();
    // The pair starts from where it hung and falls onto the block below.
    float height = ballonPositioner && Rig() ? ballonPositioner->localPosition().y : 0.0f;
    if (EndGroupController* g = EndGroupController::Instance) {
        Transform& t = g->transform();
        Vec3 p = t.localPosition();
        t.SetLocalPosition({p.x, height, p.z});
        Tween::LocalMoveY(t, ScoreMultipliers::kBlockTop, 0.7f).SetEase(Ease::InQuad);
    }
    if (heart) {
        if (ParticlesManager* pm = ParticlesManager::Instance)
            pm->SpawnConfetti(heart.Get()->transform().position());
        // Hidden only after the confetti has taken its position.
        heart.Get()->SetActive(false);
    }
    FinishFeedback::Play(gameObject(), pop);
    FinishFeedback::Sound("balloonPop");
    Invoke("Remove", 1.0f, [this] { Remove(); });
}

// Clears the pointers along with the rig, so that nothing reaches into a destroyed object.
void BallonController::Remove() {
    if (GameObject* r = Rig()) scene().Destroy(r);
    ballonPositioner = nullptr;
    charNode1 = charNode2 = nullptr;
}

}  // namespace lumo
