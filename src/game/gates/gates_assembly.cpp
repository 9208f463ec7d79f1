/*
 * Puts the gate system into a scene. BuildGatesObjects creates the shared objects and registers
 * builders with the level generator under the item names "gateGroup" and "walkingCharacter". For a
 * gate group, BuildGroup then makes a node, an approach trigger and two ready sets of gates, of
 * two and of three. The gates start inactive and at zero size, to be opened later through
 * GateScript::ActivateGate.
 */
#include "game/gates/gates_assembly.h"

#include <string>

#include "game/gates/gate_looks.h"
#include "game/gates/gate_script.h"
#include "game/gates/gates_catalogue.h"
#include "game/gates/gates_manager.h"
#include "game/gates/gates_node.h"
#include "game/gates/npc_walking.h"
#include "game/gates/wants_bubble.h"
#include "game/presentation/model_pictures.h"
#include "game/screens/relationship_card.h"
#include "platform/core/log.h"
#include "platform/path/level_generator.h"
#include "platform/path/path_segment.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace lumo {

namespace {

// Every gift's picture, drawn once the renderer is up (the wish shows the gift wished).
class GiftPictures : public Component {
  public:
    void Start() override {
        int n = ModelPictures::RenderGifts(scene(), 128);
        if (n > 0) LogInfo("gift pictures: %d drawn", n);
    }
};

// How far before the gates the group is set up: time enough to see the choice and steer.
constexpr float kApproach = 16.0f;
constexpr float kPathWidth = 6.0f;

// Builds one gate at x within its set and hands the parts of its look to the GateScript. The
// script keeps a plain pointer to the node, so the node has to live as long as the gate does.
GateScript* BuildGate(GameObject& set, GatesNode& node, float x, float width, const std::string& name) {
    Scene& sc = set.scene();
    GameObject* go = sc.CreateGameObject(name, &set);
    go->transform().SetLocalPosition({x, 0, 0});
    go->transform().SetLocalScale(Vec3(0));
    auto* gate = go->AddComponent<GateScript>();
    gate->gatesNode = &node;
    // The trigger is 0.2 narrower than the gate, which leaves a gap between neighbours: gates 3
    // wide get triggers 2.8 wide.
    auto* trigger = go->AddComponent<BoxCollider>(Vec3(width - 0.2f, 3.0f, 0.6f), true);
    trigger->center = {0, 1.5f, 0};
    GateLook look = AddGateLook(*go, width);
    gate->gateRed = look.red;
    gate->gateBlue = look.blue;
    gate->gateYellow = look.yellow;
    gate->gateGreen = look.green;
    gate->infoText = look.caption;
    gate->objectInserter = look.objectInserter;
    gate->rotateObject = look.rotateObject;
    gate->npcInserter = look.npcInserter;
    gate->cardAnchor = look.cardAnchor;
    go->SetActive(false);
    return gate;
}

void BuildGroup(GameObject& go, const LevelItem& item, PathSegment& seg) {
    Scene& sc = go.scene();
    auto* node = go.AddComponent<GatesNode>();
    node->segmentIndex = seg.index;
    node->levelDistance = seg.startDistance + item.at;
    node->sideOffset = item.x;
    // The node's distance and offset are already filled in here, but its gate lists are still
    // empty; GroupBuilt cannot count on finding gates in them.
    if (GatesManager::Instance) GatesManager::Instance->GroupBuilt(node);
    auto* trigger = go.AddComponent<BoxCollider>(Vec3(kPathWidth + 2.0f, 4.0f, 1.0f), true);
    // Lies before the gates on the runner's side (-z), and is 2 units wider than the path so that
    // running along an edge still crosses it.
    trigger->center = {0, 2.0f, -kApproach};
    GameObject* two = sc.CreateGameObject("TwoGates", &go);
    GameObject* three = sc.CreateGameObject("ThreeGates", &go);
    // Each set divides the full path width: two gates are 3 wide, centred at -1.5 and 1.5, and
    // three are 2 wide, centred at -2, 0 and 2.
    const float w2 = kPathWidth / 2.0f, w3 = kPathWidth / 3.0f;
    for (int i = 0; i < 2; ++i)
        node->twoGates.push_back(
            BuildGate(*two, *node, (float(i) - 0.5f) * w2, w2, "Gate" + std::to_string(i)));
    for (int i = 0; i < 3; ++i)
        node->threeGates.push_back(
            BuildGate(*three, *node, (float(i) - 1.0f) * w3, w3, "Gate" + std::to_string(i)));
}

}  // namespace

void BuildGatesObjects(Scene& scene) {
    scene.Instantiate(Template{"GatesManager", [](GameObject& go) {
                                   auto* gm = go.AddComponent<GatesManager>();
                                   GatesCatalogue c = GatesCatalogue::Load();
                                   gm->typeGates = c.typeGates;
                                   gm->foodGates = c.foodGates;
                                   gm->sportsGates = c.sportsGates;
                                   gm->musicGates = c.musicGates;
                               }});
    scene.CreateGameObject("WantsBubble")->AddComponent<WantsBubble>();
    scene.CreateGameObject("GiftPictures")->AddComponent<GiftPictures>();
    // The generator must exist by now; without one neither builder is registered.
    if (LevelGenerator* gen = LevelGenerator::Instance) {
        gen->itemBuilders["gateGroup"] = BuildGroup;
        gen->itemBuilders["walkingCharacter"] = [](GameObject& go, const LevelItem&, PathSegment&) {
            go.AddComponent<NpcWalking>();
            go.AddComponent<BoxCollider>(Vec3(1.0f, 2.0f, 1.0f), true)->center = {0, 1.0f, 0};
        };
    }
}

}  // namespace lumo
