/*
 * Stands copies of two characters' models face to face and plays a pose with its effect. Setup
 * comes first, as it fills the models, animation drivers and genders that the poses read. A
 * relationship pose runs from PlayRelationshipAnim through PoseForStatus to placing, turning,
 * animating and the effect, while the other poses are set directly. GameManager's events mark a
 * new status and start the status pose. Missing models or drivers are skipped, so a run without a
 * companion still shows one character.
 */
#include "game/finishes/end_group_controller.h"

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/finishes/finish_feedback.h"
#include "game/presentation/character_animations.h"
#include "game/ui/popup.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/i18n/localization.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/game_object.h"
#include "platform/services/services.h"
#include "platform/tween/tween.h"

namespace lumo {

EndGroupController* EndGroupController::Instance = nullptr;

LUMO_STATIC_RESET(EndGroupController) {
    EndGroupController::Instance = nullptr;
}

// Distance is applied as minus x to the first character and plus x to the second, so 1.45 puts
// Friends 2.9 units apart; the offsets move them along z. A status with no case here keeps the
// struct's defaults, the waving pose.
StatusPose PoseForStatus(RelationshipStatus status, Gender gender1, Gender gender2, bool noKissPair,
                         float highFiveDistance) {
    auto byGender = [](Gender g, CharAnim girl, CharAnim guy) { return g == Gender::Female ? girl : guy; };
    StatusPose p;
    switch (status) {
        case RelationshipStatus::Strangers:
            p = {2.0f, 0, 0, CharAnim::Waving, CharAnim::Waving, PoseFeedback::none, "Wave"};
            break;
        case RelationshipStatus::Friends:
            p = {1.45f,
                 -0.5f,
                 0,
                 byGender(gender1, CharAnim::ShakingHandsGirl, CharAnim::ShakingHandsGuy),
                 byGender(gender2, CharAnim::ShakingHandsGirl, CharAnim::ShakingHandsGuy),
                 PoseFeedback::none,
                 "ShakeHands"};
            break;
        case RelationshipStatus::BestFriends:
            p = {highFiveDistance,
                 0,
                 0,
                 byGender(gender1, CharAnim::HighFiveGirl, CharAnim::HighFiveGuy),
                 byGender(gender2, CharAnim::HighFiveGirl, CharAnim::HighFiveGuy),
                 PoseFeedback::none,
                 "HighFive"};
            break;
        case RelationshipStatus::Lovers:
            p = {1.2f,
                 0,
                 0,
                 CharAnim::Hugging,
                 CharAnim::Hugging,
                 noKissPair ? PoseFeedback::friends : PoseFeedback::hearts,
                 "Hug"};
            break;
        case RelationshipStatus::Married:
            if (noKissPair)
                p = {0.8f, 0, 0, CharAnim::Dancing, CharAnim::Dancing, PoseFeedback::friends, "Dance"};
            else
                p = {0.8f,
                     0,
                     0,
                     byGender(gender1, CharAnim::KissingGirl, CharAnim::KissingGuy),
                     byGender(gender2, CharAnim::KissingGirl, CharAnim::KissingGuy),
                     PoseFeedback::hearts,
                     "Kiss"};
            break;
    }
    return p;
}

// One flag is enough, on the pair or on either character. Genders and currentRelationship must be
// set before this is asked, since they start from defaults.
bool EndGroupController::NoKissPair() const {
    return SameGender() || currentRelationship.noKiss || c1.noKiss || c2.noKiss;
}

void EndGroupController::Awake() {
    Instance = this;
}

void EndGroupController::OnEnable() {
    // OnEnable may run again after a disable, and a second Add would risk running the handlers
    // twice. The flag is not cleared, because the listeners stay until OnDestroy.
    if (listening_) return;
    listening_ = true;
    GameManager::DoStatusAnims.Add(this, [this] { DoStatusAnim(); });
    GameManager::NewRelationshipStatus.Add(this, [this] { NewStatus(); });
}

void EndGroupController::OnDestroy() {
    // Only this group's listeners go: the level-up screen and the event log listen too, and a
    // group destroyed at the next level must not silence them for the rest of the game.
    GameManager::DoStatusAnims.Remove(this);
    GameManager::NewRelationshipStatus.Remove(this);
    // A newer group may already have taken Instance in its Awake, so an older one clears it just
    // when it still points to itself.
    if (Instance == this) Instance = nullptr;
}

void EndGroupController::SetupCurrentChars() {
    c1 = CharactersManager::currentCharacter;
    c2 = CharactersManager::currentNpc;
    SetupChars();
}

// Returns the copy as a child of this group, or null when there is nothing to show. The reference
// is emptied first, so an early return cannot leave it on the former character's driver. A model
// without a driver is still returned and stands unposed.
GameObject* EndGroupController::CopyModel(const Character& c, Ref<CharacterAnimations>& anim) {
    anim.Reset();
    if (c.characterName.empty()) return nullptr;  // no companion was taken this run
    const Template* t = c.getModel(-1);
    if (!t) {
        LogWarn("end group: %s has no model", c.characterName.c_str());
        return nullptr;
    }
    GameObject* m = scene().Instantiate(*t, gameObject());
    m->name = t->name;
    CharacterAnimations* a = m->GetComponent<CharacterAnimations>();
    if (!a) a = m->GetComponentInChildren<CharacterAnimations>(true);
    if (!a)
        LogWarn("end group: the model of %s has no animation driver; it cannot pose",
                c.characterName.c_str());
    if (a) a->charId = c.id;
    anim = a;
    return m;
}

void EndGroupController::SetupChars() {
    char1 = CopyModel(c1, anim1);
    char2 = CopyModel(c2, anim2);
    gender1 = c1.gender;
    gender2 = c2.gender;
}

void EndGroupController::SetupRelationshipChars(const CharacterRelationship& r) {
    if (GameObject* g = char1.Get()) scene().Destroy(g);
    if (GameObject* g = char2.Get()) scene().Destroy(g);
    c1 = CharactersManager::GetCharByName(r.charName1);
    c2 = CharactersManager::GetCharByName(r.charName2);
    SetupChars();
    // Must be stored before the pose is asked for: PlayRelationshipAnim compares the asked status
    // with this one, and equal passes, so the pair's own pose is not refused. NoKissPair reads its
    // noKiss flag too.
    currentRelationship = r;
    PlayRelationshipAnim(r.status, false);
}

void EndGroupController::PositionChars(float distance, float offset1, float offset2, bool withAnim) {
    auto place = [&](GameObject* g, Vec3 at) {
        if (!g) return;
        // A move still running from the last pose would go on pulling the model to its old place.
        // The kill names the transform, not a kind of tween, so poses place first and turn
        // afterwards.
        Tween::Kill(g->transform());
        if (withAnim)
            Tween::LocalMove(g->transform(), at, 0.2f);
        else
            g->transform().SetLocalPosition(at);
    };
    place(char1.Get(), {-distance, 0, offset1});
    place(char2.Get(), {distance, 0, offset2});
}

void EndGroupController::LookAt(bool anim) {
    auto turn = [&](GameObject* g, float yaw) {
        if (!g) return;
        if (anim)
            Tween::LocalRotate(g->transform(), {0, yaw, 0}, 1.0f);
        else
            g->transform().SetLocalEulerAngles({0, yaw, 0});
    };
    turn(char1.Get(), 90);
    turn(char2.Get(), -90);
}

void EndGroupController::Fall() {
    PositionChars(1.5f, 0, 0, true);
    if (CharacterAnimations* a = anim1.Get()) a->Fall();
    if (CharacterAnimations* a = anim2.Get()) a->Fall();
    pose = "Fall";
}

void EndGroupController::Huglong() {
    PositionChars(1.2f, 0, 0, true);
    LookAt(false);
    if (CharacterAnimations* a = anim1.Get()) a->Huglong();
    if (CharacterAnimations* a = anim2.Get()) a->Huglong();
    pose = "Huglong";
}

void EndGroupController::GameOver() {
    PositionChars(1.3f, 0, 0, true);
    LookAt(false);
    if (CharacterAnimations* a = anim1.Get()) {
        a->Terrified();
        a->RecivePunch(1.1f);
    }
    if (CharacterAnimations* a = anim2.Get()) {
        a->FightingIdle();
        a->Punch(0.5f);
    }
    pose = "GameOver";
}

// The win effect, sound, vibration and music pause need a new status; the pose follows either way.
// The relationship is read again first, because it may have changed since setup. The status asked
// for is then the current one, which the check in PlayRelationshipAnim lets through.
void EndGroupController::DoStatusAnim() {
    if (newStatus) {
        FinishFeedback::Play(gameObject(), newAnimFeedbacks);
        FinishFeedback::Sound(winSound);
        scene().System<Services>().haptics().Play(HapticPulse::Success);
        FinishFeedback::PauseMusic();
    }
    if (CharactersManager* cm = CharactersManager::Instance)
        currentRelationship = cm->CurrentCharsRelationship();
    PlayRelationshipAnim(currentRelationship.status, true);
}

void EndGroupController::PlayRelationshipAnim(RelationshipStatus status, bool withAnim) {
    bool cheats = GameManager::Instance && GameManager::Instance->cheatsOn;
    // A pair can show its own status and those below it: Friends may wave, but asking Friends for
    // Lovers shows the toast and leaves the present pose and effect as they are. Cheats lift this
    // limit.
    if (!(int(currentRelationship.status) >= int(status) || cheats)) {
        if (Popup* p = Popup::Instance)
            p->Toast(scene().System<Localization>().Get("Animation not discovered!"), true);
        return;
    }
    // The old effect must go first, since PlayFeedback overwrites the reference to it, and it
    // would then play on with nothing to stop it.
    StopFeedbacks();
    // A value outside the range has no pose; the effect has been stopped by now, but the models
    // and the pose name stay.
    if (int(status) < 0 || int(status) > int(RelationshipStatus::Married)) return;
    StatusPose p = PoseForStatus(status, gender1, gender2, NoKissPair(), highFiveDistance);
    PositionChars(p.distance, p.offset1, p.offset2, withAnim);
    LookAt(withAnim);
    if (CharacterAnimations* a = anim1.Get()) a->AnimOn(p.anim1);
    if (CharacterAnimations* a = anim2.Get()) a->AnimOn(p.anim2);
    PlayFeedback(p.feedback);
    pose = p.name;
}

void EndGroupController::StopFeedbacks() {
    if (GameObject* fx = feedbackFx_.Get()) scene().Destroy(fx);
    feedbackFx_.Reset();
    playingFeedback = PoseFeedback::none;
}

// Two effects go together: the one named in the settings, and an emitter built here and kept in
// feedbackFx_ so that StopFeedbacks can end it.
void EndGroupController::PlayFeedback(PoseFeedback f) {
    if (f == PoseFeedback::none) return;
    playingFeedback = f;
    FinishFeedback::Play(gameObject(), f == PoseFeedback::hearts ? heartsFeedbacks : friendsFeedbacks);
    // Hearts (or stars) keep rising above the pair while the pose lasts.
    ParticleSettings s;
    s.burst = 6;
    s.rate = 7;
    s.shape = f == PoseFeedback::hearts ? ParticleShape::Heart : ParticleShape::Star;
    s.palette =
        f == PoseFeedback::hearts
            ? std::vector<Vec4>{{0.98f, 0.22f, 0.36f, 1}, {1.0f, 0.42f, 0.66f, 1}, {1.0f, 0.7f, 0.82f, 1}}
            : std::vector<Vec4>{{1.0f, 0.8f, 0.18f, 1}, {0.42f, 0.78f, 1.0f, 1}, {0.4f, 0.92f, 0.72f, 1}};
    s.colorStart = s.palette[0];
    s.colorEnd = {1, 1, 1, 0};
    s.direction = {0, 1, 0};
    s.spread = 35;
    s.speedMin = 0.8f;
    s.speedMax = 1.6f;
    s.gravity = -0.4f;
    s.lifetimeMin = 1.2f;
    s.lifetimeMax = 1.8f;
    s.sizeStart = 0.42f;
    s.sizeEnd = 0.15f;
    s.emitRadius = 0.7f;
    s.spin = 40;
    s.destroyWhenDone = false;
    GameObject* fx = scene().CreateGameObject(
        f == PoseFeedback::hearts ? "HeartsFeedback" : "FriendsFeedback", gameObject());
    fx->transform().SetLocalPosition({0, 2.6f, 0});
    fx->AddComponent<ParticleEmitter>(s);
    feedbackFx_ = fx;
}

void EndGroupController::Destroy() {
    scene().Destroy(gameObject());
}

const Template& EndGroupTemplate() {
    // Built on the first call and kept for the rest of the program, so callers may hold its
    // address, as FinishAssembly does.
    static const Template t{"EndGroup", [](GameObject& root) {
                                auto* g = root.AddComponent<EndGroupController>();
                                // Hands meet in the middle with both arms up.
                                g->highFiveDistance = 1.0f;
                            }};
    return t;
}

}  // namespace lumo
