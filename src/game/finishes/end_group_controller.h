#pragma once
#include <string>

#include "game/characters/character_types.h"
#include "game/presentation/char_anim.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace lumo {

class CharacterAnimations;
class GameObject;

// Which effect a pose plays around the pair.
enum class PoseFeedback { none, hearts, friends };

// Where the two stand and what each plays for a relationship status.
struct StatusPose {
    float distance = 2.0f;  // half the distance between them along the group's x axis
    float offset1 = 0, offset2 = 0;
    CharAnim anim1 = CharAnim::Waving, anim2 = CharAnim::Waving;
    PoseFeedback feedback = PoseFeedback::none;
    const char* name = "Wave";
};

// The pose of a status for a pair of these genders; a no-kiss pair dances instead of kissing and
// shows friendship instead of hearts. Pure, so it can be checked for every combination.
StatusPose PoseForStatus(RelationshipStatus status, Gender gender1, Gender gender2, bool noKissPair,
                         float highFiveDistance);

// The pair shown side by side at the end of a run (in the gun, under the balloon, the game-over
// fight, the status pose on the level-end screen) and for a relationship's animation. It holds its
// own copies of both models, turned to face each other along its x axis.
class EndGroupController : public Component {
  public:
    static EndGroupController* Instance;

    Ref<GameObject> char1, char2;
    Ref<CharacterAnimations> anim1, anim2;
    Gender gender1 = Gender::Male, gender2 = Gender::Male;
    Character c1, c2;
    // Settings: the effects. The hearts and friends effects keep playing around the pair until
    // the next pose (or the group) stops them; the new-status one plays once.
    std::string newAnimFeedbacks = "newAnimFeedbacks";
    std::string heartsFeedbacks = "heartsFeedbacks";
    std::string friendsFeedbacks = "friendsFeedbacks";
    std::string winSound = "win";
    CharacterRelationship currentRelationship;
    float highFiveDistance = 1.0f;  // setting
    bool newStatus = false;

    // What the group shows now, for the console and tests.
    std::string pose = "none";
    PoseFeedback playingFeedback = PoseFeedback::none;

    bool SameGender() const { return gender1 == gender2; }
    bool NoKissPair() const;

    void SetupCurrentChars();
    void SetupChars();
    void SetupRelationshipChars(const CharacterRelationship& r);
    void PositionChars(float distance, float offset1 = 0, float offset2 = 0, bool withAnim = true);
    void LookAt(bool anim);
    void Fall();
    void Huglong();
    void GameOver();
    void NewStatus() { newStatus = true; }
    void DoStatusAnim();
    void PlayRelationshipAnim(RelationshipStatus status, bool withAnim);
    void Destroy();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void StopFeedbacks();
    void PlayFeedback(PoseFeedback f);
    GameObject* CopyModel(const Character& c, Ref<CharacterAnimations>& anim);
    bool listening_ = false;
    Ref<GameObject> feedbackFx_;
};

// The end group the runner creates at a finish: this component on an empty frame.
const Template& EndGroupTemplate();

}  // namespace lumo
