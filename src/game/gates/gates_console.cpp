/*
 * Gives the console a report on the gates and a few commands that act on them. The "gates" key
 * puts together passed_, groups_ and the current wish, with GroupState describing one group. The
 * gate command merely stores a request in pendingGate_, which GatesManager::FixedUpdate carries
 * out in later steps. Both sheet commands build their canvas under the same object name, so
 * opening one replaces the other and cardSheetOff removes whichever is up.
 */
#include <string>

#include "game/characters/characters_manager.h"
#include "game/gates/gate_script.h"
#include "game/gates/gates_manager.h"
#include "game/gates/gates_node.h"
#include "game/gates/gift_models.h"
#include "game/gates/wants_bubble.h"
#include "game/presentation/model_pictures.h"
#include "game/screens/relationship_card.h"
#include "platform/app/console_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

namespace {

// Strips the prefix that the gift registry puts before each name, so "gift/apple" is shown as
// "apple". A name without it comes back whole, and null gives an empty text.
std::string GiftName(const Template* t) {
    if (!t) return "";
    const std::string& n = t->name;
    return n.rfind("gift/", 0) == 0 ? n.substr(5) : n;
}

}  // namespace

// Also used by RemoveGroup, which keeps the result as the last picture of a group that is going
// away. Fields here therefore have to be plain values that mean something without the group.
nlohmann::json GatesManager::GroupState(const GatesNode& g) {
    nlohmann::json j;
    j["segment"] = g.segmentIndex;
    j["setupComplete"] = g.setupComplete;
    j["gateChosen"] = g.gateChosen;
    j["chosen"] = g.chosenIndex;
    j["entered"] = g.entries;
    std::vector<GateScript*> shown = g.ShownGates();
    // The first gate speaks for the whole group. Before the set-up the kind is "none", even if the
    // gates array below already lists active gates.
    j["kind"] = g.setupComplete && !shown.empty() ? GateTypeName(shown.front()->gateType) : "none";
    nlohmann::json gates = nlohmann::json::array();
    for (GateScript* s : shown) {
        nlohmann::json e;
        e["kind"] = GateTypeName(s->gateType);
        e["caption"] = s->caption();
        e["lane"] = s->lane();
        if (s->gateType == GateType::CharacterGate) {
            e["companion"] = s->charFollower.characterName;
        } else {
            e["gift"] = GiftName(s->gateObject);
            // Without the null test a gate with no gift would count as wished whenever there is no
            // wish. Comparing pointers is enough, because GiftModels hands out one Template per
            // name.
            e["wished"] = s->gateObject && s->gateObject == WantsBubble::wantItem;
            // A type gate carries its category in typeGateId, an object gate in the id of its
            // catalogue record.
            e["category"] = s->gateType == GateType::TypeGate ? s->typeGateId : s->gateInfo.id;
        }
        gates.push_back(e);
    }
    j["gates"] = gates;
    // The one category every gift of an object group belongs to (-1 when they are mixed).
    if (g.setupComplete && !shown.empty() && shown.front()->gateType == GateType::ObjectGate) {
        // Starts from the first gate's id and drops to -1 at the first difference: ids 1, 1, 2
        // give -1, ids 1, 1, 1 give 1.
        int c = shown.front()->gateInfo.id;
        for (GateScript* s : shown)
            if (s->gateInfo.id != c) c = -1;
        j["category"] = c;
    }
    return j;
}

void GatesManager::RegisterConsole() {
    ConsoleRegistry& reg = scene().System<ConsoleRegistry>();
    reg.AddKey(
        "gates",
        [this] {
            nlohmann::json j;
            j["generateTypeGates"] = generateTypeGates;
            j["currentGatesId"] = currentGatesId;
            j["wish"] = GiftName(WantsBubble::wantItem);
            nlohmann::json groups = nlohmann::json::array();
            int next = -1;
            GatesNode* n = NextGroup();
            // Passed groups first: they lie behind every group still standing.
            for (const PassedGroup& p : passed_) groups.push_back(p.state);
            for (GatesNode* g : groups_) {
                // The index counts passed groups too: with two passed and the first standing group
                // ahead, next is 2. It stays -1 when no group lies ahead.
                if (g == n) next = int(groups.size());
                groups.push_back(GroupState(*g));
            }
            j["groups"] = groups;
            j["next"] = next;
            return j;
        },
        this);
    // gate N | gate wished | gate other: the runner goes through that gate of the next group (in
    // its lane from the moment the group is set up until it is passed), without steering.
    reg.AddCommand(
        "gate",
        [this](const std::vector<std::string>& args, const std::string&) -> std::string {
            if (args.size() != 1) return "gate wants N, wished or other";
            const std::string& a = args[0];
            // One or two digits only, so std::stoi in PendingTarget can neither throw nor
            // overflow: "0" and "12" are taken, "-1" and "123" are refused. Gates are numbered
            // from 0.
            bool number =
                !a.empty() && a.size() < 3 && a.find_first_not_of("0123456789") == std::string::npos;
            if (!number && a != "wished" && a != "other") return "gate wants N, wished or other";
            // A new request replaces the old one. Dropping the group as well makes FixedUpdate
            // look for the next group afresh instead of staying with the earlier request's.
            pendingGate_ = a;
            pendingGroup_ = nullptr;
            return "";
        },
        this);
    // cardSheet: one relationship card of each status on a sheet of its own (for looking at
    // them); the first five relationships of the roster are made those statuses for it.
    // cardSheetOff removes the sheet.
    reg.AddCommand(
        "cardSheet",
        [this](const std::vector<std::string>&, const std::string&) -> std::string {
            CharactersManager* cm = CharactersManager::Instance;
            // The loop below indexes relationships 0 to 4 without further checks.
            if (!cm || cm->_allRelationships.size() < 5) return "cardSheet needs five relationships";
            if (GameObject* old = scene().Find("CardSheet")) scene().Destroy(old);
            GameObject* root = scene().CreateGameObject("CardSheet");
            root->AddComponent<Canvas>()->sortingOrder = 100;
            RectTransform::Of(root)->Stretch();
            GameObject* bg = scene().CreateGameObject("Background", root);
            RectTransform::Of(bg)->Stretch();
            bg->AddComponent<Image>()->color = {0.99f, 0.93f, 0.96f, 1};
            const float fill[5] = {0.3f, 0.42f, 0.61f, 0.8f, 1.0f};
            for (int s = 0; s < 5; ++s) {
                // A reference into the roster itself, so the status, activation and experience set
                // here remain after the sheet is removed.
                CharacterRelationship& r = cm->_allRelationships[size_t(s)];
                r.status = RelationshipStatus(s);
                r.activated = s > 0;
                // The fill is a share of this status's own capacity, so the third card has 61
                // percent of what status 2 holds.
                r.exp = fill[s] * float(CharactersManager::RelationshipCapacity(s));
                // The first card stays inactive, and its two characters are not discovered for it.
                for (const std::string& n : {r.charName1, r.charName2})
                    if (s > 0) cm->DiscoverChar(CharactersManager::GetCharByName(n).id);
                GameObject* slot = scene().CreateGameObject("Slot", bg);
                // Slots are 370 apart, from 740 down to -740. A card of height 300 scaled by 1.15
                // takes 345, which leaves 25 between neighbours.
                RectTransform::Of(slot)->Place({0.5f, 0.5f}, {0, 740 - float(s) * 370}, {460, 300});
                RelationshipCard* card = RelationshipCard::Build(*slot, false);
                RectTransform::Of(card->gameObject())->Stretch();
                card->transform().SetLocalScale({1.15f, 1.15f, 1});
                card->SetCardRelationship(r);
                card->SetupCardInfo();
            }
            return "";
        },
        this);
    // giftSheet: every gift's picture from the picture atlas, with its name (for looking at them).
    reg.AddCommand(
        "giftSheet",
        [this](const std::vector<std::string>&, const std::string&) -> std::string {
            if (GameObject* old = scene().Find("CardSheet")) scene().Destroy(old);
            GameObject* root = scene().CreateGameObject("CardSheet");
            root->AddComponent<Canvas>()->sortingOrder = 100;
            RectTransform::Of(root)->Stretch();
            GameObject* bg = scene().CreateGameObject("Background", root);
            RectTransform::Of(bg)->Stretch();
            bg->AddComponent<Image>()->color = {0.93f, 0.96f, 1.0f, 1};
            std::vector<std::string> names = GiftModels::Names();
            for (size_t i = 0; i < names.size(); ++i) {
                // Fills rows of three: index 4 gives column 1 and row 1, so x is 0 and y is 460.
                // The 18 gifts make six rows, the last at -740.
                int col = int(i) % 3, row = int(i) / 3;
                GameObject* cell = scene().CreateGameObject("Gift", bg);
                RectTransform::Of(cell)->Place({0.5f, 0.5f}, {(float(col) - 1) * 330, 760 - float(row) * 300},
                                               {260, 260});
                auto* back = cell->AddComponent<Image>();
                back->color = {1, 1, 1, 1};
                back->cornerRadius = 30;
                GameObject* pic = scene().CreateGameObject("Picture", cell);
                RectTransform::Of(pic)->Place({0.5f, 0.5f}, {0, 14}, {220, 220});
                auto* img = pic->AddComponent<Image>();
                // The picture is looked up by the gift's registry name, the same text the label
                // shows.
                img->sprite = ModelPictures::GiftPictureId(names[i]);
                img->preserveAspect = true;
                GameObject* label = scene().CreateGameObject("Name", cell);
                RectTransform::Of(label)->Place({0.5f, 0}, {0, 26}, {260, 40});
                auto* l = label->AddComponent<Label>();
                l->SetText(names[i]);
                l->fontSize = 34;
                l->color = {0.3f, 0.2f, 0.35f, 1};
            }
            return "";
        },
        this);
    reg.AddCommand(
        "cardSheetOff",
        [this](const std::vector<std::string>&, const std::string&) -> std::string {
            if (GameObject* old = scene().Find("CardSheet")) scene().Destroy(old);
            return "";
        },
        this);
}

}  // namespace lumo
