/*
 * Assembles the pet in code and exposes it to the console. BuildPet needs the runner's rig and
 * controller to exist, then makes the body, one hidden model per pet, the name label and the
 * spotting volume, and hands them to PetScript, which does the moving and showing. The `pet`
 * command changes the stored pets and `currentPetId` and has PetScript reload from them; the `pet`
 * key reports the live state without changing it.
 */
#include "game/pets/pet_assembly.h"

#include <cmath>
#include <string>

#include "game/core/save_manager.h"
#include "game/pets/pet_anim.h"
#include "game/pets/pet_script.h"
#include "game/pets/pet_slot_detection.h"
#include "game/pickups/level_pickups.h"
#include "game/pickups/lumo_coin.h"
#include "game/presentation/pet_models.h"
#include "game/run/character_controller.h"
#include "game/shop/item_shops.h"
#include "game/shop/owned_items.h"
#include "platform/app/console_registry.h"
#include "platform/core/log.h"
#include "platform/core/number_parse.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/storage/storage.h"

namespace lumo {

namespace {

// `pet ID [COUNT]`: owns pets 0..COUNT-1 (and ID) and shows ID, as a purchase would; -1 shows none.
std::string PetCommand(Scene& scene, const std::vector<std::string>& args) {
    int id = 0, count = -1;
    if (args.empty() || args.size() > 2)
        return "pet wants ID [COUNT]: a pet id from -1 (none) to 8 and how many pets are owned (0 to 9)";
    if (!ParseInt(args[0], id, -1, PetModels::kCount - 1))
        return "pet: no pet " + args[0] + " (ids go from -1 to 8)";
    if (args.size() == 2 && !ParseInt(args[1], count, 0, PetModels::kCount))
        return "pet: COUNT must be a whole number from 0 to 9, not " + args[1];
    KeyValueStore& store = scene.System<Storage>().values();
    std::vector<int> owned = OwnedItems::PurchasedPets(store);
    // COUNT replaces the stored list, while leaving it out keeps -1 here and only adds ID. `pet 7
    // 3` stores 0, 1, 2 and 7; `pet 1 3` stores 0, 1 and 2, as 1 is already listed.
    if (count >= 0) {
        owned.clear();
        for (int i = 0; i < count; ++i) owned.push_back(i);
    }
    // -1 passes as listed, so "no pet" never enters the owned list.
    bool listed = id < 0;
    for (int o : owned) listed = listed || o == id;
    if (!listed) owned.push_back(id);
    // The store and currentPetId must be written before LoadPet, which takes the owned count and
    // the shown pet from them. A failed save is only logged, and the pet still changes for this
    // run.
    if (!OwnedItems::SavePets(store, owned, id)) LogWarn("pet: the pets could not be stored");
    if (SaveManager* sm = SaveManager::Instance) sm->purchasedPets = owned;
    PetScript::currentPetId = id;
    if (PetScript* p = PetScript::Instance) p->LoadPet();
    return "";
}

nlohmann::json PetKey() {
    PetScript* p = PetScript::Instance;
    if (!p) return nullptr;
    // Stays null with an empty list or a first coin that no longer exists.
    nlohmann::json target = nullptr;
    if (!p->targetList.empty())
        if (LumoCoin* c = p->targetList.front().Get()) {
            Vec3 at = c->transform().position();
            target = {{"x", at.x}, {"y", at.y}, {"z", at.z}};
        }
    const Vec3 local = p->transform().localPosition();
    // Facing against the runner's way: 0 straight ahead, 90 to the right.
    Vec3 f = p->transform().localRotation() * kForward;
    // atan2 takes x first, so the angle is measured from +z towards +x: f = (1, 0, 0) gives 90 and
    // (-1, 0, 0) gives -90, in whole degrees.
    const double facing = std::round(std::atan2(double(f.x), double(f.z)) * 180.0 / 3.14159265358979);
    int taken = 0;
    if (LevelPickups* lp = LevelPickups::Instance)
        for (const auto& e : lp->entries) taken += e.taken && e.by == "Pet";
    return {{"currentPetId", PetScript::currentPetId},
            {"owned", p->ownedCount},
            {"power", p->petPower},
            {"capacity", p->Capacity()},
            {"petOn", p->petOn},
            {"shown", p->gameObject()->activeInHierarchy()},
            {"state", p->State()},
            {"targets", p->targetList.size()},
            {"target", target},
            {"jumping", p->jumping},
            {"animation", p->currentPetAnim ? p->currentPetAnim->Anim() : 0},
            {"x", local.x},
            {"height", local.y},
            {"ahead", local.z},
            {"facing", facing},
            {"coinsTaken", taken}};
}

}  // namespace

void BuildPet(Scene& scene) {
    GameObject* rig = scene.Find("PlayerRig");
    CharacterController* cc = CharacterController::Instance;
    if (!rig || !cc || !cc->mover) {
        LogWarn("pet: no runner rig in the scene; playing without a pet");
        return;
    }
    // The resting place rides on the runner's steering body, so the pet keeps beside the runner.
    GameObject* home = scene.CreateGameObject("PetStartPos", cc->mover->gameObject());
    home->transform().SetLocalPosition({-1.35f, 0, -0.5f});

    scene.BeginBuild();
    GameObject* petGo = scene.CreateGameObject("Pet", rig);
    petGo->tag = "Pet";
    auto* body = petGo->AddComponent<Rigidbody>();
    // Kinematic, because PetScript sets the position itself and no force should push it.
    body->isKinematic = true;
    auto* box = petGo->AddComponent<BoxCollider>(Vec3(0.9f, 1.2f, 1.1f), true);
    box->center = {0, 0.6f, 0};

    GameObject* models = scene.CreateGameObject("PetModels", petGo);
    models->transform().SetLocalScale(Vec3(0.85f));
    std::vector<PetAnim*> anims;
    // The vector keeps the loop's order because SetPetSkin picks a model by its index; every model
    // starts inactive and SetPetSkin turns on at most one.
    for (int i = 0; i < PetModels::kCount; ++i) {
        GameObject* m = scene.Instantiate(PetModels::MakeTemplate(i), models);
        auto* a = m->AddComponent<PetAnim>();
        a->petName = PetModels::NameTerm(i);
        a->petIcon = PetPictureId(i);
        m->SetActive(false);
        anims.push_back(a);
    }

    GameObject* label = scene.CreateGameObject("PetName", petGo);
    label->transform().SetLocalPosition({0, 1.55f, 0});
    auto* name = label->AddComponent<TextRenderer3D>();
    name->size = 0.32f;
    name->billboard = true;
    name->color = {1, 1, 1, 1};

    // Not tagged: coins only count a touch of the pet's own body, not of what it can see.
    GameObject* seeing = scene.CreateGameObject("PetSlotDetection", petGo);
    auto* volume = seeing->AddComponent<BoxCollider>(Vec3(3.2f, 8.0f, 7.0f), true);
    // Centred 4.5 ahead with a depth of 7, it reaches from 1 to 8 units in front of the pet.
    volume->center = {0, 3.0f, 4.5f};
    auto* detection = seeing->AddComponent<PetSlotDetection>();

    auto* pet = petGo->AddComponent<PetScript>();
    pet->petAnims = anims;
    pet->startPos = &home->transform();
    pet->petName = name;
    pet->petCollider = box;
    pet->detectionVolume = volume;
    pet->rigidbody = body;
    detection->pet = pet;
    scene.EndBuild();
    // Set in world space, since the resting place hangs under the runner's mover and the pet under
    // the rig, so their local positions are not comparable.
    petGo->transform().SetPosition(home->transform().position());

    ConsoleRegistry& console = scene.System<ConsoleRegistry>();
    Scene* sc = &scene;
    console.AddCommand(
        "pet",
        [sc](const std::vector<std::string>& args, const std::string&) { return PetCommand(*sc, args); },
        pet);
    console.AddKey("pet", PetKey, pet);
}

}  // namespace lumo
