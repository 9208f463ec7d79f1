/*
 * Lays pickups in the real scene and checks that coins, hearts, mystery boxes and chests raise
 * their hub event a single time, and that chest lids, heart models and the pet follow the state of
 * the scene. A test builds its own scene, lays an item on a path segment, then either runs frames
 * so that physics finds the contact or calls the pickup directly. Results are read from the
 * fixture's tally of events, from the entries of LevelPickups and from the pickup's own fields.
 * Chosen ids and coin totals are statics, so they are set or read after the scene exists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/pets/pet_anim.h"
#include "game/pickups/coins_chest.h"
#include "game/pickups/collect_heart.h"
#include "game/pickups/collect_mystery_box.h"
#include "game/pickups/lumo_coin.h"
#include "game/pickups/pickups_fixture.h"
#include "platform/path/path_follower.h"
#include "support/log_capture.h"

using namespace lumo;

namespace {

// Hears every contact of the object it sits on, by the other side's tag and the frame it came in.
struct ContactProbe : Component {
    // Contacts stay in the order they arrive; two entries with the same number came in during the
    // same frame.
    std::vector<std::pair<std::string, int>> enters;
    // Shared by the probes and set by the test before it runs a frame, because the contact
    // callback is not told the frame.
    static inline int frame = 0;
    void OnTriggerEnter(Collider& other) override { enters.emplace_back(other.gameObject()->tag, frame); }
};

// A coin is looked for through the children of the laid line; the other kinds carry their
// component on the laid object itself. The result is null when none of the four is found.
Component* PickupOf(GameObject* go) {
    if (auto* c = go->GetComponentInChildren<LumoCoin>(true)) return c;
    if (auto* c = go->GetComponent<CollectHeart>()) return c;
    if (auto* c = go->GetComponent<CollectMysteryBox>()) return c;
    return go->GetComponent<CoinsChest>();
}

}  // namespace

// Each kind laid where the runner stands: its one event on the first touch, nothing on a second
// touch, and its line in the pickups list marked taken.
TEST(Pickups, EachKindFiresOnceHoweverOftenItIsEntered) {
    struct Case {
        const char* type;
        const char* event;
        const char* kind;
    };
    // The chest is laid here without a "coins" parameter, so 20 is what it pays by default; a
    // chest laid further down with 35 raises "ChangeCoins 35".
    const Case cases[] = {{"coinLine", "ChangeCoins 1", "coin"},
                          {"heart", "ChangeHearts 1", "heart"},
                          {"brokenHeart", "ChangeHearts -1", "brokenHeart"},
                          {"mysteryBox", "ScrollMysteryItems", "mysteryBox"},
                          {"coinChest", "ChangeCoins 20", "coinChest"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PickupsFixture f;
        // A count of 1 makes the line a single coin, so one touch gives exactly one "ChangeCoins
        // 1".
        GameObject* go = f.Lay(c.type, 0, 0, 0, {{"count", 1}});
        f.game.Frames(3);
        EXPECT_EQ(f.Count(c.event), 1);
        // Enter again, as a runner bouncing back into it would.
        PickupOf(go)->OnTriggerEnter(f.runnerBody());
        f.game.Frames(3);
        // The second touch was a direct call that bypassed physics, so the refusal has to come
        // from the pickup itself.
        EXPECT_EQ(f.Count(c.event), 1);
        const auto& entries = LevelPickups::Instance->entries;
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries.back().kind, c.kind);
        EXPECT_TRUE(entries.back().taken);
        EXPECT_EQ(entries.back().by, "Character");
    }
}

TEST(Pickups, ACoinTouchedByRunnerAndPetInOneStepCountsOnce) {
    PickupsFixture f;
    f.GivePet(0, 9);
    // The pet stands where the runner stands, so both bodies overlap the coin from its first step.
    Transform& pet = PetScript::Instance->transform();
    pet.SetPosition(f.runner().jumper->position());
    GameObject* line = f.Lay("coinLine", 0, 0, 0, {{"count", 1}});
    GameObject* coinGo = line->GetComponentInChildren<LumoCoin>()->gameObject();
    auto* probe = coinGo->AddComponent<ContactProbe>();
    // The number is set before the frame runs, so contacts raised inside that frame carry it.
    for (int i = 0; i < 4; ++i) {
        ContactProbe::frame = i;
        f.game.Frame();
    }
    // One contact from the runner and one from the pet. This has to stop the test on failure,
    // since the next lines index both entries.
    ASSERT_EQ(probe->enters.size(), 2u);
    EXPECT_EQ(probe->enters[0].second, probe->enters[1].second) << "both touches in one step";
    EXPECT_NE(probe->enters[0].first, probe->enters[1].first);
    EXPECT_EQ(f.Count("ChangeCoins 1"), 1);
    EXPECT_DOUBLE_EQ(GameManager::TotalCoins, 1.0);
    EXPECT_FALSE(coinGo->GetComponent<LumoCoin>()->active);
}

TEST(Pickups, ACoinTakenByThePetIsNotTakenAgainByTheRunner) {
    PickupsFixture f;
    GameObject* line = f.Lay("coinLine", 0, 0, 0, {{"count", 1}});
    auto* coin = line->GetComponentInChildren<LumoCoin>();
    int heard = 0;
    coin->coinCollected.Add(nullptr, [&](LumoCoin* c) { heard += c == coin; });
    // Taken before a frame has run, so the pet's claim comes ahead of the runner's first contact.
    // Collect returns true for the take that counts.
    EXPECT_TRUE(coin->Collect("Pet"));
    f.game.Frames(3);  // the runner's body is on it too
    EXPECT_EQ(f.Count("ChangeCoins 1"), 1);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(coin->coin.Get()->activeSelf());
    EXPECT_EQ(LevelPickups::Instance->entries.back().by, "Pet");
}

TEST(Pickups, AChestOpensItsLidWhenItsSegmentWakesUp) {
    PickupsFixture f;
    const int index = 8;
    ASSERT_FALSE(f.gen().Segment(index)->activated);
    auto* chest = f.Lay("coinChest", 12, 0, index)->GetComponent<CoinsChest>();
    ASSERT_NE(chest->chestLid, nullptr);
    // Read afresh on each call, in degrees about z: 0 is shut and 60 is fully open.
    auto lidAngle = [&] { return chest->chestLid->localEulerAngles().z; };
    EXPECT_NEAR(lidAngle(), 0.0f, 0.01f);
    EXPECT_FALSE(chest->glowParticles.Get()->activeSelf());

    // Carry the runner along until the generator wakes the chest's segment.
    PathFollower& follower = *f.runner().runner;
    // Segment 5 is three short of the chest's segment, so the generator has to wake it as the
    // runner moves on, not because the test switched it on.
    follower.currentSegment = 5;
    follower.distance = 0;
    f.game.RunUntil([&] { return f.gen().Segment(index)->activated; }, 1.0f);
    ASSERT_TRUE(f.gen().Segment(index)->activated);
    EXPECT_TRUE(chest->glowParticles.Get()->activeSelf());
    f.game.Seconds(0.4f);
    // Part way after 0.4 s and at rest after 1.1 s in all: the lid swings open and does not jump
    // to its end angle.
    EXPECT_GT(lidAngle(), 5.0f);
    EXPECT_LT(lidAngle(), 58.0f);
    f.game.Seconds(0.7f);
    EXPECT_NEAR(lidAngle(), 60.0f, 0.1f);
    // Opening the lid is not taking the chest; it can still pay.
    EXPECT_FALSE(chest->used);
}

TEST(Pickups, AChestWhoseSegmentNeverWokePaysOnceWithItsLidShut) {
    PickupsFixture f;
    const int last = int(f.gen().segments.size()) - 1;
    auto* chest = f.Lay("coinChest", 4, 0, last, {{"coins", 35}})->GetComponent<CoinsChest>();
    // No frame runs in this test, so the payment and the hiding of the base must happen inside the
    // call itself.
    chest->CollectChest();
    chest->CollectChest();
    EXPECT_EQ(f.Count("ChangeCoins 35"), 1);
    EXPECT_NEAR(chest->chestLid->localEulerAngles().z, 0.0f, 0.01f);
    EXPECT_FALSE(chest->chestBase->gameObject()->activeSelf());
}

TEST(Pickups, HeartsShowTheChosenLookAndSwapItWhenTheChoiceChanges) {
    PickupsFixture f;
    auto modelName = [](GameObject* heart) {
        // No frame runs between a swap and the next look, so a replaced model may still be listed
        // as a child; skipping destroyed ones finds the new model. The sparkles share the name
        // prefix and are left out.
        for (GameObject* c : heart->children())
            if (!c->IsDestroyed() && c->name.rfind("Heart", 0) == 0 && c->name != "HeartSparkles")
                return c->name;
        return std::string("none");
    };
    GameObject* heart = f.Lay("heart", 12, 1.5f, 1);
    GameObject* broken = f.Lay("brokenHeart", 12, -1.5f, 1);
    EXPECT_EQ(modelName(heart), "Heart0");
    CollectHeart::currentHeartId = 4;
    GameManager::ChangeHeartsModels.Invoke();
    EXPECT_EQ(modelName(heart), "Heart4");
    EXPECT_EQ(modelName(broken), "Heart4");
    {
        // Opened before the event is raised, so that the message is caught.
        LogCapture log;
        CollectHeart::currentHeartId = 42;  // a damaged save
        GameManager::ChangeHeartsModels.Invoke();
        EXPECT_EQ(modelName(heart), "Heart0");
        EXPECT_EQ(modelName(broken), "Heart0");
        EXPECT_TRUE(log.Contains("CurrentHeartId 42 is not one of the 9 models; showing model 0"));
    }
}

TEST(Pickups, TheStoredHeartLookAndPetReachThePickupsAndThePet) {
    struct Case {
        nlohmann::json purchased;
        int storedPet;
        int storedHeart;
        int petId;
        int shownPet;  // -1 none
        const char* log;
    };
    // An id outside the models is kept as stored while another model stands in: 12 stays in
    // currentPetId, the pet is on, and model 0 is shown. With no purchases stored, even a valid id
    // such as 3 reads as -1.
    const Case cases[] = {
        {nlohmann::json::array({0, 1, 2}), 2, 3, 2, 2, ""},
        {nullptr, 3, 0, -1, -1, ""},  // no pets: no pet
        {nlohmann::json::array({0, 1}), 12, 0, 12, 0, "CurrentPetId 12 is not one of the 9 models"},
        {nlohmann::json::array({0}), -7, 0, -7, -1, ""},  // below -1 reads as none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedPet);
        LogCapture log;
        // The store is filled in the setup callback, so the values are there when the scene loads
        // them.
        GameFixture game([&](Scene& sc) {
            KeyValueStore& store = sc.System<Storage>().values();
            if (!c.purchased.is_null()) store.SetJson("PurchasedPets", c.purchased);
            store.SetInt("CurrentPetId", c.storedPet);
            store.SetInt("CurrentHeartId", c.storedHeart);
        });
        EXPECT_EQ(CollectHeart::currentHeartId, c.storedHeart);
        EXPECT_EQ(PetScript::currentPetId, c.petId);
        PetScript& pet = *PetScript::Instance;
        EXPECT_EQ(pet.petOn, c.petId >= 0);
        // Index of the active model, or -1 when none is active.
        int shown = -1;
        for (size_t i = 0; i < pet.petAnims.size(); ++i)
            if (pet.petAnims[i]->gameObject()->activeSelf()) shown = int(i);
        EXPECT_EQ(shown, c.shownPet);
        if (*c.log) {
            EXPECT_TRUE(log.Contains(c.log));
        }
    }
}
