#pragma once
#include <nlohmann/json.hpp>
#include "game/characters/character_types.h"

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class NpcEffects;
class RigController;
class Transform;

// How the pair walks, by love level 1..4; Ballon is the balloon finish's, not a stance.
enum class NpcState { Far = 0, HoldHands = 1, Hug = 2, Carry = 3, Ballon = 4 };
const char* NpcStateName(NpcState s);

// The reaching weights of the four hands in a stance: the player's right and left, the
// companion's right and left (0 = the clip alone, 1 = the hand on its target).
struct HandWeights {
    float playerRight = 0, playerLeft = 0, npcRight = 0, npcLeft = 0;
    bool operator==(const HandWeights&) const = default;
};

// The companion offered at a character gate, and once chosen the one who walks with the player
// for the rest of the level. While it stands at its gate it waves; once chosen it joins the runner
// as soon as the runner is three units past it and keeps to its side.
class CharFollower : public Component {
  public:
    // The companion of this level; null until a character gate is passed, and again once it has
    // been removed (next level, restart).
    static CharFollower* Instance;
    static NpcEffects* npcEffects;
    static NpcState npcState;  // the stance of the last physics step

    // Love level 1 keeps apart, 2 holds hands, 3 hugs, 4 is carried; levels beyond either end
    // take the nearest stance.
    static NpcState StateForLoveLevel(int loveLevel);
    static HandWeights WeightsFor(NpcState state);

    Character currentCharacter;
    bool follorChar = false;
    Ref<GameObject> npc;                   // the model
    float handsHeight = 1.8f;              // scene: joined hands above the pair's midpoint
    Vec3 carryOffset = Vec3(0, -2.5f, 0);  // scene: from the player's spine to the carried one

    void SpawnNPC();
    void StartFollowing();
    void RemoveFollower();
    float CheckDistance() const;
    void FollowChar();
    // The hands now reaching, as the rigs hold them (all 0 without rigs).
    HandWeights CurrentWeights() const;

    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    void ApplyWeights(const HandWeights& w);
    RigController* NpcRig() const;
    RigController* PlayerRig() const;
    bool waiting_ = false;
    bool listening_ = false;
    bool carried_ = false;  // BeingCarried already asked for in this stretch of carrying
};

// The `companion` snapshot key: the companion of the level, its stance and hands.
nlohmann::json CompanionState();

// The companion's reactions to a gift: love or friendship, or their broken forms.
class NpcEffects : public Component {
  public:
    std::string feedbacksLove = "feedbacksLove";
    std::string feedbacksLoveBreak = "feedbacksLoveBreak";
    std::string feedbacksFriends = "feedbacksFriends";
    std::string feedbacksFriendsBreak = "feedbacksFriendsBreak";
    std::string lastPlayed;  // the last sequence played, for the console and tests

    void PlayLove();
    void PlayLoveBreak();
    void PlayFriends();
    void PlayFriendsBreak();

  private:
    void Play(const std::string& sequence);
};

}  // namespace lumo
