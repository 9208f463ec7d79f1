/*
 * Drives one character model and checks which animator triggers, states, effects and parents its
 * CharacterAnimations component produces. A request sets a trigger, and the animator consumes it
 * on the next frame, so tests look for the trigger before running a frame or for the state name
 * after one. Waits, delayed punches, turns and clip key frames need game time, which ModelFixture
 * supplies in steps of a sixtieth of a second. GameManager events and statics, the
 * CharacterController and the CharactersManager roster are shared inputs, so a test sets the
 * values it depends on before raising an event.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "game/characters/characters_manager.h"
#include "game/characters/roster_loader.h"
#include "game/core/game_manager.h"
#include "game/presentation/particles_manager.h"
#include "game/run/character_controller.h"
#include "platform/anim/spring_bone.h"

using namespace lumo;
using lumo::test::ModelFixture;

TEST(CharacterAnimations, WalkSendsATriggerOnlyWhenTheWalkStateChanges) {
    ModelFixture f;
    // Drops whatever the setup frame left pending, so that Fired reports what this test asked for.
    f.ClearTriggers();
    f.drv().Walk(true);
    EXPECT_TRUE(f.Fired("Walking"));
    // The first look cleared the trigger, so a repeated request that sent it again would show up
    // here.
    f.drv().Walk(true);
    EXPECT_FALSE(f.Fired("Walking"));
    f.drv().Walk(false);
    EXPECT_TRUE(f.Fired("Idle"));
    EXPECT_FALSE(f.Fired("Walking"));
}

TEST(CharacterAnimations, NoWalkingDuringARunningStretch) {
    ModelFixture f;
    f.ClearTriggers();
    // Set directly and not through Run, so no Running trigger is pending and the refusal of Walk
    // is seen alone.
    f.drv().running = true;
    f.drv().Walk(true);
    f.drv().Walk(false);
    EXPECT_FALSE(f.Fired("Walking"));
    EXPECT_FALSE(f.Fired("Idle"));
    EXPECT_FALSE(f.drv().walking);
}

TEST(CharacterAnimations, RunStartsAndEndsTheRunningStretch) {
    ModelFixture f;
    f.ClearTriggers();
    f.drv().Run(true);
    EXPECT_TRUE(f.Fired("Running"));
    f.drv().Run(true);
    // No frame has run, so a start still pending here would reach the animator together with the
    // stop. Run(false) has to leave Idle as the one of the two that is set.
    f.drv().Run(false);
    EXPECT_FALSE(f.Fired("Running"));  // a pending start is taken back
    EXPECT_TRUE(f.Fired("Idle"));
}

TEST(CharacterAnimations, FallingFiresOnceAndLandingLocksWalkingForHalfASecond) {
    ModelFixture f;
    f.ClearTriggers();
    f.drv().walking = true;
    // Stands for several frames in the air, where the request is repeated while the fall lasts.
    for (int i = 0; i < 5; ++i) f.drv().Fall();
    EXPECT_TRUE(f.Fired("Falling"));
    EXPECT_FALSE(f.drv().canWalk);
    EXPECT_FALSE(f.drv().walking);
    // Five calls before a look cannot show whether the trigger was set once or five times. The
    // look cleared it, so this further call proves that a fall already under way sends nothing.
    f.drv().Fall();
    EXPECT_FALSE(f.Fired("Falling"));

    f.drv().FallingEnd();
    EXPECT_TRUE(f.Fired("FallingEnd"));
    EXPECT_FALSE(f.animator().IsTriggerSet("Falling"));
    f.drv().Walk(true);
    EXPECT_FALSE(f.Fired("Walking"));
    // 0.4 s is 24 frames and the 0.15 s below is 9 more, so the two looks fall at 0.40 s and 0.55
    // s, on either side of the half second.
    f.Seconds(0.4f);
    f.drv().Walk(true);
    EXPECT_FALSE(f.Fired("Walking"));
    f.Seconds(0.15f);
    // Walk sends a trigger on a change of state, so the refused calls above must not have recorded
    // the model as walking, or this one would stay silent.
    f.drv().Walk(true);
    EXPECT_TRUE(f.Fired("Walking"));
}

TEST(CharacterAnimations, ASecondLandingRestartsTheWait) {
    ModelFixture f;
    f.drv().Fall();
    f.drv().FallingEnd();
    f.Seconds(0.3f);
    f.drv().FallingEnd();
    f.Seconds(0.3f);  // 0.6 s after the first landing, 0.3 s after the second
    // A wait left over from the first landing would have unlocked walking at 0.5 s. The second one
    // runs from 0.3 s to 0.8 s, and the last look comes at 0.85 s.
    EXPECT_FALSE(f.drv().canWalk);
    f.Seconds(0.25f);
    EXPECT_TRUE(f.drv().canWalk);
}

TEST(CharacterAnimations, GenderedActionsPickTheirTrigger) {
    struct Case {
        // Pointer to a member function, so one loop can call the three actions with either gender.
        void (CharacterAnimations::*action)(Gender);
        Gender gender;
        const char* trigger;
    };
    const Case cases[] = {
        {&CharacterAnimations::ShakeHands, Gender::Male, "ShakingHandsGuy"},
        {&CharacterAnimations::ShakeHands, Gender::Female, "ShakingHandsGirl"},
        {&CharacterAnimations::Kiss, Gender::Female, "KissingGirl"},
        {&CharacterAnimations::Kiss, Gender::Male, "KissingGuy"},
        {&CharacterAnimations::HighFive, Gender::Female, "HighFiveGirl"},
        {&CharacterAnimations::HighFive, Gender::Male, "HighFiveGuy"},
    };
    ModelFixture f;
    for (const Case& c : cases) {
        // The rows share one model and no frame runs to consume triggers, so they are cleared by
        // hand.
        f.ClearTriggers();
        (f.drv().*c.action)(c.gender);
        EXPECT_TRUE(f.Fired(c.trigger)) << c.trigger;
    }
}

// Relies on a trigger and its state having the same name. The model is not reset between rounds,
// so a state must also be reachable from the one before it, within a single frame.
TEST(CharacterAnimations, EveryTriggerReachesItsState) {
    ModelFixture f;
    for (int i = 0; i < kCharAnimCount; ++i) {
        auto a = static_cast<CharAnim>(i);
        f.drv().AnimOn(a);
        f.Frames(1);
        EXPECT_EQ(f.animator().CurrentStateName(), CharAnimName(a));
        EXPECT_FALSE(f.animator().IsTriggerSet(CharAnimName(a)));
    }
}

TEST(CharacterAnimations, LooseLegsGoStiffOnTheNextTrigger) {
    ModelFixture f;
    f.drv().Hang();
    EXPECT_TRUE(f.drv().flexyLegs);
    // Counts the upper legs whose spring is enabled. A leg without a spring adds nothing, so the 2
    // expected first shows that both springs exist before 0 is taken to mean switched off.
    auto springsOn = [&] {
        int on = 0;
        for (HumanBone b : {HumanBone::LeftUpperLeg, HumanBone::RightUpperLeg})
            if (auto* s = f.skeleton().GetBone(b)->GetComponent<SpringBone>()) on += s->enabled() ? 1 : 0;
        return on;
    };
    EXPECT_EQ(springsOn(), 2);
    f.Frames(30);
    f.drv().Wave();
    // Checked before a frame runs: the legs stiffen in the request itself, not when the animator
    // changes state.
    EXPECT_FALSE(f.drv().flexyLegs);
    EXPECT_EQ(springsOn(), 0);
    f.Frames(1);
    EXPECT_EQ(f.animator().CurrentStateName(), "Waving");
}

TEST(CharacterAnimations, PunchesFireAfterTheirDelays) {
    ModelFixture f;
    f.ClearTriggers();
    // Both delays start now and run side by side. The looks come at 0.45 s, 0.55 s and 1.15 s:
    // before the kick at 0.5 s, between the two, and after the fall at 1.1 s.
    f.drv().Punch(0.5f);
    f.drv().RecivePunch(1.1f);
    f.Seconds(0.45f);
    EXPECT_EQ(f.animator().CurrentStateName(), "Idle");
    f.Seconds(0.1f);
    EXPECT_EQ(f.animator().CurrentStateName(), "DropKick");
    f.Seconds(0.6f);
    EXPECT_EQ(f.animator().CurrentStateName(), "DropKickFall");
}

TEST(CharacterAnimations, ClipKeyFramesSpawnTheirEffects) {
    ModelFixture f;
    GameObject* pmGo = f.scene.CreateGameObject("ParticlesManager");
    pmGo->AddComponent<ParticlesManager>();
    f.Frames(1);
    Transform* hand = f.skeleton().GetBoneTransform(HumanBone::LeftHand);
    // The bone may already have children, so the effect is seen as a rise in their number.
    size_t before = hand->gameObject()->children().size();
    f.drv().HighFive(Gender::Female);
    f.Seconds(0.6f);
    EXPECT_GT(hand->gameObject()->children().size(), before);

    Transform* chest = f.skeleton().GetBoneTransform(HumanBone::Chest);
    before = chest->gameObject()->children().size();
    f.drv().Hug();
    f.Seconds(0.5f);
    EXPECT_GT(chest->gameObject()->children().size(), before);
}

TEST(CharacterAnimations, CreatingTheEndGroupRemovesEveryLiveModel) {
    ModelFixture f;
    // The model is gone after the frame, so f.model must not be followed then; the Ref turns false
    // instead.
    Ref<GameObject> model(f.model);
    GameManager::CreateEndGroup.Invoke();
    f.Frames(1);
    EXPECT_FALSE(model);
}

TEST(CharacterAnimations, BalloonHangsOnlyActiveCharacters) {
    ModelFixture f;
    f.drv().isActive = false;
    GameManager::BallonInflate.Invoke();
    EXPECT_FALSE(f.drv().flexyLegs);
    // The same event now takes effect, so the first one was ignored because of the flag and not
    // for want of a listener.
    f.drv().isActive = true;
    GameManager::BallonInflate.Invoke();
    EXPECT_TRUE(f.drv().flexyLegs);
    EXPECT_TRUE(f.Fired("Hanging"));
}

TEST(CharacterAnimations, PlayerNeverGetsATrailAndLowLoveRemovesOne) {
    ModelFixture f;
    f.scene.CreateGameObject("ParticlesManager")->AddComponent<ParticlesManager>();
    f.drv().isActive = true;
    f.drv().isPlayer = true;
    // High enough for a trail, as a companion gets one at level 2, so being the player is what
    // prevents it here.
    GameManager::CurrentLoveLevel = 3;
    f.drv().CheckTrail();
    EXPECT_FALSE(f.drv().currentTrail);

    f.drv().isPlayer = false;
    GameObject* fake = f.scene.CreateGameObject("Trail", f.model);
    f.drv().currentTrail = fake;
    GameManager::CurrentLoveLevel = 1;
    GameManager::LoveLevelChanged.Invoke(1);
    EXPECT_FALSE(f.drv().currentTrail);
    // No frame has run since, so the destroyed object can still be asked.
    EXPECT_TRUE(fake->IsDestroyed());
}

TEST(CharacterAnimations, AJumpFallsOnceAndLandsOnce) {
    ModelFixture f;
    GameObject* jumper = f.scene.CreateGameObject("jumper");
    f.scene.CreateGameObject("CharacterController", jumper)->AddComponent<CharacterController>();
    f.Frames(1);
    // The controller takes the node it hangs under as its jumper, so moving that node is how this
    // test sets the runner's height.
    ASSERT_EQ(CharacterController::Instance->jumper, &jumper->transform());
    GameManager::gameState = GameState::LevelPlaying;
    f.drv().isActive = true;
    // Run before the triggers are cleared, so whatever the driver sends on becoming active is not
    // counted.
    f.Frames(2);
    f.ClearTriggers();
    int falls = 0, landings = 0;
    // One frame of the driver by hand, so its triggers can be read before the animator takes them.
    auto frame = [&](float height) {
        // The height is set before Update so that the driver sees it in the same step. Fired also
        // clears the trigger, so one sent in five steps would be counted five times.
        jumper->transform().SetLocalPosition({0, height, 0});
        f.drv().Update();
        falls += f.Fired("Falling") ? 1 : 0;
        landings += f.Fired("FallingEnd") ? 1 : 0;
    };
    // A fall starts at 0.3: the step at 0.29 still counts as ground, the one at 0.3 below does
    // not.
    for (float h : {0.1f, 0.2f, 0.29f}) frame(h);
    EXPECT_EQ(falls, 0);
    for (float h : {0.3f, 1.5f, 4.0f, 2.0f, 0.5f}) frame(h);
    EXPECT_EQ(falls, 1);
    EXPECT_EQ(landings, 0);
    // Repeated steps on the ground must not count as further landings, which would also restart
    // the wait.
    for (int i = 0; i < 5; ++i) frame(0.0f);
    EXPECT_EQ(landings, 1);
    // Walking waits half a second after the landing.
    f.drv().Walk(true);
    EXPECT_FALSE(f.Fired("Walking"));
    // The steps made by hand let no game time pass, so the whole half second has to come from
    // these frames: 24 here and 9 below.
    f.Seconds(0.4f);
    f.drv().Walk(true);
    EXPECT_FALSE(f.Fired("Walking"));
    f.Seconds(0.15f);
    f.drv().Walk(true);
    EXPECT_TRUE(f.Fired("Walking"));
}

TEST(CharacterAnimations, RunnerStretchSwitchesRunningOnItsOwn) {
    ModelFixture f;
    GameObject* jumper = f.scene.CreateGameObject("jumper");
    auto* cc = f.scene.CreateGameObject("CharacterController", jumper)->AddComponent<CharacterController>();
    GameManager::gameState = GameState::LevelPlaying;
    f.drv().isActive = true;
    f.Frames(2);
    // Set on the controller alone; the driver has to notice it in its own update and send the
    // trigger.
    cc->running = true;
    f.Frames(2);
    EXPECT_EQ(f.animator().CurrentStateName(), "Running");
    EXPECT_TRUE(f.drv().runningNow);
    cc->running = false;
    f.Frames(20);
    EXPECT_EQ(f.animator().CurrentStateName(), "Idle");
    // Outside the level the driver leaves the runner alone.
    GameManager::gameState = GameState::LevelFinished;
    // The same switch that started a run during play now changes nothing, because the game state
    // is checked first.
    cc->running = true;
    f.Frames(5);
    EXPECT_EQ(f.animator().CurrentStateName(), "Idle");
}

TEST(CharacterAnimations, CompanionTrailFollowsGenderAndLoveLevel) {
    struct Case {
        int player, companion;  // roster ids
        bool hearts;
    };
    ModelFixture f;
    auto* pm = f.scene.CreateGameObject("ParticlesManager")->AddComponent<ParticlesManager>();
    // The roster is handed over while the object is being built, ahead of the frame after which
    // Characters is read.
    f.scene.Instantiate(Template{"CharactersManager", [](GameObject& g) {
                                     g.AddComponent<CharactersManager>()->_characters = RosterLoader::Load();
                                 }});
    f.Frames(1);
    ASSERT_NE(CharactersManager::Characters, nullptr);
    auto& roster = *CharactersManager::Characters;
    // A woman with a man gets hearts; two men get the friendship trail.
    int woman = -1, man = -1, man2 = -1;
    // Keeps the first woman, the first man and the last of the other men. With men at 1, 4 and 6,
    // man is 1 and man2 is 6, since later men overwrite man2.
    for (size_t i = 0; i < roster.size(); ++i) {
        if (roster[i].gender == Gender::Female && woman < 0)
            woman = int(i);
        else if (roster[i].gender == Gender::Male)
            (man < 0 ? man : man2) = int(i);
    }
    ASSERT_GE(woman, 0);
    // man2 is filled only after man, so this check covers both.
    ASSERT_GE(man2, 0);
    const Case cases[] = {{woman, man, true}, {man, man2, false}};
    for (const Case& c : cases) {
        CharactersManager::currentCharacter = roster[size_t(c.player)];
        CharactersManager::currentNpc = roster[size_t(c.companion)];
        f.drv().isActive = true;
        f.drv().isPlayer = false;
        // The static and the event's argument are set to the same level, as they are for the drop
        // to 1 below.
        GameManager::CurrentLoveLevel = 2;
        GameManager::LoveLevelChanged.Invoke(2);
        ASSERT_TRUE(f.drv().currentTrail);
        // A spawned effect bears the name of its template, so the name tells which trail was
        // chosen.
        EXPECT_EQ(f.drv().currentTrail->name, c.hearts ? pm->heartsTrail.name : pm->friendsTrail.name);
        GameManager::CurrentLoveLevel = 1;
        GameManager::LoveLevelChanged.Invoke(1);
        EXPECT_FALSE(f.drv().currentTrail);
        // Lets the removed trail go before the next pair is tried on the same model.
        f.Frames(1);
    }
}

TEST(CharacterAnimations, RotateTurnsTheModelOverASecond) {
    ModelFixture f;
    f.drv().Rotate(90);
    f.Seconds(0.5f);
    float half = EulerFromQuat(f.model->transform().localRotation()).y;
    // The wide range shows that the turn is under way at half a second, neither still waiting nor
    // already done, without fixing its easing.
    EXPECT_GT(half, 10.0f);
    EXPECT_LT(half, 85.0f);
    f.Seconds(0.6f);
    EXPECT_NEAR(EulerFromQuat(f.model->transform().localRotation()).y, 90.0f, 0.5f);
}

TEST(CharacterAnimations, RopeParentFacesTheBalloonBySide) {
    for (bool player : {true, false}) {
        ModelFixture f;
        GameObject* node = f.scene.CreateGameObject("charNode");
        node->transform().SetPosition({5, 7, 1});
        f.drv().isPlayer = player;
        f.drv().RopeParent(&node->transform());
        f.Frames(1);
        EXPECT_EQ(f.model->parent(), node);
        // The node is away from the origin, so a model that kept its old place or offset would be
        // caught.
        EXPECT_LT(glm::length(f.model->transform().position() - Vec3(5, 7, 1)), 1e-4f);
        float yaw = EulerFromQuat(f.model->transform().localRotation()).y;
        // A companion's quarter turn the other way is read as 270, not -90.
        EXPECT_NEAR(yaw, player ? 90.0f : 270.0f, 0.01f);
    }
}

TEST(CharacterAnimations, AGoneModelIgnoresRequests) {
    ModelFixture f;
    CharacterAnimations* d = &f.drv();
    Ref<GameObject> model(f.model);
    // The raw pointer may be used until the frame ends; after that, the Ref is what tells that the
    // model is gone.
    f.scene.Destroy(f.model);
    // Until the end of the frame the component still exists; asking it for anything is harmless.
    d->AnimOn(CharAnim::Waving);
    d->Walk(true);
    d->FallingEnd();
    f.Frames(2);
    EXPECT_FALSE(model);
}

TEST(CharacterAnimations, BalloonFinishHangsEachRiderFromItsNode) {
    for (bool player : {true, false}) {
        ModelFixture f;
        GameObject* n1 = f.scene.CreateGameObject("charNode1");
        GameObject* n2 = f.scene.CreateGameObject("charNode2");
        f.drv().isActive = true;
        f.drv().isPlayer = player;
        // Set before the event, because the finish type decides whether the riders are hung from
        // the nodes.
        GameManager::finishType = FinishType::Ballon;
        GameManager::BallonInflate.Invoke();
        f.Frames(1);
        // The driver is not given the nodes; it has to find them in the scene, charNode1 for the
        // player and charNode2 for the companion.
        EXPECT_EQ(f.model->parent(), player ? n1 : n2);
        EXPECT_TRUE(f.drv().flexyLegs);
        EXPECT_EQ(f.animator().CurrentStateName(), "Hanging");
    }
    // A gun finish hangs nobody from anything.
    ModelFixture f;
    // The node is there on purpose: the model staying without a parent then comes from the finish
    // type and not from a missing node.
    f.scene.CreateGameObject("charNode1");
    f.drv().isActive = true;
    f.drv().isPlayer = true;
    GameManager::finishType = FinishType::Gun;
    GameManager::BallonInflate.Invoke();
    f.Frames(1);
    EXPECT_EQ(f.model->parent(), nullptr);
}

namespace {

// Every object in the scene with that name (effects are found by their template's name).
std::vector<GameObject*> AllNamed(Scene& scene, const std::string& name) {
    // Walks the tree with a stack of its own, so the order of the result is not the scene's order.
    // Inactive objects are included; destroyed ones are left out, though their children are still
    // visited.
    std::vector<GameObject*> found;
    std::vector<GameObject*> open = scene.Roots();
    while (!open.empty()) {
        GameObject* g = open.back();
        open.pop_back();
        if (g->name == name && !g->IsDestroyed()) found.push_back(g);
        for (GameObject* c : g->children()) open.push_back(c);
    }
    return found;
}

}  // namespace

// Each effect comes once, at its clip's key frame (not when the trigger is fired), where that
// clip wants it: the high five on the hand, the kick at the foot in the world.
TEST(CharacterAnimations, ClipEffectsComeOnceAtTheirKeyFrame) {
    struct Case {
        CharAnim anim;
        // Pointer to a member of ParticlesManager, so a row names its effect and the loop reads
        // the template's name from the live manager.
        Template ParticlesManager::*effect;
        HumanBone bone;
        bool childOfBone;
        float keyTime;  // seconds into the clip
    };
    const Case cases[] = {
        {CharAnim::HighFiveGirl, &ParticlesManager::highFiveParticles, HumanBone::LeftHand, true, 0.45f},
        {CharAnim::HighFiveGuy, &ParticlesManager::highFiveParticles, HumanBone::LeftHand, true, 0.45f},
        {CharAnim::DropKick, &ParticlesManager::kickParticles, HumanBone::LeftFoot, false, 0.45f},
        {CharAnim::ShakingHandsGuy, &ParticlesManager::heartsParticles, HumanBone::Chest, true, 0.3f},
        {CharAnim::KissingGirl, &ParticlesManager::heartsParticles, HumanBone::Chest, true, 0.5f},
        {CharAnim::Huglong, &ParticlesManager::heartsParticles, HumanBone::Chest, true, 0.6f},
    };
    for (const Case& c : cases) {
        ModelFixture f;
        auto* pm = f.scene.CreateGameObject("ParticlesManager")->AddComponent<ParticlesManager>();
        // Moved and turned away from the origin, so an effect placed in local instead of world
        // space would land visibly wrong.
        f.model->transform().SetPosition({2, 0, -3});
        f.model->transform().SetLocalEulerAngles({0, 30, 0});
        f.Frames(1);
        const std::string fx = (pm->*c.effect).name;
        f.drv().AnimOn(c.anim);
        // Stops about 0.12 s short of the key frame, then runs 0.2 s across it. For a key at 0.45
        // s that is 20 frames, then 12 more, so the looks come at about 0.33 s and 0.53 s.
        f.Seconds(c.keyTime - 0.12f);
        EXPECT_TRUE(AllNamed(f.scene, fx).empty()) << CharAnimName(c.anim) << ": too early";
        f.Seconds(0.2f);
        auto spawned = AllNamed(f.scene, fx);
        // Exactly one: an effect repeated on the frames after the key would be counted as well.
        // The lines below need the first entry.
        ASSERT_EQ(spawned.size(), 1u) << CharAnimName(c.anim);
        Transform* bone = f.skeleton().GetBoneTransform(c.bone);
        if (c.childOfBone) {
            EXPECT_EQ(spawned[0]->parent(), bone->gameObject()) << CharAnimName(c.anim);
        } else {
            // The kick's burst stays in the world where it happened and does not follow the foot
            // back.
            EXPECT_EQ(spawned[0]->parent(), nullptr) << CharAnimName(c.anim);
            // Spawned where the foot was at the key frame: within a short step of it now.
            EXPECT_LT(glm::length(spawned[0]->transform().position() - bone->position()), 0.6f);
            // A quaternion and its negative are the same rotation, hence the absolute value.
            // 0.9999 allows a difference of about 1.6 degrees.
            EXPECT_GT(
                std::fabs(glm::dot(spawned[0]->transform().rotation(), f.model->transform().rotation())),
                0.9999f);
            // ...and that is the foot thrust out in front, not the one tucked under.
            Vec3 hips = f.skeleton().GetBoneTransform(HumanBone::Hips)->position();
            // Projecting onto the model's forward direction gives the distance ahead of the hips
            // whichever way the model is turned.
            float ahead = glm::dot(spawned[0]->transform().position() - hips, f.model->transform().forward());
            EXPECT_GT(ahead, 0.5f) << "the burst is " << ahead << " m ahead of the hips";
        }
    }
}

// Hearts only for a pair that may kiss; a same-gender pair or one marked no-kiss gets the
// friendship sparkles.
TEST(CharacterAnimations, FriendsEffectShowsHeartsOnlyForAKissingPair) {
    ModelFixture f;
    auto* pm = f.scene.CreateGameObject("ParticlesManager")->AddComponent<ParticlesManager>();
    f.scene.Instantiate(Template{"CharactersManager", [](GameObject& g) {
                                     g.AddComponent<CharactersManager>()->_characters = RosterLoader::Load();
                                 }});
    f.Frames(1);
    ASSERT_NE(CharactersManager::Characters, nullptr);
    auto& roster = *CharactersManager::Characters;
    auto byName = [&](const std::string& n) -> const Character& {
        for (const Character& c : roster)
            if (c.characterName == n) return c;
        // Fails the test but carries on, as the lambda still has to return a character.
        ADD_FAILURE() << "no " << n << " in the roster";
        return roster[0];
    };
    // Mila and Tessa are women, Bruno and Remy men. The last case marks Mila and Bruno's
    // relationship as no-kiss.
    struct Case {
        const char *a, *b;
        bool markNoKiss;
        bool hearts;
    };
    // The marked pair comes last because the mark is made on the manager that the rows share; the
    // same two are expected to show hearts in the first row, before it.
    const Case cases[] = {{"Mila", "Bruno", false, true},
                          {"Bruno", "Remy", false, false},
                          {"Mila", "Tessa", false, false},
                          {"Bruno", "Mila", true, false}};
    Transform* chest = f.skeleton().GetBoneTransform(HumanBone::Chest);
    for (const Case& c : cases) {
        CharactersManager::currentCharacter = byName(c.a);
        CharactersManager::currentNpc = byName(c.b);
        if (c.markNoKiss) CharactersManager::Instance->NoKissRelationships(c.a, c.b);
        // No frame runs between rows, so earlier effects are still in the scene and the rise is
        // compared, not the total. By the last row there is one hearts effect and two friendship
        // ones, and the latter become three.
        size_t hearts = AllNamed(f.scene, pm->heartsParticles.name).size();
        size_t friends = AllNamed(f.scene, pm->friendsParticles.name).size();
        f.drv().FriendsEffect();
        EXPECT_EQ(AllNamed(f.scene, pm->heartsParticles.name).size(), hearts + (c.hearts ? 1 : 0))
            << c.a << c.b;
        EXPECT_EQ(AllNamed(f.scene, pm->friendsParticles.name).size(), friends + (c.hearts ? 0 : 1))
            << c.a << c.b;
        // Checks the effects of this kind from earlier rows too, as they all hang on the chest.
        for (GameObject* g :
             AllNamed(f.scene, c.hearts ? pm->heartsParticles.name : pm->friendsParticles.name))
            EXPECT_EQ(g->parent(), chest->gameObject());
    }
}
