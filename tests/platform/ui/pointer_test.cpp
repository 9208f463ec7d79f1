/*
 * Presses and drags buttons, toggles, sliders and scroll views and checks which of them react. A
 * pointer event goes in through Input, the next Frame lets the UI act on it, and the test then
 * reads click counters or control state. Other checks call HitTest, a control's own handler or the
 * console directly and need no frame.
 */
#include <gtest/gtest.h>

#include "platform/app/console_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

using namespace lumo;
using lumo::test::UiFixture;

TEST_F(UiFixture, HitTestFindsTopmostTakerOfPresses) {
    int clicks = 0;
    Button* under = ButtonAt("under", {540, 960}, {400, 400}, &clicks);
    Button* over = ButtonAt("over", {540, 960}, {100, 100}, &clicks);
    auto* deco = Element("deco", {540, 960}, {50, 50});
    // Created last, so it is drawn over both buttons; without raycastTarget set, the point still
    // falls through to the button below.
    deco->gameObject()->AddComponent<Image>();  // decoration does not take presses

    auto& ui = scene.System<UiSystem>();
    EXPECT_EQ(ui.HitTest({540, 960}).selectable, over);
    EXPECT_EQ(ui.HitTest({400, 960}).selectable, under);
    EXPECT_EQ(ui.HitTest({10, 10}).target, nullptr);

    // Sibling order is draw order: moving "under" last puts it on top.
    under->gameObject()->SetSiblingIndex(5);
    EXPECT_EQ(ui.HitTest({540, 960}).selectable, under);

    // A group that lets presses through hides the button from the pointer entirely...
    auto* group = under->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(ui.HitTest({540, 960}).selectable, over);
    // ...a non-interactable one still blocks, but nothing is clicked.
    group->blocksRaycasts = true;
    group->interactable = false;
    auto hit = ui.HitTest({540, 960});
    // target is the element that stops the press, selectable the control that would get it; they
    // part ways when the group is not interactable.
    EXPECT_EQ(hit.target->gameObject(), under->gameObject());
    EXPECT_EQ(hit.selectable, nullptr);
    // A modal background image blocks everything under it.
    group->interactable = true;
    auto* blocker = Element("blocker", {540, 960}, {1080, 1920});
    blocker->gameObject()->AddComponent<Image>()->raycastTarget = true;
    hit = ui.HitTest({540, 960});
    EXPECT_EQ(hit.target, blocker);
    EXPECT_EQ(hit.selectable, nullptr);
}

TEST_F(UiFixture, PressOnButtonIsNotARunDragAndReleaseClicks) {
    int clicks = 0;
    ButtonAt("ok", {540, 300}, {300, 120}, &clicks);
    scene.System<UiSystem>();
    Frame();

    Button* ok = scene.Find("ok")->GetComponent<Button>();
    // The button's image is the only thing drawn in this scene, so item 0 carries its tint.
    auto tint = [&] {
        std::vector<UiDrawItem> items;
        canvas->CollectDrawList(items);
        return items.at(0).color;
    };
    EXPECT_EQ(tint(), ok->normalTint);
    Input::PointerDown({540, 300});
    // Read before any frame: the UI has to claim the press the moment it arrives, or the game
    // would start a drag from it.
    EXPECT_FALSE(Input::DragBegan());
    EXPECT_FALSE(Input::DragHeld());
    Frame();
    // The press alone is no click. That comes with the release, which may be a little way off
    // (here 5 units) while still on the button.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ok->pressed());
    EXPECT_EQ(tint(), ok->pressedTint);  // held down: drawn darker
    Input::PointerUp({545, 305});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ok->pressed());
    ok->interactable = false;
    EXPECT_EQ(tint(), ok->disabledTint);
    ok->interactable = true;

    // Released somewhere else: no click.
    Input::PointerDown({540, 300});
    Frame();
    Input::PointerMove({540, 900});
    Input::PointerUp({540, 900});
    Frame();
    EXPECT_EQ(clicks, 1);

    // Off the UI the press is the game's.
    Input::PointerDown({540, 1500});
    EXPECT_TRUE(Input::DragBegan());
    Input::PointerUp({540, 1500});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, DragOnButtonInsideScrollViewScrollsInsteadOfClicking) {
    auto* view = Element("view", {540, 960}, {600, 400});
    auto* scroll = view->gameObject()->AddComponent<ScrollView>();
    auto* content = Element("content", {0, 0}, {0, 1000}, view->gameObject());
    // The content hangs from the view's top edge and takes its width: 600 x 1000, of which the
    // viewport shows 400 at a time.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0, 1};
    scroll->content = content;
    int clicks = 0;
    ButtonAt("row", {300, -100}, {600, 100}, &clicks, content->gameObject())
        ->GetComponent<RectTransform>()
        ->anchorMin = {0, 1};
    content->gameObject()->children()[0]->GetComponent<RectTransform>()->anchorMax = {0, 1};
    Frame();

    auto& ui = scene.System<UiSystem>();
    ASSERT_NE(ui.HitTest({540, 1060}).selectable, nullptr);
    Input::PointerDown({540, 1060});
    Frame();
    // The held pointer moves 200 up over two frames, which turns the press into a scroll and
    // cancels the click.
    Input::PointerMove({540, 1160});
    Frame();
    Input::PointerMove({540, 1260});
    Frame();
    Input::PointerUp({540, 1260});
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(content->anchoredPosition.y, 0);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);

    // Content cannot be dragged past its ends.
    scroll->OnDrag({}, {0, 5000});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 600);
    scroll->OnDrag({}, {0, -9000});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    scroll->SetVerticalNormalizedPosition(0);
    scroll->ScrollToTop();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    // The viewport clips: a press below it does not reach the row scrolled out of sight.
    content->anchoredPosition.y = 300;  // row now sits above the viewport's top
    // The row's centre is now at 1360, past the viewport's top edge at 1160, so the point is on
    // the row's rectangle yet finds no control.
    EXPECT_EQ(ui.HitTest({540, 1060 + 300}).selectable, nullptr);
}

TEST_F(UiFixture, SwitchAndSliderNotifyOnlyRealChanges) {
    auto* t = Element("switch", {540, 960}, {200, 100})->gameObject()->AddComponent<Toggle>();
    GameObject* knob = scene.CreateGameObject("knob", t->gameObject());
    t->graphic = knob;
    std::vector<bool> seen;
    t->onValueChanged.Add(nullptr, [&](bool v) { seen.push_back(v); });
    // Already off, so nothing is reported. The click turns it on and reports true, SetIsOn(true)
    // changes nothing, and the last call turns it off silently but still hides the knob.
    t->SetIsOn(false);
    t->OnClick({});
    t->SetIsOn(true);
    t->SetIsOnWithoutNotify(false);
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    EXPECT_FALSE(knob->activeSelf());
    t->interactable = false;
    t->OnClick({});
    EXPECT_FALSE(t->isOn());

    auto* s = Element("slider", {540, 500}, {1000, 50})->gameObject()->AddComponent<Slider>();
    auto* fill = s->gameObject()->AddComponent<Image>();
    s->fill = fill;
    std::vector<float> values;
    s->onValueChanged.Add(nullptr, [&](float v) { values.push_back(v); });
    struct Case {
        float in, out;
    };
    // The repeated 0.25 is not reported twice, 7 and -3 are clamped to the range 0 to 1, and NAN
    // becomes 0, which is no change after -3. Five calls thus give three reports.
    for (Case c : {Case{0.25f, 0.25f}, Case{0.25f, 0.25f}, Case{7, 1}, Case{-3, 0}, Case{NAN, 0}}) {
        s->SetValue(c.in);
        EXPECT_FLOAT_EQ(s->value(), c.out);
    }
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1, 0}));
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    // Pressing sets the value under the pointer.
    s->OnPointerDown({40 + 750, 500});
    EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
    s->wholeNumbers = true;
    s->maxValue = 10;
    s->SetValue(3.4f);
    EXPECT_FLOAT_EQ(s->value(), 3);
}

TEST_F(UiFixture, ConsoleTapsByPointAndByName) {
    int clicks = 0;
    Button* b = ButtonAt("PlayButton", {540, 300}, {300, 120}, &clicks);
    auto& console = scene.System<ConsoleRegistry>();
    scene.System<UiSystem>();
    std::string err;
    // No frame runs in this test, so a tap has to click before RunCommand returns.
    ASSERT_TRUE(console.RunCommand("tap", {"540", "300"}, "540 300", err));
    EXPECT_EQ(err, "");
    ASSERT_TRUE(console.RunCommand("tap", {"PlayButton"}, " PlayButton", err));
    EXPECT_EQ(err, "");
    EXPECT_EQ(clicks, 2);
    console.RunCommand("tap", {"10", "10"}, "10 10", err);
    EXPECT_NE(err, "");
    b->gameObject()->SetActive(false);
    console.RunCommand("tap", {"PlayButton"}, "PlayButton", err);
    EXPECT_NE(err, "");
    EXPECT_EQ(clicks, 2);
}
