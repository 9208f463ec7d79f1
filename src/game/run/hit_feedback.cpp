/*
 * Plays the effects of an obstacle hit on the character that CharacterController::Instance holds:
 * stun particles, an emission flash, a scale punch and a camera shake. Play keeps the values it
 * alters in members, so a second hit first puts back what an unfinished one left changed. Awake
 * separately notes heart losses in hurtHeard.
 */
#include "game/run/hit_feedback.h"

#include "game/core/game_manager.h"
#include "game/core/sound.h"
#include "game/presentation/particles_manager.h"
#include "game/run/character_controller.h"
#include "platform/camera/camera_brain.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"

namespace lumo {

void HitFeedback::Play(bool heartLost) {
    CharacterController* ctrl = CharacterController::Instance;
    if (!ctrl) return;
    GameObject* runner = ctrl->gameObject();
    ParticlesManager* pm = ParticlesManager::Instance;
    if (pm && pm->stunParticles.build) {
        if (GameObject* old = lastStun_.Get()) scene().Destroy(old);
        GameObject* fx = scene().Instantiate(pm->stunParticles, runner);
        fx->transform().SetLocalPosition({0, stunHeight, 0});
        lastStun_ = fx;
    }
    // The model, or the plain body while there is none; never a companion riding along.
    GameObject* look = ctrl->characterModel.Get();
    // Ends a flash still running before emissions are read below; otherwise a quick second hit
    // would store the tinted colour as the base.
    EndFlash();
    std::vector<MeshRenderer*> parts;
    if (look) {
        look->GetComponentsInChildren<MeshRenderer>(parts, false);
    } else {
        for (GameObject* c : runner->children())
            if (auto* r = c->GetComponent<MeshRenderer>()) parts.push_back(r);
    }
    for (MeshRenderer* r : parts) flashed_.push_back({Ref<MeshRenderer>(r), r->material.emission});
    ApplyFlash(1.0f);
    flashTween_ = Tween::Float(
                      this, [this] { return flash_; }, [this](float k) { ApplyFlash(k); }, 0.0f, flashTime)
                      .OnComplete([this] { EndFlash(); });
    if (GameObject* target = look ? look : runner) {
        knockTween_.Kill();
        // A punch cut short leaves a distorted scale, so the rest scale goes back before
        // localScale is read again. The previous target can be another object if the model
        // changed.
        if (GameObject* prev = knocked_.Get()) prev->transform().SetLocalScale(knockedScale_);
        knocked_ = target;
        knockedScale_ = target->transform().localScale();
        knockTween_ = Tween::PunchScale(target->transform(), knock, knockTime, 6, 0.6f);
    }
    if (CameraBrain* brain = scene().FindSystem<CameraBrain>()) brain->Shake(shakeAmplitude, shakeTime);
    if (!heartLost) {
        PlaySound("hurt");
        scene().System<Services>().haptics().Rigid();
    }
}

// Adds to the stored emission, not the current one, so repeated calls don't build up and k = 0
// gives the original back.
void HitFeedback::ApplyFlash(float k) {
    flash_ = k;
    for (auto& [ref, base] : flashed_)
        if (MeshRenderer* r = ref.Get()) r->material.emission = base + flashColor * k;
}

void HitFeedback::EndFlash() {
    flashTween_.Kill();
    ApplyFlash(0.0f);
    flashed_.clear();
}

void HitFeedback::Awake() {
    // A gain or a zero change leaves the flag as it is.
    GameManager::HeartsChanged.Add(this, [this](float v) {
        if (v < 0) hurtHeard = true;
    });
}

void HitFeedback::OnDestroy() {
    EndFlash();
}

}  // namespace lumo
