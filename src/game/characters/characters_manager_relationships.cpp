// The relationship half of CharactersManager: one record per pair of roster characters.
#include <cmath>

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/popup.h"
#include "platform/core/log.h"
#include "platform/i18n/localization.h"
#include "platform/storage/storage.h"

namespace lumo {

namespace {
// Keeps one progress record for each unordered pair of characters and turns points into a status,
// a popup and a label. The list is built from the roster, and lookups go by the two names or by id
// and yield an index or -1. LevelUpRelationship is where a gain changes a record: it writes the
// record back, raises the hub events and remembers the pair in lastChangedRel, from which a later
// call can continue. SaveRelationships writes the list to the store as JSON.
constexpr const char* kRelationshipsKey = "CharacterRelationships";
constexpr int kMarried = int(RelationshipStatus::Married);
}  // namespace

bool CharacterRelationship::SameGender() const {
    Character a = CharactersManager::GetCharByName(charName1);
    Character b = CharactersManager::GetCharByName(charName2);
    // GetCharByName answers an unknown name with a character called "Not found"; without this test
    // two unknown names would compare as the same gender.
    if (a.characterName == "Not found" || b.characterName == "Not found") return false;
    return a.gender == b.gender;
}

void CharactersManager::BuildRelationships() {
    _allRelationships.clear();
    // j starts after i, so a pair is stored once and no character is paired with itself: 4
    // characters give 6 records. Ids follow this order and shift with the roster size: with 3
    // characters the pair (1, 2) has id 2, with 4 it has id 3.
    for (size_t i = 0; i < _characters.size(); ++i)
        for (size_t j = i + 1; j < _characters.size(); ++j) {
            CharacterRelationship r;
            r.id = int(_allRelationships.size());
            r.charName1 = _characters[i].characterName;
            r.charName2 = _characters[j].characterName;
            _allRelationships.push_back(r);
        }
}

int CharactersManager::FindRelationship(const std::string& a, const std::string& b) const {
    for (size_t i = 0; i < _allRelationships.size(); ++i) {
        const auto& r = _allRelationships[i];
        if ((r.charName1 == a && r.charName2 == b) || (r.charName1 == b && r.charName2 == a)) return int(i);
    }
    return -1;
}

int CharactersManager::FindCurrentCharsRelationship() const {
    return FindRelationship(currentCharacter.characterName, currentNpc.characterName);
}

int CharactersManager::FindRelationshipById(int id) const {
    for (size_t i = 0; i < _allRelationships.size(); ++i)
        if (_allRelationships[i].id == id) return int(i);
    return -1;
}

namespace {
// A miss gives the first record, or a default one for an empty list, so a caller cannot tell a
// miss from a hit. Code that must know uses the Find methods and tests for -1, as
// LevelUpRelationship does.
CharacterRelationship CopyOrFirst(const std::vector<CharacterRelationship>& list, int index) {
    if (index >= 0) return list[size_t(index)];
    return list.empty() ? CharacterRelationship{} : list[0];
}

std::string NameOf(const std::vector<Character>& roster, int id) {
    return id >= 0 && id < int(roster.size()) ? roster[size_t(id)].characterName : std::string();
}
}  // namespace

CharacterRelationship CharactersManager::CurrentCharsRelationship() const {
    return CopyOrFirst(_allRelationships, FindCurrentCharsRelationship());
}

CharacterRelationship CharactersManager::GetRelationshipByIds(int id1, int id2) const {
    std::string a = NameOf(_characters, id1), b = NameOf(_characters, id2);
    return CopyOrFirst(_allRelationships, a.empty() || b.empty() ? -1 : FindRelationship(a, b));
}

CharacterRelationship CharactersManager::GetRelationshipById(int id) const {
    return CopyOrFirst(_allRelationships, FindRelationshipById(id));
}

int CharactersManager::ActivetedRelationships() const {
    int n = 0;
    for (const auto& r : _allRelationships) n += r.activated;
    return n;
}

int CharactersManager::RelationshipCapacity(int status) {
    if (status <= 0) return 1000;
    if (status > kMarried) status = kMarried;  // 1000 x 10^5 would not fit an int
    int cap = 1000;
    for (int i = 0; i < status; ++i) cap *= 10;
    return cap;
}

// Counts the powers of ten from 1000 up that exp has reached: 999 gives 0, 1000 gives 1, 10000
// gives 2, never more than kMarried.
int CharactersManager::GetStatusFromExp(int exp) {
    int k = 0;
    for (long long need = 1000; need <= exp && k < kMarried; need *= 10) ++k;
    return k;
}

void CharactersManager::LevelUpRelationship(int addValue, int id, bool lastRel) {
    int index = id == -1 ? FindCurrentCharsRelationship() : FindRelationshipById(id);
    if (lastRel) index = FindRelationshipById(lastChangedRel.id);
    if (index < 0) {
        // No such pair (for instance no companion was taken this level): a gain must not land on
        // an unrelated pair.
        if (id == -1 && !lastRel)
            LogWarn("no relationship between \"%s\" and \"%s\"; %d points dropped",
                    currentCharacter.characterName.c_str(), currentNpc.characterName.c_str(), addValue);
        else
            LogWarn("no relationship with id %d; %d points dropped", lastRel ? lastChangedRel.id : id,
                    addValue);
        return;
    }
    CharacterRelationship r = _allRelationships[size_t(index)];
    double newExp = double(r.exp) + double(addValue);
    // Written as a negated test so that NaN also becomes 0.
    if (!(newExp >= 0)) newExp = 0;
    if (newExp > kMaxExp) newExp = kMaxExp;

    int oldStatus = int(r.status);
    // Starts from the present status, so a loss of points never lowers it, and one big gain can
    // pass several: from status 0, 10000 points clear 1000 and 10000 and end at 2.
    int s = oldStatus;
    while (s < kMarried && newExp >= double(RelationshipCapacity(s))) ++s;

    r.activated = r.activated || addValue >= 1;
    r.exp = float(newExp);
    r.status = RelationshipStatus(s);
    r.id = index;
    _allRelationships[size_t(index)] = r;
    GameManager::SaveCard.Invoke();
    // Set before NewRelationshipStatus is raised, so its listeners can read the pair that changed;
    // SaveCard listeners still see the previous one.
    lastChangedRel = r;
    if (s != oldStatus) GameManager::NewRelationshipStatus.Invoke();

    // Starts false for an empty list, which would otherwise count as having all couples.
    bool all = !_allRelationships.empty();
    for (const auto& rel : _allRelationships) all = all && rel.activated;
    if (all) UnlockAchievement(allCouplesAchievement);
}

void CharactersManager::NoKissRelationships(const std::string& name1, const std::string& name2) {
    int i = FindRelationship(name1, name2);
    if (i >= 0) _allRelationships[size_t(i)].noKiss = true;
}

void CharactersManager::SaveRelationships() {
    nlohmann::json j = RelationshipListToJson(_allRelationships);
    for (const auto& extra : extraRelationships_) j.push_back(extra);
    scene().System<Storage>().values().SetJson(kRelationshipsKey, j);
}

void CharactersManager::CheckRelationship() {
    int i = FindCurrentCharsRelationship();
    if (i < 0) return;
    const CharacterRelationship& r = _allRelationships[size_t(i)];
    // The popup does not activate the pair; a gain of at least 1 point does, so until then the
    // popup comes again on each call.
    if (r.activated) return;
    if (!Popup::Instance) return;
    Popup::Instance->Info(
        Term("New relationship found!") + "\n <#FFB80C>" + r.charName1 + " & " + r.charName2 + "</color>",
        currentCharacter.CharacterIcon, currentNpc.CharacterIcon);
}

std::string CharactersManager::StatusLabelTerm(const CharacterRelationship& r) const {
    if (!r.activated) return "Ships/Strangers";
    Character c1 = GetCharByName(r.charName1), c2 = GetCharByName(r.charName2);
    bool k = c1.noKiss || c2.noKiss || r.noKiss;
    bool sameGender = c1.gender == c2.gender;
    switch (r.status) {
        case RelationshipStatus::Strangers:
            return "Ships/Strangers";
        case RelationshipStatus::Friends:
            return "Ships/Friends";
        case RelationshipStatus::BestFriends:
            return "Ships/Best Friends";
        // For two of the same gender the gender decides first and the kiss flags are not looked
        // at.
        case RelationshipStatus::Lovers:
            if (sameGender) return c1.gender == Gender::Female ? "Ships/Like Sisters" : "Ships/Like Brothers";
            return k ? "Ships/Bro and sis!" : "Ships/Lovers";
        case RelationshipStatus::Married:
            return !k && !sameGender ? "Ships/Married" : "Ships/Friends For Life";
    }
    return "Ships/Strangers";
}

std::string CharactersManager::StatusLabel(const CharacterRelationship& r) const {
    return Term(StatusLabelTerm(r));
}

}  // namespace lumo
