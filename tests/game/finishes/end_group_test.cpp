/*
 * Puts the end-of-level couple through its statuses, first as a table of expected poses and then
 * as live objects in a scene. GroupFixture builds a group from its template, hands it a
 * relationship and lets two frames pass, after which the tests read back the pose, the animator
 * states and the effect objects. The tests of a real finish use FinishFixture alone and read the
 * group through the console's endGroup entry. The managers and events are reached through statics,
 * so a fixture has to exist before a test touches them.
 */
#include <gtest/gtest.h>

#include <string>

#include "finish_fixture.h"
#include "game/finishes/finish_feedback.h"
#include "game/presentation/character_animations.h"
#include "game/ui/popup.h"
#include "platform/anim/animator.h"
#include "platform/anim/skeleton.h"
#include "platform/camera/virtual_camera.h"
#include "platform/scene/game_object.h"

namespace lumo {
namespace {

// Every status for each kind of pair: which clip each plays, how far apart, which effect.
TEST(StatusPose, EachStatusForEachPair) {
    using S = RelationshipStatus;
    using A = CharAnim;
    using F = PoseFeedback;
    const Gender M = Gender::Male, W = Gender::Female;
    // Inputs come first, then the expected pose. a1 goes with g1 and a2 with g2, so swapping the
    // genders must swap the clips, as the two Married rows without noKiss show.
    struct Case {
        S status;
        Gender g1, g2;
        bool noKiss;
        A a1, a2;
        float distance, offset1;
        F feedback;
    };
    // The flag is an input here, so the rows with two of the same gender set it themselves. For
    // Married, M and W without it give the kissing clips and hearts; with it they give Dancing and
    // the friends effect, still at 0.8.
    const Case cases[] = {
        {S::Strangers, M, W, false, A::Waving, A::Waving, 2, 0, F::none},
        {S::Strangers, W, W, true, A::Waving, A::Waving, 2, 0, F::none},
        {S::Friends, M, W, false, A::ShakingHandsGuy, A::ShakingHandsGirl, 1.45f, -0.5f, F::none},
        {S::Friends, W, W, true, A::ShakingHandsGirl, A::ShakingHandsGirl, 1.45f, -0.5f, F::none},
        {S::Friends, M, M, true, A::ShakingHandsGuy, A::ShakingHandsGuy, 1.45f, -0.5f, F::none},
        {S::BestFriends, W, M, false, A::HighFiveGirl, A::HighFiveGuy, 0.9f, 0, F::none},
        {S::BestFriends, M, M, true, A::HighFiveGuy, A::HighFiveGuy, 0.9f, 0, F::none},
        {S::Lovers, M, W, false, A::Hugging, A::Hugging, 1.2f, 0, F::hearts},
        {S::Lovers, W, W, true, A::Hugging, A::Hugging, 1.2f, 0, F::friends},  // two women
        {S::Lovers, M, W, true, A::Hugging, A::Hugging, 1.2f, 0, F::friends},  // marked no-kiss
        {S::Married, M, W, false, A::KissingGuy, A::KissingGirl, 0.8f, 0, F::hearts},
        {S::Married, W, M, false, A::KissingGirl, A::KissingGuy, 0.8f, 0, F::hearts},
        {S::Married, M, W, true, A::Dancing, A::Dancing, 0.8f, 0, F::friends},  // no kiss: they dance
        {S::Married, M, M, true, A::Dancing, A::Dancing, 0.8f, 0, F::friends},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(RelationshipStatusName(c.status)) + (c.noKiss ? " no-kiss" : ""));
        StatusPose p = PoseForStatus(c.status, c.g1, c.g2, c.noKiss, 0.9f);
        EXPECT_EQ(p.anim1, c.a1);
        EXPECT_EQ(p.anim2, c.a2);
        EXPECT_FLOAT_EQ(p.distance, c.distance);
        EXPECT_FLOAT_EQ(p.offset1, c.offset1);
        // Only the first character is ever shifted; the second stays at zero in every row, so the
        // table has no column for it.
        EXPECT_FLOAT_EQ(p.offset2, 0.0f);
        EXPECT_EQ(p.feedback, c.feedback);
    }
}

// A group shown for a relationship, as the relationship card and the gallery show one.
struct GroupFixture {
    FinishFixture f;
    // The group shown last, not owned here. A second Show overwrites the pointer and does not
    // itself destroy the earlier group.
    EndGroupController* group = nullptr;

    EndGroupController& Show(const std::string& a, const std::string& b, RelationshipStatus status,
                             bool noKiss = false) {
        GameObject* go = f.game.scene.Instantiate(EndGroupTemplate());
        // The group stands far from the origin, so the tests compare local positions, which do not
        // depend on this.
        go->transform().SetPosition({-300, 0, 0});
        group = go->GetComponent<EndGroupController>();
        CharacterRelationship r;
        r.charName1 = a;
        r.charName2 = b;
        r.status = status;
        r.noKiss = noKiss;
        group->SetupRelationshipChars(r);
        f.game.Frames(2);
        return *group;
    }
    // A missing model or animator gives an empty string, so the test fails on a comparison with a
    // clip name instead of crashing.
    std::string State(const Ref<CharacterAnimations>& a) {
        return a.Get() && a.Get()->animator() ? a.Get()->animator()->CurrentStateName() : "";
    }
};

TEST(EndGroup, ThePairFacesEachOtherAndPlaysItsStatus) {
    GroupFixture g;
    EndGroupController& e = g.Show("Bruno", "Mila", RelationshipStatus::Married);
    EXPECT_FALSE(e.NoKissPair());
    EXPECT_EQ(e.pose, "Kiss");
    EXPECT_EQ(g.State(e.anim1), "KissingGuy");
    EXPECT_EQ(g.State(e.anim2), "KissingGirl");
    EXPECT_EQ(e.playingFeedback, PoseFeedback::hearts);
    // The distance is counted from the middle to each character: 0.8 for Married puts them at -0.8
    // and 0.8, so 1.6 apart, each turned inwards.
    EXPECT_NEAR(e.char1.Get()->transform().localPosition().x, -0.8f, 1e-4f);
    EXPECT_NEAR(e.char2.Get()->transform().localPosition().x, 0.8f, 1e-4f);
    EXPECT_NEAR(e.char1.Get()->transform().localEulerAngles().y, 90.0f, 0.1f);
    EXPECT_NEAR(e.char2.Get()->transform().localEulerAngles().y, 270.0f, 0.1f);  // -90
    // Married, but the relationship is marked no-kiss: they dance, with the friends effect.
    EndGroupController& d = g.Show("Bruno", "Mila", RelationshipStatus::Married, true);
    EXPECT_EQ(d.pose, "Dance");
    EXPECT_EQ(g.State(d.anim1), "Dancing");
    EXPECT_EQ(d.playingFeedback, PoseFeedback::friends);
}

TEST(EndGroup, APoseBeyondTheStatusIsOnlyAToastUnlessCheatsAreOn) {
    GroupFixture g;
    EndGroupController& e = g.Show("Bruno", "Mila", RelationshipStatus::Friends);
    EXPECT_EQ(e.pose, "ShakeHands");
    // The pair is only at Friends, so Married is out of its reach and the request must change
    // nothing but the toast.
    e.PlayRelationshipAnim(RelationshipStatus::Married, true);
    EXPECT_EQ(Popup::Instance->lastToast(), "Animation not discovered!");
    EXPECT_EQ(e.pose, "ShakeHands");  // the pose on screen is left as it was
    GameManager::Instance->cheatsOn = true;
    // The same call as before, so the cheat flag alone accounts for the different result.
    e.PlayRelationshipAnim(RelationshipStatus::Married, true);
    EXPECT_EQ(e.pose, "Kiss");
}

TEST(EndGroup, ThePoseBeforeStopsItsEffectFirst) {
    GroupFixture g;
    EndGroupController& e = g.Show("Bruno", "Mila", RelationshipStatus::Married);
    GameObject* root = e.gameObject();
    // Without hearts at the start, finding none later would prove nothing.
    ASSERT_TRUE(root->Find("HeartsFeedback"));
    // Strangers has no effect of its own, so nothing may replace the hearts. It ranks below
    // Married, so the request is not held back and cheats are not needed.
    e.PlayRelationshipAnim(RelationshipStatus::Strangers, true);
    // The search waits a frame, so that an effect whose removal is put off to the end of the frame
    // is gone by then.
    g.f.game.Frames(1);
    EXPECT_EQ(root->Find("HeartsFeedback"), nullptr);
    EXPECT_EQ(e.playingFeedback, PoseFeedback::none);
    e.PlayRelationshipAnim(RelationshipStatus::Lovers, true);
    g.f.game.Frames(1);
    EXPECT_TRUE(root->Find("HeartsFeedback"));
}

// After a finish with no new status: the pose only, no win sound, the music goes on.
TEST(EndGroup, OnlyANewStatusCelebrates) {
    for (bool reached : {false, true}) {
        SCOPED_TRACE(reached ? "new status" : "same status");
        FinishFixture f(1);
        f.RunToFinish(20);
        ASSERT_TRUE(f.UntilFinished());
        // Raised after the finish but before the wait below, so it is already known when the pair
        // takes its status pose.
        if (reached) GameManager::NewRelationshipStatus.Invoke();
        auto& log = f.game.scene.System<FinishFeedbackLog>();
        // Drops what the finish itself logged; otherwise an earlier sound or effect could answer
        // the checks below.
        log.played.clear();
        f.game.Seconds(1.1f);
        // Wave is the Strangers pose and is expected in both rounds. Only the three log entries
        // follow the flag.
        EXPECT_EQ(f.Key("endGroup")["pose"], "Wave");
        EXPECT_EQ(log.Has("sound win"), reached);
        EXPECT_EQ(log.Has("music paused"), reached);
        EXPECT_EQ(log.Has("feedback newAnimFeedbacks"), reached);
    }
}

// A group destroyed takes only its own listeners: the others of DoStatusAnims still hear it.
TEST(EndGroup, DestroyingTheGroupKeepsTheOtherListeners) {
    GroupFixture g;
    EndGroupController& e = g.Show("Bruno", "Mila", RelationshipStatus::Strangers);
    int heard = 0;
    // The listener belongs to an object of its own that outlives the group, so removing the
    // group's listeners must not touch it.
    GameObject* other = g.f.game.scene.CreateGameObject("Listener");
    GameManager::DoStatusAnims.Add(other, [&] { ++heard; });
    e.Destroy();
    g.f.game.Frames(1);
    // The static pointer has to be cleared as well, or later code would reach a destroyed group
    // through it.
    EXPECT_EQ(EndGroupController::Instance, nullptr);
    GameManager::DoStatusAnims.Invoke();
    // Exactly one: zero would mean the listener was lost with the group, two that it was called
    // twice.
    EXPECT_EQ(heard, 1);
}

// The game-over fight: the pair shows and the close-up camera looks at it, not at empty floor.
TEST(EndGroup, GameOverShowsThePairToTheCamera) {
    FinishFixture f(1);
    GameManager::LevelStarted.Invoke();
    // Set after the level has started, the same order RunToFinish uses.
    CharactersManager::currentNpc = CharactersManager::GetCharByName("Bruno");
    GameManager::LevelGameOver.Invoke();
    f.game.Frames(2);
    auto group = f.Key("endGroup");
    EXPECT_EQ(group["pose"], "GameOver");
    EXPECT_EQ(group["models"], 2);
    EXPECT_EQ(group["anim1"], "Terrified");
    EXPECT_EQ(group["anim2"], "FightingIdle");
    CameraManager& cams = *CameraManager::Instance;
    // The camera must follow the very object the runner holds as its end group, not merely a point
    // near it.
    EXPECT_EQ(cams.camShop->follow.Get(), f.ctrl().endGroup.Get());
    EXPECT_TRUE(cams.spinAround);
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

// The lovers' hug reads as an embrace: each reaches well past the middle to the other (one arm
// over the other's shoulder), and the heads lie side by side rather than brow to brow.
TEST(EndGroup, LoversEmbrace) {
    GroupFixture g;
    EndGroupController& e = g.Show("Bruno", "Mila", RelationshipStatus::Lovers);
    // Gives the hug time to settle, since the checks below measure bones in the moving pose and
    // not just the clip's name.
    g.f.game.Seconds(1.5f);
    // World position of a bone, or the origin when the model has no skeleton or lacks that bone.
    auto bone = [](const Ref<GameObject>& model, HumanBone b) {
        Skeleton* s = model.Get()->GetComponentInChildren<Skeleton>(true);
        return s && s->GetBoneTransform(b) ? s->GetBoneTransform(b)->position() : Vec3(0);
    };
    // Direction from the first chest to the second, flattened so that height plays no part.
    // Dividing by its length makes the dot products below plain distances along it, which needs
    // the chests to be apart on the floor plane.
    Vec3 axis = bone(e.char2, HumanBone::Chest) - bone(e.char1, HumanBone::Chest);
    axis.y = 0;
    const float apart = glm::length(axis);
    axis /= apart;
    for (int who = 0; who < 2; ++who) {
        const Ref<GameObject>& me = who == 0 ? e.char1 : e.char2;
        SCOPED_TRACE(who == 0 ? "Bruno" : "Mila");
        // Turned round for the second character, so that a positive reach means towards the
        // partner for both.
        const Vec3 towards = who == 0 ? axis : -axis;
        // Keeps the better of the two hands. Starting at zero, a hand behind the chest counts as
        // no reach.
        float reach = 0;
        for (HumanBone hand : {HumanBone::LeftHand, HumanBone::RightHand})
            reach = std::max(reach, glm::dot(bone(me, hand) - bone(me, HumanBone::Chest), towards));
        // With the chests 1.0 apart, one hand must get more than 0.6 towards the other, which is
        // past the middle.
        EXPECT_GT(reach, apart * 0.6f) << "no arm reaches round the other";
    }
    Vec3 between = bone(e.char2, HumanBone::Head) - bone(e.char1, HumanBone::Head);
    // Takes away the part along the axis and leaves the sideways shift: (1, 0, 0.2) along an axis
    // of (1, 0, 0) leaves 0.2, which passes. Height is dropped next, so a taller partner does not
    // count as side by side.
    Vec3 side = between - axis * glm::dot(between, axis);
    side.y = 0;
    EXPECT_GT(glm::length(side), 0.15f) << "the heads meet brow to brow";
}

}  // namespace
}  // namespace lumo
