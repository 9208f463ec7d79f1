/*
 * Exercises four small scene components: one picks a flag picture by language, one moves its
 * object under another parent, one copies a position to a rope's hinge, and one puts a random text
 * on a sign. Choices that need no scene are called directly; the rest is triggered by stepping
 * frames or by switching an object off and on.
 */
#include <gtest/gtest.h>

#include "game/presentation/change_flag.h"
#include "game/presentation/control_rope.h"
#include "game/presentation/parent_to.h"
#include "game/presentation/text_randomizer.h"
#include "platform/app/main_loop.h"
#include "platform/core/rng.h"
#include "platform/i18n/localization.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

using namespace lumo;

TEST(ChangeFlagTest, PicksTheFlagOfTheLanguageAndEnglishForAnythingElse) {
    ChangeFlag f;
    // Each row points at a field of f, so the expected picture is whatever that field holds. Names
    // must match exactly: "Malay (Malaysia)" has its own flag, while the lower-case spelling falls
    // back to English, as German does.
    const std::pair<const char*, const std::string*> table[] = {
        {"Kazakh", &f.lang_kk},     {"Vietnamese", &f.lang_vi},
        {"English", &f.lang_en},    {"Russian", &f.lang_rus},
        {"Ukrainian", &f.lang_uk},  {"Thai", &f.lang_th},
        {"Mongolian", &f.lang_mn},  {"Malay (Malaysia)", &f.lang_ms_MY},
        {"Indonesian", &f.lang_id}, {"German", &f.lang_en},
        {"", &f.lang_en},           {"malay (malaysia)", &f.lang_en},
    };
    for (auto& [name, pic] : table) EXPECT_EQ(f.PictureFor(name), *pic) << name;
}

TEST(ChangeFlagTest, ShowsTheCurrentLanguageOnceWhenFirstActive) {
    Scene scene;
    MainLoop loop(scene);
    scene.System<Localization>().SetLanguage("Malay (Malaysia)");
    GameObject* go = scene.CreateGameObject("flag");
    auto* img = go->AddComponent<Image>();
    auto* flag = go->AddComponent<ChangeFlag>();
    loop.Frame(1.0f / 60);
    EXPECT_EQ(img->sprite, flag->lang_ms_MY);
    // A later change shows only when the component is made again.
    scene.System<Localization>().SetLanguage("Thai");
    // Switching the object off and on is not enough to make the flag read the language again.
    go->SetActive(false);
    go->SetActive(true);
    loop.Frame(1.0f / 60);
    EXPECT_EQ(img->sprite, flag->lang_ms_MY);
}

TEST(ParentToTest, ReparentsOnFirstActivationKeepingTheWorldPose) {
    Scene scene;
    MainLoop loop(scene);
    GameObject* anchor = scene.CreateGameObject("anchor");
    anchor->transform().SetPosition({10, 0, 0});
    anchor->transform().SetLocalScale({2, 2, 2});
    GameObject* go = scene.CreateGameObject("thing");
    go->transform().SetPosition({1, 2, 3});
    go->AddComponent<ParentTo>()->to = &anchor->transform();
    loop.Frame(1.0f / 60);
    EXPECT_EQ(go->parent(), anchor);
    // The anchor's offset and scale would shift the object if its local values were kept. To stay
    // at (1, 2, 3) under a parent at (10, 0, 0) with scale 2, its local position has to become
    // (-4.5, 1, 1.5).
    EXPECT_NEAR(glm::length(go->transform().position() - Vec3(1, 2, 3)), 0.0f, 1e-4f);
}

TEST(ControlRopeTest, TheFirstHingeFollowsTheAnchorEachFrame) {
    Scene scene;
    MainLoop loop(scene);
    GameObject* hinge = scene.CreateGameObject("hinge0");
    GameObject* anchor = scene.CreateGameObject("anchor");
    anchor->AddComponent<ControlRope>()->hinge0 = hinge;
    anchor->transform().SetLocalPosition({1, 5, 2});
    loop.Frame(1.0f / 60);
    EXPECT_EQ(hinge->transform().localPosition(), Vec3(1, 5, 2));
    anchor->transform().SetLocalPosition({-3, 4, 0});
    loop.Frame(1.0f / 60);
    EXPECT_EQ(hinge->transform().localPosition(), Vec3(-3, 4, 0));
    scene.DestroyImmediate(hinge);
    loop.Frame(1.0f / 60);  // a rope without its hinge does nothing
}

TEST(TextRandomizerTest, FavouriteThreeInTenOthersEvenAndTheSignIsTold) {
    TextRandomizer r;
    ASSERT_EQ(r.texts.size(), 15u);
    EXPECT_EQ(r.texts[0], "Lumo Run");
    EXPECT_EQ(r.texts[14], "Kiss Run");
    EXPECT_EQ(r.PickIndex(0.0f), 0);
    // Values below 0.3 give the favourite at index 0; 0.2999 sits just under that limit.
    EXPECT_EQ(r.PickIndex(0.2999f), 0);
    Rng::Game().Seed(7);
    EXPECT_NE(r.PickIndex(0.3f), 0) << "exactly 0.3 takes the second branch";

    Scene scene;
    MainLoop loop(scene);
    Rng::Game().Seed(11);
    GameObject* sign = scene.CreateGameObject("sign");
    auto* text = sign->AddComponent<TextRenderer3D>();
    auto* rnd = sign->AddComponent<TextRandomizer>();
    std::vector<int> counts(15, 0);
    const int n = 20000;
    // Read after both components are added, so a text set while adding them is not counted among
    // the n changes.
    int versions = text->version;
    for (int i = 0; i < n; ++i) {
        // Each off and on makes the component choose again at once, so no frame is needed between
        // picks.
        sign->SetActive(false);
        sign->SetActive(true);
        ASSERT_GE(rnd->lastIndex, 0);
        counts[size_t(rnd->lastIndex)]++;
        EXPECT_EQ(text->text, rnd->texts[size_t(rnd->lastIndex)]);
    }
    EXPECT_EQ(text->version, versions + n) << "told every time, even on a repeat";
    // The favourite takes 0.3 and the other 14 texts share the remaining 0.7, which is 0.05 each.
    // Over 20000 picks that means about 6000 for the favourite, give or take 300, and about 1000
    // for each other text, give or take 200.
    EXPECT_NEAR(counts[0] / double(n), 0.30, 0.015);
    for (size_t i = 1; i < counts.size(); ++i) EXPECT_NEAR(counts[i] / double(n), 0.05, 0.01) << i;
}
