#pragma once
// The real scene at the start of level 1, with a way to lay one more pickup wherever a test wants
// it, and a tally of the hub events the pickups raise.
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/pets/pet_script.h"
#include "game/pickups/level_pickups.h"
#include "game/run/character_controller.h"
#include "game/shop/owned_items.h"
#include "platform/path/level_generator.h"
#include "platform/path/path_segment.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "support/game_fixture.h"

namespace lumo {

struct PickupsFixture {
    GameFixture game;
    std::vector<std::string> raised;  // "ChangeCoins 1", "ScrollMysteryItems" ...

    PickupsFixture() {
        GameManager::ChangeCoins.Add(nullptr,
                                     [this](int v) { raised.push_back("ChangeCoins " + std::to_string(v)); });
        GameManager::ChangeHearts.Add(
            nullptr, [this](int v) { raised.push_back("ChangeHearts " + std::to_string(v)); });
        GameManager::ScrollMysteryItems.Add(nullptr, [this] { raised.push_back("ScrollMysteryItems"); });
    }

    LevelGenerator& gen() { return *LevelGenerator::Instance; }
    CharacterController& runner() { return *CharacterController::Instance; }
    Collider& runnerBody() { return *runner().jumper->gameObject()->GetComponent<Collider>(); }

    // Lays an item the way the level does, in segment `index` (by default where the runner stands).
    GameObject* Lay(const std::string& type, float at = 0, float x = 0, int index = 0,
                    nlohmann::json params = nlohmann::json::object()) {
        PathSegment* seg = gen().Segment(index);
        LevelItem item;
        item.type = type;
        item.at = at;
        item.x = x;
        item.params = std::move(params);
        Scene& sc = game.scene;
        sc.BeginBuild();
        GameObject* go = sc.CreateGameObject(type, seg->gameObject());
        go->transform().SetPosition(seg->PositionAt(at, x));
        go->transform().SetRotation(seg->RotationAt(at));
        gen().itemBuilders.at(type)(*go, item, *seg);
        sc.EndBuild();
        return go;
    }

    // Owns `owned` pets and shows `id`, as a purchase would.
    void GivePet(int id, int owned) {
        std::vector<int> ids;
        for (int i = 0; i < owned; ++i) ids.push_back(i);
        OwnedItems::SavePets(game.values(), ids, id);
        PetScript::currentPetId = id;
        PetScript::Instance->LoadPet();
    }

    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& r : raised) n += r == what;
        return n;
    }
};

}  // namespace lumo
