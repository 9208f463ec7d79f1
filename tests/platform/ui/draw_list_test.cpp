/*
 * Checks what the UI hands to the renderer and how label text is made. The fixture tests build
 * elements on a canvas, collect its draw list and compare order, pixel rectangles, inherited alpha
 * and clipping. The other tests cover the text side: splitting colour tags into runs, filling
 * terms with parameters, and translating again when the language changes.
 */
#include <gtest/gtest.h>

#include "platform/i18n/localization.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/scroll_view.h"
#include "ui_fixture.h"

using namespace lumo;
using lumo::test::UiFixture;

TEST_F(UiFixture, DrawListIsInTreeOrderInWindowPixels) {
    Canvas::SetScreenSize(540, 960);
    auto* panel = Element("panel", {540, 960}, {400, 200});
    auto* img = panel->gameObject()->AddComponent<Image>();
    img->color = {1, 0, 0, 1};
    img->cornerRadius = 20;
    auto* text = panel->gameObject()->AddComponent<Label>();
    text->SetText("Hi <#FFB80C>Mia</color>");
    auto* child = Element("child", {0, 0}, {10, 10}, panel->gameObject());
    child->gameObject()->AddComponent<Image>()->sprite = "heart";
    auto* hidden = Element("hidden", {0, 0}, {10, 10});
    hidden->gameObject()->AddComponent<Image>();
    hidden->gameObject()->SetActive(false);

    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;

    std::vector<UiDrawItem> items;
    canvas->CollectDrawList(items);
    // The inactive element adds nothing, which leaves the panel's image, its text and then the
    // child's image. The assertion guards the indexing that follows.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, UiDrawKind::Image);
    EXPECT_EQ(items[1].kind, UiDrawKind::Text);
    EXPECT_EQ(items[2].sprite, "heart");
    // At this screen size the layout is halved: a panel 400 wide centred on 540 becomes 200 wide
    // centred on 270, so its left edge is at 170.
    EXPECT_FLOAT_EQ(items[0].rect.x, 170);
    EXPECT_FLOAT_EQ(items[0].rect.w, 200);
    EXPECT_FLOAT_EQ(items[0].cornerRadius, 10);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(items[2].color.a, 0.5f);  // inherited
    ASSERT_EQ(items[1].runs.size(), 2u);
    EXPECT_EQ(items[1].runs[1].text, "Mia");
    EXPECT_FLOAT_EQ(items[1].runs[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(items[1].fontSize, 20);

    // A fully transparent group draws nothing.
    group->alpha = 0;
    // The list is reused, so the old items are cleared to keep them out of the check for
    // emptiness.
    items.clear();
    canvas->CollectDrawList(items);
    EXPECT_TRUE(items.empty());
}

TEST(RichText, ColourTagsSplitRuns) {
    struct Case {
        const char* in;
        std::vector<std::string> texts;
        std::string plain;
    };
    // A closing tag returns to the enclosing colour, so nested tags give a run on each side. An
    // unclosed colour lasts to the end, a stray closing tag vanishes, and unknown tags or bad hex
    // digits stay as literal text.
    const Case cases[] = {
        {"plain", {"plain"}, "plain"},
        {"A <color=#FFB80C>B</color> C", {"A ", "B", " C"}, "A B C"},
        {"Skin unlocked! <#FFB80C>Mia", {"Skin unlocked! ", "Mia"}, "Skin unlocked! Mia"},
        {"<#112233>a<color=#445566>b</color>c</color>d", {"a", "b", "c", "d"}, "abcd"},
        {"1 < 2 and <b>bold</b>", {"1 < 2 and <b>bold</b>"}, "1 < 2 and <b>bold</b>"},
        {"<#GG0000>x", {"<#GG0000>x"}, "<#GG0000>x"},
        {"</color>x", {"x"}, "x"},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        auto runs = ParseRichText(c.in, {1, 1, 1, 1});
        std::vector<std::string> texts;
        for (auto& r : runs) texts.push_back(r.text);
        EXPECT_EQ(texts, c.texts);
        // Stripping has to follow the same rules as parsing, so the plain text equals the runs
        // joined together.
        EXPECT_EQ(StripRichText(c.in), c.plain);
    }
    auto runs = ParseRichText("<#FF0000>r</color>w", {1, 1, 1, 1});
    // Red has no green in it; after the closing tag the white base colour is back with green at 1.
    EXPECT_FLOAT_EQ(runs[0].color.g, 0);
    EXPECT_FLOAT_EQ(runs[1].color.g, 1);
}

TEST(LabelText, TermsFillParametersAndFollowTheLanguage) {
    Scene scene;
    auto* l = scene.CreateGameObject("l")->AddComponent<Label>();
    std::string lang = "en";
    // The hook is static and captures lang by reference, so it has to be cleared before this test
    // returns.
    Label::translate = [&](const std::string& key) {
        return lang == "en" ? key : std::string("Уровень {LEVEL}");
    };
    l->SetTerm("Level {LEVEL}", {{"LEVEL", "7"}});
    EXPECT_EQ(l->text, "Level 7");
    lang = "ru";
    scene.System<UiSystem>().RelocalizeAll();
    EXPECT_EQ(l->text, "Уровень 7");
    // The placeholder is already gone from the shown text, so the label has to fill the translated
    // term again rather than edit what it shows.
    l->SetParameter("LEVEL", "8");
    EXPECT_EQ(l->text, "Уровень 8");
    // Plain text drops the term; otherwise the next relocalization would bring the level text
    // back.
    l->SetText("fixed");
    scene.System<UiSystem>().RelocalizeAll();
    EXPECT_EQ(l->text, "fixed");
    Label::translate = nullptr;
    // Estimates count characters, not bytes.
    EXPECT_FLOAT_EQ(Label::EstimateSize("Привет", 10).x, Label::EstimateSize("abcdef", 10).x);
}

TEST(LabelText, FollowsTheSceneLanguageWhileShown) {
    Scene scene;
    auto& loc = scene.System<Localization>();
    // The first column is the key that SetTerm looks up, and the headings are the names that
    // SetLanguage takes.
    loc.LoadText(
        "test.csv",
        "key,English,Russian,Kazakh,Mongolian,Vietnamese,Indonesian,Malay (Malaysia),Ukrainian,Thai\n"
        "Hello {0},Hello {0},Привет {0},Сәлем {0},Сайн уу {0},Xin chào {0},Halo {0},Helo {0},Привіт {0},สวัสดี "
        "{0}\n");
    GameObject* go = scene.CreateGameObject("l");
    auto* l = go->AddComponent<Label>();
    l->SetTerm("Hello {0}", {{"0", "Mila"}});
    EXPECT_EQ(l->text, "Hello Mila");
    ASSERT_TRUE(loc.SetLanguage("Russian"));
    EXPECT_EQ(l->text, "Привет Mila");
    // Hidden labels catch up when shown again.
    go->SetActive(false);
    loc.SetLanguage("Thai");
    // While hidden the label keeps its Russian text, although the language is already Thai.
    EXPECT_EQ(l->text, "Привет Mila");
    go->SetActive(true);
    EXPECT_EQ(l->text, "สวัสดี Mila");
}

TEST_F(UiFixture, ScrolledOutRowsAreClippedOrLeftOut) {
    auto* view = Element("view", {540, 960}, {600, 400});
    view->gameObject()->AddComponent<ScrollView>();
    // Children are placed by their centre from the view's corner, and the view spans 0 to 400 in
    // height. This row covers 150 to 250, the next -50 to 50 across the edge, and the last -350 to
    // -250, fully outside.
    auto* inside = Element("inside", {300, 200}, {600, 100}, view->gameObject());
    inside->gameObject()->AddComponent<Image>();
    auto* half = Element("half", {300, 0}, {600, 100}, view->gameObject());
    half->gameObject()->AddComponent<Image>();
    auto* below = Element("below", {300, -300}, {600, 100}, view->gameObject());
    below->gameObject()->AddComponent<Image>();
    std::vector<UiDrawItem> items;
    canvas->CollectDrawList(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].clipped);
    // The clip is the view's own rectangle: 540 - 300 = 240 and 960 - 200 = 760.
    EXPECT_EQ(items[0].clip, (UiRect{240, 760, 600, 400}));
    EXPECT_EQ(items[1].source, half->gameObject()->GetComponent<Image>());
}
