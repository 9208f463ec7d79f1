#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/pets/pet_script.h"
#include "game/pickups/lumo_coin.h"
#include "game/pickups/pickups_fixture.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"

using namespace lumo;

namespace {

// The pet mid-level with `owned` pets bought and a coin laid at `offset` from its resting place,
// in the runner's frame (x right, y up, z ahead). The runner stands still, so the world holds still.
struct PetWorld {
    PickupsFixture f;
    PetScript& pet;
    LumoCoin* coin = nullptr;
    Vec3 home;

    PetWorld(int owned, Vec3 offset) : pet(*PetScript::Instance) {
        // Only the test's coin: the level's own coin lines are taken off the path.
        std::vector<LumoCoin*> laid;
        for (const auto& s : f.gen().segments)
            if (PathSegment* seg = s.segment.Get()) seg->gameObject()->GetComponentsInChildren(laid, true);
        for (LumoCoin* c : laid) c->gameObject()->SetActive(false);
        f.GivePet(2, owned);
        GameManager::gameState = GameState::LevelPlaying;
        // Facing along the path, as it does once the run is under way (it faces the runner at
        // the start, and its spotting volume with it).
        pet.transform().SetLocalRotation(Quat(1, 0, 0, 0));
        home = pet.transform().localPosition();
        Transform* rig = pet.transform().parent();
        GameObject* go = f.game.scene.CreateGameObject("LooseCoin");
        go->transform().SetPosition(rig->TransformPoint(home + offset));
        go->AddComponent<SphereCollider>(0.6f, true);
        coin = go->AddComponent<LumoCoin>();
    }
    float Moved() const {
        Vec3 d = pet.transform().localPosition() - home;
        return std::hypot(d.x, d.z);
    }
};

}  // namespace

// What the pet does with one coin ahead of it, by its power and by how long it has been at it.
TEST(Pet, ChasesGivesUpAndComesBack) {
    struct Row {
        const char* what;
        int owned;
        Vec3 coin;
        float seconds;
        const char* state;
        bool coinTaken;
        float movedMin, movedMax;
        bool jumping = false;
    };
    const Row rows[] = {
        // No pets bought: no power, so the coin is never listed and the pet keeps its place.
        {"no power", 0, {0.8f, 1, 5}, 0.6f, "follow", false, 0, 0.01f},
        // All nine: it closes in fast, takes the coin and waits beside where it was.
        {"full power takes it", 9, {0.8f, 1, 5}, 0.5f, "follow", true, 3.5f, 6},
        {"still waiting after 1 s", 9, {0.8f, 1, 5}, 1.0f, "follow", true, 3.5f, 6},
        {"back beside the runner", 9, {0.8f, 1, 5}, 3.0f, "follow", true, 0, 0.3f},
        // One pet: too slow to reach a far coin in a second, so it gives it up.
        {"weak pet still chasing", 1, {0.8f, 1, 7.5f}, 0.9f, "chase", false, 2, 7},
        {"weak pet gave up", 1, {0.8f, 1, 7.5f}, 1.15f, "follow", false, 2, 7},
        {"weak pet returning", 1, {0.8f, 1, 7.5f}, 2.6f, "return", false, 0.3f, 6},
        // A coin hanging high is jumped for; one at 3 is not.
        {"jumps for a coin at 3.5", 9, {0, 3.5f, 5}, 0.15f, "chase", false, 0, 6, true},
        {"no jump for a coin at 3", 9, {0, 3.0f, 5}, 0.15f, "chase", false, 0, 6, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        PetWorld w(r.owned, r.coin);
        w.f.game.Seconds(r.seconds);
        EXPECT_EQ(w.pet.State(), r.state);
        EXPECT_EQ(!w.coin->active, r.coinTaken);
        if (r.coinTaken) {
            EXPECT_TRUE(w.pet.targetList.empty());
        }
        EXPECT_GE(w.Moved(), r.movedMin);
        EXPECT_LE(w.Moved(), r.movedMax);
        EXPECT_EQ(w.pet.jumping, r.jumping);
    }
}

TEST(Pet, HoldsAsManyCoinsAsItsPowerAllows) {
    const std::pair<int, size_t> rows[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {9, 3}};
    for (auto [owned, held] : rows) {
        SCOPED_TRACE(owned);
        PetWorld w(owned, {0, 1, 6});
        EXPECT_FLOAT_EQ(w.pet.petPower, float(owned) / 9.0f);
        GameObject* extra[4];
        for (int i = 0; i < 4; ++i) {
            extra[i] = w.f.game.scene.CreateGameObject("Extra");
            extra[i]->AddComponent<LumoCoin>();
            w.pet.AddToList(extra[i]->GetComponent<LumoCoin>());
        }
        EXPECT_EQ(w.pet.targetList.size(), held);
        EXPECT_EQ(w.pet.Capacity(), int(held));
    }
}

// Each step the pet covers power x 10 x the step of what is left to its coin.
TEST(Pet, ClosesInByItsPowerEachStep) {
    for (int owned : {9, 3}) {
        SCOPED_TRACE(owned);
        PetWorld w(owned, {1, 1, 6});
        w.pet.AddToList(w.coin);
        const Vec3 before = w.pet.transform().localPosition();
        const Vec3 target = w.pet.transform().parent()->InverseTransformPoint(w.coin->transform().position());
        Time::fixedDeltaTime = 0.02f;
        w.pet.FixedUpdate();
        const float share = float(owned) / 9.0f * 10.0f * 0.02f;
        const Vec3 now = w.pet.transform().localPosition();
        EXPECT_NEAR(now.x, before.x + (target.x - before.x) * share, 1e-4f);
        EXPECT_NEAR(now.z, before.z + (target.z - before.z) * share, 1e-4f);
        EXPECT_NEAR(now.y, 0.0f, 1e-5f);
    }
}

TEST(Pet, DropsATargetTheRunnerTookAtOnce) {
    PetWorld w(9, {0.8f, 1, 6});
    w.pet.AddToList(w.coin);
    ASSERT_EQ(w.pet.targetList.size(), 1u);
    w.coin->Collect("Character");
    EXPECT_TRUE(w.pet.targetList.empty());
    EXPECT_EQ(w.f.Count("ChangeCoins 1"), 1);
}

TEST(Pet, GoesAtTheFinishAndComesBackWithTheNextLevel) {
    PickupsFixture f;
    f.GivePet(5, 6);
    GameObject* pet = PetScript::Instance->gameObject();
    GameManager::LevelFinishReached.Invoke();
    EXPECT_FALSE(pet->activeSelf());
    GameManager::LevelLoadNext.Invoke();
    EXPECT_TRUE(pet->activeSelf());
    f.game.Frames(3);
    // Restarting a level whose finish was already reached brings it back as well.
    GameManager::LevelFinishReached.Invoke();
    GameManager::LevelRestart.Invoke();
    EXPECT_TRUE(pet->activeSelf());
    f.game.Frames(3);
    EXPECT_EQ(PetScript::currentPetId, 5);
    EXPECT_TRUE(PetScript::Instance->petOn);
    EXPECT_TRUE(PetScript::Instance->targetList.empty());

    // None shown: no model, no body, no name.
    f.GivePet(-1, 6);
    EXPECT_FALSE(PetScript::Instance->petOn);
    EXPECT_FALSE(PetScript::Instance->petCollider->enabled());
    EXPECT_TRUE(PetScript::Instance->petName->text.empty());
}
