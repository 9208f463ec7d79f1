#pragma once
#include "game/characters/character_types.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class NpcEffects;

// The companion offered at a character gate, and once chosen the one who walks with the player
// for the rest of the level. While it stands at its gate it waves; once chosen it joins the runner
// as soon as the runner is three units past it and keeps to its side.
class CharFollower : public Component {
  public:
    // The companion of this level; null until a character gate is passed, and again once it has
    // been removed (next level, restart).
    static CharFollower* Instance;
    static NpcEffects* npcEffects;

    Character currentCharacter;
    bool follorChar = false;
    Ref<GameObject> npc;  // the model

    void SpawnNPC();
    void StartFollowing();
    void RemoveFollower();
    float CheckDistance() const;
    void FollowChar();

    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    bool waiting_ = false;
    bool listening_ = false;
};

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
