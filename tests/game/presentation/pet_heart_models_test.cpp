/*
 * Instantiates the pet and heart templates by id and inspects the objects that come out. Pets are
 * driven through their animator's number and must land in the matching state; hearts are compared
 * by how many mesh renderers they hold.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/presentation/heart_models.h"
#include "game/presentation/pet_models.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

using namespace lumo;

TEST(PetModels, EachPetRunsIdlesAndJumpsOnTheAnimationNumber) {
    Scene scene;
    std::set<std::string> names;
    for (int id = 0; id < PetModels::kCount; ++id) {
        GameObject* pet = scene.Instantiate(PetModels::MakeTemplate(id));
        auto* a = pet->GetComponent<Animator>();
        ASSERT_NE(a, nullptr) << id;
        std::vector<MeshRenderer*> parts;
        pet->GetComponentsInChildren<MeshRenderer>(parts, true);
        EXPECT_GT(parts.size(), 8u) << id;
        names.insert(PetModels::NameTerm(id));
        // Idle is asked for last, after Air, so it has to be reached by a change of the number and
        // not just be the state the pet began in.
        for (auto [value, state] : {std::pair{1, "Run"}, std::pair{3, "Air"}, std::pair{0, "Idle"}}) {
            a->SetInteger("animation", value);
            scene.System<AnimationSystem>().Evaluate(1.0f / 60);
            EXPECT_EQ(a->CurrentStateName(), state) << id;
        }
    }
    // The set drops duplicates, so two pets sharing a name would leave it smaller than the pet
    // count.
    EXPECT_EQ(names.size(), size_t(PetModels::kCount));  // one name each
    EXPECT_STREQ(PetModels::NameTerm(PetModels::kCount), "");
}

TEST(HeartModels, NineLooksAndAFallbackForAnUnknownOne) {
    Scene scene;
    std::vector<size_t> partCounts;
    // Runs one step past the last valid id; that extra pass asks for 42 instead, and its part
    // count ends up at the back of the list.
    for (int id = 0; id <= HeartModels::kCount; ++id) {
        GameObject* h = scene.Instantiate(HeartModels::MakeTemplate(id == HeartModels::kCount ? 42 : id));
        std::vector<MeshRenderer*> parts;
        h->GetComponentsInChildren<MeshRenderer>(parts, true);
        EXPECT_FALSE(parts.empty()) << id;
        partCounts.push_back(parts.size());
    }
    EXPECT_EQ(partCounts.back(), partCounts.front());  // id 42 shows the classic heart
}
