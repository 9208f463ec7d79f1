/*
 * Runs one gate from hidden to taken. ActivateGate fills the gate by its gateType, with a gift or
 * a companion, and grows it into view; OnTriggerEnter applies what it holds, and ResetGate brings
 * it back to zero size. The gates of a group share one GatesNode, whose gateChosen lets the first
 * entry win. gateType and the matching gateInfo or charFollower must be set before ActivateGate,
 * which reads them at once.
 */
#include "game/gates/gate_script.h"

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/core/sound.h"
#include "game/gates/char_follower.h"
#include "game/gates/gate_looks.h"
#include "game/gates/gates_manager.h"
#include "game/gates/gates_node.h"
#include "game/gates/gift_models.h"
#include "game/gates/wants_bubble.h"
#include "game/screens/relationship_card.h"
#include "platform/core/rng.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"

namespace lumo {

std::string GateScript::caption() const {
    return infoText ? infoText->text : std::string();
}

// The gate's own x counts from the middle of its group, so the group's offset is added: a gate at
// -2 in a group moved by 1 lies at -1. Without a node the offset is 0.
float GateScript::lane() const {
    float centre = gatesNode ? gatesNode->sideOffset : 0.0f;
    return centre + transform().localPosition().x;
}

void GateScript::GatesOff() {
    for (GameObject* g : {gateRed, gateBlue, gateYellow, gateGreen})
        if (g) g->SetActive(false);
}

void GateScript::SetGateInfo(const std::string& infoTxt) {
    if (infoText) infoText->SetText(infoTxt);
}

void GateScript::ActivateGate() {
    gameObject()->SetActive(true);
    GatesOff();
    // The gate starts from scale 0, left by BuildGate or ResetGate, and reaches full size in half
    // a second.
    Tween::Scale(transform(), 1.0f, 0.5f).SetEase(Ease::OutQuad);
    PlayFeedbacks(gameObject(), feedbacksShowGate);
    switch (gateType) {
        case GateType::TypeGate:
            if (objectInserter) objectInserter->gameObject()->SetActive(true);
            SetupGateObject(gateInfo);
            if (gateYellow) gateYellow->SetActive(true);
            break;
        case GateType::ObjectGate:
            if (objectInserter) objectInserter->gameObject()->SetActive(true);
            SetupGateObject(gateInfo);
            if (gateGreen) gateGreen->SetActive(true);
            break;
        case GateType::CharacterGate:
            // A companion stands where a gift would float.
            if (objectInserter) objectInserter->gameObject()->SetActive(false);
            // This creates the follower and gives it its character, so it has to come before
            // SpawnNPC.
            SpawnCharFollower();
            if (CharFollower* f = _charFollower.Get()) f->SpawnNPC();
            if (gateBlue) gateBlue->SetActive(true);
            break;
    }
}

void GateScript::ClearHolders() {
    for (Transform* holder : {objectInserter, rotateObject}) {
        if (!holder) continue;
        for (int i = 0; i < holder->childCount(); ++i) {
            Transform* child = holder->GetChild(i);
            // rotateObject is a child of objectInserter but also a holder itself; destroying it
            // here would leave the next spinning gift without a place.
            if (child != rotateObject) scene().Destroy(child->gameObject());
        }
    }
}

// Picks one of the entry's props at random, so one entry can show different gifts. With no props,
// or a name GiftModels cannot find, gateObject stays null and CollectObject then does nothing.
void GateScript::SetupGateObject(const Gate& info) {
    gateObject = nullptr;
    ClearHolders();
    if (!info.props.empty()) {
        const std::string& name = info.props[size_t(Rng::Game().Range(0, int(info.props.size())))];
        if (const Template* t = GiftModels::Find(name)) {
            Transform* holder = info.dontSpin ? objectInserter : rotateObject;
            scene().Instantiate(*t, holder ? holder->gameObject() : gameObject());
            gateObject = t;
        }
    }
    SetGateInfo("");
}

// Destroys the follower of an earlier call first, so repeated calls from ActivateGate and
// ResetGate do not pile up companions. Without a CharactersManager the card is filled from the
// relationship the gate already held.
void GateScript::SpawnCharFollower() {
    if (CharFollower* old = _charFollower.Get()) scene().Destroy(old->gameObject());
    GameObject* parent = npcInserter ? npcInserter->gameObject() : gameObject();
    GameObject* go = scene().CreateGameObject("CharFollower", parent);
    auto* follower = go->AddComponent<CharFollower>();
    go->AddComponent<NpcEffects>();
    follower->currentCharacter = charFollower;
    _charFollower = follower;
    go->transform().SetLocalEulerAngles({0, 180, 0});
    if (CharactersManager* cm = CharactersManager::Instance)
        currentRelationship =
            cm->GetRelationshipByIds(CharactersManager::currentCharacter.id, charFollower.id);
    // Gift gates never show a card, and most gates are gift gates: the card is made on demand.
    if (!card.Get()) card = AddGateCard(*gameObject(), cardAnchor);
    if (RelationshipCard* c = card.Get()) {
        c->gameObject()->SetActive(true);
        c->SetCardRelationship(currentRelationship, false);
        c->SetupCardInfo();
    }
    SetGateInfo(charFollower.characterName);
}

void GateScript::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->tag != "Character") return;
    if (!gatesNode) return;
    // Counted before the gateChosen check, so entries made after the choice are included although
    // they have no other effect.
    ++gatesNode->entries;
    if (gatesNode->gateChosen) return;
    gatesNode->gateChosen = true;
    // chosenIndex is a position in this list of shown gates; it stays unchanged if this gate is
    // not in the list.
    std::vector<GateScript*> shown = gatesNode->ShownGates();
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == this) gatesNode->chosenIndex = int(i);
    switch (gateType) {
        case GateType::TypeGate:
            CollectObject();
            GatesManager::currentGatesId = typeGateId;
            break;
        case GateType::ObjectGate:
            CollectObject();
            break;
        case GateType::CharacterGate:
            if (CharFollower* f = _charFollower.Get()) f->StartFollowing();
            PlayFeedbacks(gameObject(), feedbacksSelectChar);
            break;
    }
}

void GateScript::CollectObject() {
    if (!gateObject) return;
    // Compares template addresses, not names: the wish counts as met only if both pointers lead to
    // the same template.
    bool wished = gateObject == WantsBubble::wantItem;
    GameManager::ChangeHearts.Invoke(wished ? 5 : -3);
    // Who reacts: the companion of the level. Without one (the character gates were passed by)
    // the hearts still count and nobody reacts.
    NpcEffects* fx = CharFollower::npcEffects;
    const Character& npc = CharactersManager::currentNpc;
    if (fx && !npc.characterName.empty()) {
        bool same = CharactersManager::currentCharacter.gender == npc.gender;
        if (wished)
            same ? fx->PlayFriends() : fx->PlayLove();
        else
            same ? fx->PlayFriendsBreak() : fx->PlayLoveBreak();
    }
    if (objectInserter) objectInserter->gameObject()->SetActive(false);
    if (WantsBubble::Instance) WantsBubble::Instance->TurnOff();
    // Taking a type gate's gift clears this flag and taking an object gate's gift sets it. A gate
    // without a gift has returned above and leaves it alone.
    GatesManager::generateTypeGates = gateType != GateType::TypeGate;
    PlayFeedbacks(gameObject(), feedbacksObject);
}

void GateScript::ResetGate() {
    // A scale-in still running would open the gate again.
    Tween::Kill(transform());
    transform().SetLocalScale(Vec3(0));
    if (RelationshipCard* c = card.Get()) c->gameObject()->SetActive(false);
    if (gateType == GateType::CharacterGate) {
        SpawnCharFollower();
        if (CharFollower* f = _charFollower.Get()) f->SpawnNPC();
    } else if (objectInserter) {
        objectInserter->gameObject()->SetActive(true);
    }
}

void GateScript::Update() {
    if (rotateObject) {
        spin_ += spinSpeed * Time::deltaTime;
        // Keeps the remainder so the turn does not jump: 361 becomes 1. At 90 degrees a second a
        // full turn takes four seconds.
        if (spin_ > 360.0f) spin_ -= 360.0f;
        rotateObject->SetLocalEulerAngles({0, spin_, 0});
    }
}

}  // namespace lumo
