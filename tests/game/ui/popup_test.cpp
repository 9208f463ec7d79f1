/*
 * Drives the popup's dialog, info banner and toast through real main-loop frames and checks what
 * each shows at chosen moments. The fixture builds the popup from its template in a bare scene.
 * Each test then opens something, steps game time with RunUntil from a remembered start, and reads
 * alphas, positions, texts and the sound log. Waits are given relative to the animation's own
 * delay where a dialog is concerned, so changing that delay does not break them.
 */
#include <gtest/gtest.h>

#include "game/ui/popup.h"
#include "game/ui/popup_anim.h"
#include "game/ui/popup_view.h"
#include "platform/app/console_registry.h"
#include "platform/app/main_loop.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

using namespace lumo;

namespace {
struct PopupTest : ::testing::Test {
    Scene scene;
    // The loop is built from the scene, so the scene must stay declared above it.
    MainLoop loop{scene};
    Popup* popup = nullptr;
    PopupAnim* anim = nullptr;

    // Popup::Instance has to be set as soon as the template is instantiated, before any frame. If
    // it is not, the fatal assertion keeps the test body from running on a null popup.
    void SetUp() override {
        scene.Instantiate(PopupTemplate());
        popup = Popup::Instance;
        ASSERT_NE(popup, nullptr);
        anim = popup->popupAnim;
        Frame();
    }
    // The fixed step makes timings repeatable: 0.25 s is 15 frames. RunUntil stops at the first
    // frame that reaches its target, with 0.1 ms of slack so that float rounding does not cost an
    // extra frame.
    void Frame() { loop.Frame(1.0f / 60); }
    // Runs frames until `seconds` of game time have passed since `from`.
    void RunUntil(float from, float seconds) {
        while (Time::time < from + seconds - 1e-4f) Frame();
    }
    float InfoAlpha() const { return popup->popupInfo->alpha; }
    float InfoY() const { return popup->popupInfo->gameObject()->transform().localPosition().y; }
    float ToastAlpha() const { return popup->toastGO->alpha; }
    float ToastY() const { return popup->toastGO->gameObject()->transform().localPosition().y; }
    // Counts over the whole log, which is not cleared between dialogs, so expectations add up
    // within a test: 1 after the first confirm, 2 after the second.
    size_t Clicks() const {
        size_t n = 0;
        for (auto& s : popup->soundLog()) n += s == "click";
        return n;
    }
};
}  // namespace

TEST_F(PopupTest, ConfirmRunsTheActionClosesAndClicks) {
    int ran = 0;
    popup->Open([&] { ++ran; }, "Restart Level?", "Do you want to restart?", "Restart?", true, 0, "");
    // The fade starts only after anim->delay and takes about half a second, so 0.6 s more leaves
    // the dialog fully shown.
    RunUntil(Time::time, anim->delay + 0.6f);
    ASSERT_TRUE(popup->DialogOpen());
    EXPECT_FLOAT_EQ(anim->bg->alpha, 1);
    EXPECT_NEAR(anim->popup->transform().localScale().x, anim->popupSize, 1e-4f);

    popup->button->Click();
    // No frame runs between the click and this check: the action must run inside Click, not after
    // the fade-out.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Clicks(), 1u);
    // Still fading out, so still counted open; closed once the background is gone.
    float t0 = Time::time;
    RunUntil(t0, 0.25f);
    EXPECT_TRUE(popup->DialogOpen());
    RunUntil(t0, 0.55f);
    EXPECT_FALSE(popup->DialogOpen());
    // The action is kept: a later confirm runs it again.
    EXPECT_TRUE(bool(popup->currentFunc));

    // An empty action only closes, still with the click.
    popup->Open(nullptr, "Thanks!", "", "Ok!", true, 0, "");
    RunUntil(Time::time, anim->delay + 0.6f);
    // Calls the handler directly instead of going through the button; the click sound must come
    // from the handler itself.
    popup->ButtonClick();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Clicks(), 2u);
}

TEST_F(PopupTest, DeclineAndCloseNeverRunTheActionNorClick) {
    int ran = 0;
    // Both ways out get a freshly opened dialog, since the first pass ends with it closed.
    for (Button* which : {popup->buttonNo, popup->buttonClose}) {
        popup->Open([&] { ++ran; }, "Almost there!", "Watch", "Watch video", true, 0, "No, thanks");
        RunUntil(Time::time, anim->delay + 0.6f);
        ASSERT_TRUE(popup->DialogOpen());
        ASSERT_TRUE(which->gameObject()->activeSelf());
        which->Click();
        RunUntil(Time::time, 0.6f);
        EXPECT_FALSE(popup->DialogOpen());
    }
    // Checked after both passes, so neither button may have run the action.
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(Clicks(), 0u);
    // Closing a closed dialog changes nothing.
    popup->Close();
    Frame();
    EXPECT_FALSE(popup->DialogOpen());
}

TEST_F(PopupTest, DelayedDialogWithConfirmOnly) {
    // Taken before Open, because the 2.5 s wait counts from the call.
    float t0 = Time::time;
    popup->Open([] {}, "Game Over!", "Mila don't like Bruno :(", "Try again", false, 2.5f, "");
    // Texts and buttons are set at once, before the wait.
    EXPECT_EQ(popup->title->text, "Game Over!");
    EXPECT_FALSE(popup->buttonClose->gameObject()->activeSelf());
    EXPECT_FALSE(popup->buttonNo->gameObject()->activeSelf());
    EXPECT_TRUE(popup->button->gameObject()->activeSelf());
    RunUntil(t0, 2.4f);
    EXPECT_FALSE(popup->DialogOpen());
    // Two waits follow each other. At 2.5 s the dialog starts to count as open, but the animation
    // holds the background at 0 for its own delay; this moment is 0.05 s before that ends.
    RunUntil(t0, 2.5f + anim->delay - 0.05f);
    EXPECT_TRUE(popup->DialogOpen());
    EXPECT_FLOAT_EQ(anim->bg->alpha, 0);  // not yet visible
    RunUntil(t0, 2.5f + anim->delay + 0.2f);
    EXPECT_GT(anim->bg->alpha, 0);
    RunUntil(t0, 2.5f + anim->delay + 0.55f);
    EXPECT_FLOAT_EQ(anim->bg->alpha, 1);

    auto snap = scene.System<ConsoleRegistry>().Key("popup");
    EXPECT_EQ(snap["open"], true);
    EXPECT_EQ(snap["confirm"], "Try again");
    EXPECT_EQ(snap["closeShown"], false);
    EXPECT_EQ(snap["declineShown"], false);
}

TEST_F(PopupTest, SecondOpenOverwritesAndBothOpeningsRun) {
    popup->Open([] {}, "First", "", "A", true, 0, "");
    popup->Open(nullptr, "Second", "", "B", false, 0, "No");
    EXPECT_EQ(popup->title->text, "Second");
    EXPECT_EQ(popup->ConfirmText(), "B");
    EXPECT_EQ(popup->DeclineText(), "No");
    // The second Open passed no action, and that must replace the first one's too; otherwise
    // confirming "Second" would run the action of "First".
    EXPECT_FALSE(bool(popup->currentFunc));
    RunUntil(Time::time, anim->delay + 0.6f);
    EXPECT_TRUE(popup->DialogOpen());
    // Reopening while a close is fading keeps the dialog on screen.
    popup->Close();
    // 0.2 s is still inside the fade-out, so the reopening has to cancel a close that is under
    // way. If it did not, the old close would finish later and hide the dialog.
    RunUntil(Time::time, 0.2f);
    popup->OpenPopup();
    RunUntil(Time::time, anim->delay + 0.6f);
    EXPECT_TRUE(popup->DialogOpen());
    EXPECT_FLOAT_EQ(anim->bg->alpha, 1);
}

TEST_F(PopupTest, InfoBannerTimingPicturesAndRestart) {
    float t0 = Time::time;
    popup->Info("Skin unlocked! <#FFB80C>Mila");
    EXPECT_EQ(popup->popupInfoImage->sprite, popup->popupImage);
    EXPECT_FALSE(popup->popupInfoImage2->gameObject()->activeSelf());
    EXPECT_EQ(popup->soundLog().back(), popup->positiveSound);
    RunUntil(t0, 0.25f);
    EXPECT_GT(InfoAlpha(), 0.2f);
    EXPECT_LT(InfoAlpha(), 1);
    RunUntil(t0, 1.0f);
    EXPECT_FLOAT_EQ(InfoAlpha(), 1);
    EXPECT_GT(InfoY(), 0);

    // A second banner cuts the first short and starts again from the bottom.
    float t1 = Time::time;
    popup->Info("New relationship found!", "portrait_mila", "portrait_bruno");
    // Read before any frame has run, so Info itself must put the banner back to the bottom.
    EXPECT_FLOAT_EQ(InfoY(), 0);
    EXPECT_EQ(popup->popupInfoImage->sprite, "portrait_mila");
    EXPECT_EQ(popup->popupInfoImage2->sprite, "portrait_bruno");
    EXPECT_TRUE(popup->popupInfoImage2->gameObject()->activeSelf());
    RunUntil(t1, 0.55f);
    EXPECT_FLOAT_EQ(InfoAlpha(), 1);
    // This is 3.45 s after the first banner began, when its own fade-out would long have reached
    // 0.
    RunUntil(t1, 2.45f);
    EXPECT_FLOAT_EQ(InfoAlpha(), 1);  // the first banner's fade-out was cut away with it
    RunUntil(t1, 2.75f);
    EXPECT_LT(InfoAlpha(), 1);
    RunUntil(t1, 3.05f);
    EXPECT_FLOAT_EQ(InfoAlpha(), 0);
    EXPECT_NEAR(InfoY(), Popup::kInfoRise, 1e-3f);
    EXPECT_EQ(popup->lastInfo(), "New relationship found!");
}

TEST_F(PopupTest, ToastSlidesInStaysAndLeaves) {
    struct Sample {
        float at, y, alpha;
    };
    float t0 = Time::time;
    popup->Toast("Not enough money!", false);
    EXPECT_TRUE(popup->soundLog().empty());
    EXPECT_FLOAT_EQ(ToastY(), Popup::kToastLow);
    // Two values are markers: y of -2 only asks for a position below 0, and alpha of -1 leaves the
    // alpha unchecked while it is changing.
    const Sample samples[] = {
        {0.35f, 0, -1},
        {0.55f, 0, 1},
        {1.75f, 0, 1},
        {1.95f, -2, 1},
        {2.15f, Popup::kToastLow, -1},
        {2.55f, Popup::kToastLow, 0},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        RunUntil(t0, s.at);
        if (s.y == -2) {
            EXPECT_LT(ToastY(), 0);  // on its way down
        } else {
            EXPECT_NEAR(ToastY(), s.y, 1e-3f);
        }
        if (s.alpha >= 0) {
            EXPECT_FLOAT_EQ(ToastAlpha(), s.alpha);
        }
    }
    popup->Toast("Character not purchased!", true);
    // The first toast left the log empty, so this sound can only come from the second one, whose
    // flag is true.
    EXPECT_EQ(popup->soundLog().back(), popup->negativeSound);
    EXPECT_EQ(scene.System<ConsoleRegistry>().Key("popup")["toast"], "Character not purchased!");
}
