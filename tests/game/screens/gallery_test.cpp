/*
 * Opens the gallery for one prepared pair and checks which status buttons light up and which
 * presses change the end group's pose. Each case writes its status into the relationship list
 * first and opens the screen after, so the gallery reads prepared data. The poses are then
 * compared with what PoseForStatus gives for the same pair.
 */
#include <gtest/gtest.h>

#include "game/characters/characters_manager.h"
#include "game/finishes/end_group_controller.h"
#include "game/screens/animations_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/scene/game_object.h"
#include "support/game_fixture.h"

namespace lumo {
namespace {

// Gives null when no screen is up or the current one is not the gallery, so callers must check the
// result.
AnimationsManager* OpenGallery(GameFixture& game) {
    UIManager::Instance->UIAnimations();
    game.Frames(2);
    GameObject* s = UIManager::Instance->CurrentScreen();
    return s ? s->GetComponent<AnimationsManager>() : nullptr;
}

// Lit buttons by the pair's status, and which button presses the end group plays or refuses.
TEST(AnimationsGallery, StatusButtonsLightAndPlayOnlyReachedStatuses) {
    struct Case {
        RelationshipStatus status;
        bool found;
        int lit;  // buttons lit from the left
    };
    const Case cases[] = {{RelationshipStatus::Lovers, true, 4},
                          {RelationshipStatus::Strangers, true, 1},
                          {RelationshipStatus::Married, true, 5},
                          {RelationshipStatus::BestFriends, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.status) * 10 + int(c.found));
        // A new game for each case, so that the status and pose of the last one do not carry over.
        GameFixture game;
        CharactersManager* cm = CharactersManager::Instance;
        ASSERT_NE(cm, nullptr);
        std::vector<CharacterRelationship>& all = cm->_allRelationships;
        ASSERT_FALSE(all.empty());
        all[0].status = c.status;
        all[0].activated = c.found;
        AnimationsManager* g = OpenGallery(game);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->starButtons.size(), 5u);
        // With only this pair found it is the one shown; unfound, the first card is shown anyway.
        EXPECT_EQ(g->shown.id, all[0].id);
        std::vector<bool> lit = g->Lit();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(lit[size_t(i)], i < c.lit) << "button " << i;
        ASSERT_NE(EndGroupController::Instance, nullptr);
        for (int i = 0; i < 5; ++i) {
            // Taken before each press, because a refused press shows only as a pose that did not
            // change.
            std::string before = EndGroupController::Instance->pose;
            g->PlayAnim(std::to_string(i));
            StatusPose p = PoseForStatus(RelationshipStatus(i), EndGroupController::Instance->gender1,
                                         EndGroupController::Instance->gender2,
                                         EndGroupController::Instance->NoKissPair(),
                                         EndGroupController::Instance->highFiveDistance);
            // Only the status decides here: the pair not yet found has no lit buttons, yet its
            // reached statuses still play.
            if (i <= int(c.status))
                EXPECT_EQ(EndGroupController::Instance->pose, p.name) << "button " << i;
            else
                EXPECT_EQ(EndGroupController::Instance->pose, before) << "button " << i << " was not refused";
        }
        // A name that is not a number plays Strangers.
        g->PlayAnim("x");
        // Strangers is the lowest status, so this is allowed in every case.
        EXPECT_EQ(EndGroupController::Instance->pose, "Wave");
    }
}

}  // namespace
}  // namespace lumo
