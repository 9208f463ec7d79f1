/*
 * Checks how a character's look is read from JSON and how a model is built from it. The first two
 * tests cover FromAppearance with good and bad input; the last builds models in a scene and
 * inspects their skeleton, meshes and components.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/character_model.h"
#include "game/presentation/character_animations.h"
#include "game/presentation/rig_controller.h"
#include "platform/anim/animator.h"
#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "support/log_capture.h"

using namespace lumo;

TEST(CharacterModel, ReadsAnAppearance) {
    auto look = CharacterLook::FromAppearance(nlohmann::json::parse(R"({
        "skinTone": "#FF0000", "hair": {"style": "buns", "color": "#00FF00"}, "eyes": "#0000FF",
        "top": {"style": "dress", "color": "#FFFFFF", "pattern": "dots"},
        "bottom": {"style": "skirt", "color": "#000000"}, "shoes": "#808080", "accessory": "glasses"})"));
    EXPECT_EQ(look.hairStyle, "buns");
    EXPECT_EQ(look.topStyle, "dress");
    EXPECT_EQ(look.topPattern, "dots");
    EXPECT_EQ(look.bottomStyle, "skirt");
    EXPECT_EQ(look.accessory, "glasses");
    // Each of these colours has one channel at FF, which must come out as 1, so a mix-up between
    // channels or fields shows.
    EXPECT_NEAR(look.skin.r, 1.0f, 1e-3f);
    EXPECT_NEAR(look.hair.g, 1.0f, 1e-3f);
    EXPECT_NEAR(look.eyes.b, 1.0f, 1e-3f);
}

TEST(CharacterModel, OddAppearanceValuesFallBackWithALogLine) {
    // One kind of mistake after another: an unknown style, a colour that is not hex, a number as
    // style with a five-digit colour, an array where a string belongs, and a root that is not an
    // object.
    const char* cases[] = {
        R"({"hair": {"style": "mullet"}})",
        R"({"skinTone": "pink"})",
        R"({"top": {"style": 7, "color": "#12345"}})",
        R"({"accessory": ["bow"]})",
        R"("not an object")",
    };
    CharacterLook defaults;
    for (const char* text : cases) {
        // A new capture for each case, so a line logged by one cannot satisfy the next.
        LogCapture log;
        auto look = CharacterLook::FromAppearance(nlohmann::json::parse(text));
        EXPECT_FALSE(log.lines.empty()) << text;
        EXPECT_EQ(look.hairStyle, defaults.hairStyle) << text;
        EXPECT_EQ(look.topStyle, defaults.topStyle) << text;
        EXPECT_EQ(look.accessory, defaults.accessory) << text;
        EXPECT_EQ(look.skin, defaults.skin) << text;
    }
}

TEST(CharacterModel, EveryStyleBuildsACompleteModel) {
    const char* hair[] = {"short", "bob", "long", "ponytail", "buns", "spiky", "curly", "bald", "cap"};
    const char* tops[] = {"tshirt", "hoodie", "dress", "jacket", "pyjama", "suit", "tank"};
    const char* bottoms[] = {"trousers", "shorts", "skirt", "pyjama"};
    const char* extras[] = {"none", "glasses", "bow", "hat", "headphones", "scarf"};
    Scene scene;
    // Nine rounds cover the longest list, and the shorter ones wrap round, so every style is built
    // at least once, though not every combination. Round 8, for example, is cap, hoodie, trousers
    // and bow.
    for (int i = 0; i < 9; ++i) {
        CharacterLook look;
        look.hairStyle = hair[i];
        look.topStyle = tops[i % 7];
        look.bottomStyle = bottoms[i % 4];
        look.accessory = extras[i % 6];
        GameObject* m =
            scene.Instantiate(Template{"m", [&](GameObject& r) { CharacterModel::BuildLook(r, look); }});
        Skeleton* sk = m->GetComponent<Skeleton>();
        // ASSERT rather than EXPECT, since the lines below dereference sk.
        ASSERT_NE(sk, nullptr);
        for (int b = 0; b < kHumanBoneCount; ++b) EXPECT_NE(sk->GetBone(static_cast<HumanBone>(b)), nullptr);
        std::vector<MeshRenderer*> parts;
        m->GetComponentsInChildren<MeshRenderer>(parts, true);
        // The hair style in the message tells which round failed.
        EXPECT_GT(parts.size(), 25u) << hair[i];
        EXPECT_NE(m->GetComponent<Animator>(), nullptr);
        EXPECT_NE(m->GetComponent<RigController>(), nullptr);
        EXPECT_NE(m->GetComponent<CharacterAnimations>(), nullptr);
        // Feet on the ground, head at the top: the model stands on its origin.
        EXPECT_NEAR(sk->GetBoneTransform(HumanBone::LeftFoot)->position().y, 0.09f, 0.02f);
        // The lower bound on the head catches a model that is collapsed or sunk, which the foot
        // check alone would miss.
        EXPECT_GT(sk->GetBoneTransform(HumanBone::Head)->position().y, 2.4f);
    }
}
