#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/characters/character_types.h"
#include "platform/scene/component.h"

namespace lumo {

// The roster and the relationships between its characters: who the player runs with, who the
// companion of the level is, what is owned, and how every pair gets on. Everything else reaches it
// through CharactersManager::Instance.
class CharactersManager : public Component {
  public:
    static CharactersManager* Instance;
    // The roster, for readers without an instance at hand; null while there is no manager.
    static std::vector<Character>* Characters;
    static Character currentCharacter;
    static Character currentNpc;

    // --- settings ---
    std::vector<Character> _characters;
    // Character name -> achievement id, for the characters that earn one.
    std::map<std::string, std::string> characterAchievements;
    std::string allCharactersAchievement = "ach_all_characters";
    std::string allCouplesAchievement = "ach_all_couples";
    float thanksPopupDelay = 1.0f;  // after the rewarded video of the free skin

    // --- state ---
    std::vector<CharacterInfo> charsInfo;
    int getNewSkinId = 0;
    std::vector<CharacterRelationship> _allRelationships;
    CharacterRelationship lastChangedRel;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // ------------------------------------------------------------------ roster
    static Character GetCharByName(const std::string& name);
    static Character NotFound();
    int AvailableForPurchase() const;
    int PurchasedChars() const;
    Character RandomNewCharacter() const;
    Character RandomCharacter() const;
    Character RndAnyChar() const;
    Character RandomCharacterNotCurrentOrNpc() const;
    // Two different companions for a pair of character gates, neither the player's character.
    // False when the roster is too small for two.
    bool GetTwoCharacters(Character& first, Character& second) const;
    std::string GetRandomCharImage(const std::string& oldImage) const;

    void LoadGame();
    void LoadCharacterInfo();
    void LoadDefaultInfo();
    void LoadCharacter();
    void SetIds();
    void DiscoverChar(int charId);
    void ChangeCharInfo(const Character& character, const CharacterInfo& newInfo);
    // Takes `price` coins and marks the character purchased, discovered and current; the coins and
    // the roster are stored in one transaction. False (nothing taken) when it is owned already.
    bool PurchaseChar(int charId, int price = 0);
    // The coins and the roster as they are now, in one transaction.
    void StorePurchase();
    void ChangeCharacter(int charId);
    void SelectSkin(int charId, int skinId, int price = 0);
    bool BuyNewSkin(int skinId, int price);
    void OpenInstagramLink(int skinId);
    void ShowRewardedAd();
    void AdPrize();
    void AdSkipped();
    void ShowPopUp();
    static void SaveCharId();
    // Stores "SelectedCharId" and "CharactersInfo" (what SaveManager.SaveCharactersInfo does).
    void SaveCharactersInfo();
    void NewCharAchivement();
    void UnlockEverything();

    // ------------------------------------------------------------------ relationships
    const std::vector<CharacterRelationship>& allRelationships() const { return _allRelationships; }
    // Copies; record 0 when no record matches (for display only; gains use the Find forms).
    CharacterRelationship CurrentCharsRelationship() const;
    CharacterRelationship GetRelationshipByIds(int id1, int id2) const;
    CharacterRelationship GetRelationshipById(int id) const;
    // Position of the pair's record, or -1.
    int FindRelationship(const std::string& name1, const std::string& name2) const;
    int FindCurrentCharsRelationship() const;
    int FindRelationshipById(int id) const;
    int ActivetedRelationships() const;
    static int RelationshipCapacity(int status);
    static int GetStatusFromExp(int exp);
    void LevelUpRelationship(int addValue, int id = -1, bool lastRel = false);
    void NoKissRelationships(const std::string& name1, const std::string& name2);
    void SaveRelationships();
    void CheckRelationship();
    void BuildRelationships();
    // The term of the label shown for a relationship's status, and its text.
    std::string StatusLabelTerm(const CharacterRelationship& r) const;
    std::string StatusLabel(const CharacterRelationship& r) const;

    static constexpr double kMaxExp = 2147483648.0;  // 2^31

    // The rewarded-video placement of the free skin; only its videos grant the skin.
    static constexpr const char* kFreeSkinPlacement = "freeSkin";
    bool rewardedSubscribed() const { return rewardedSubscribed_; }

  private:
    Character* Entry(int charId);
    std::string Term(const std::string& key) const;
    void Confetti();
    void SubscribeRewarded();
    void UnlockAchievement(const std::string& id);
    void UnsubscribeRewarded();
    void RegisterConsole();
    bool cheatsOn() const;

    bool listening_ = false;
    bool saveCardListening_ = false;
    bool rewardedSubscribed_ = false;
    // Saved entries beyond the current roster (a shorter roster while roster.json is broken):
    // written back unchanged so they are not lost.
    std::vector<nlohmann::json> extraInfo_;
    std::vector<nlohmann::json> extraRelationships_;
};

}  // namespace lumo
