/*
 * Runs the user interface inside a whole game and checks which screen, counters and buttons result
 * from game events. Tests raise GameManager's static events or tap buttons by name, let frames
 * pass where something is animated, and read the outcome from UIManager, the widgets or the
 * console snapshots. Since events, level, multipliers and game state are static, tests set them up
 * explicitly and remove the handlers they add. The last tests need no game: they build layouts
 * from JSON in a bare scene and measure text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/characters/characters_manager.h"
#include "game/core/format_number.h"
#include "game/core/game_manager.h"
#include "game/gates/gate_script.h"
#include "game/gates/gates_fixture.h"
#include "game/ui/hud_widgets.h"
#include "game/ui/level_playing_top_bar.h"
#include "game/ui/screens.h"
#include "game/ui/text_fit.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_manager.h"
#include "platform/app/console_registry.h"
#include "platform/i18n/localization.h"
#include "platform/input/input.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/game_fixture.h"
#include "support/log_capture.h"

namespace lumo {
namespace {

// Base for the screen and top bar tests: each test gets its own game, and the helpers look up the
// manager anew at each call.
struct Screens : ::testing::Test {
    GameFixture game;
    UIManager& ui() { return *UIManager::Instance; }
    std::string Screen() { return ui().CurrentScreenName(); }
    // Screens under UIs besides the persistent layer, counting only the ones still alive.
    int ScreenCount() {
        int n = 0;
        // Tests count right after a switch, before a frame has run, when a replaced screen may
        // still be listed among the children; the IsDestroyed check keeps it from counting twice.
        for (GameObject* c : ui().UIs->children()) n += c->name != "AlwaysOn" && !c->IsDestroyed();
        return n;
    }
    std::string Tap(const std::string& name) { return game.scene.System<UiSystem>().TapName(name); }
    // A missing node gives (-1, -1) instead of a null dereference.
    Vec2 CentreOf(const std::string& name) {
        GameObject* go = ui().UIs->FindDeep(name);
        return go ? RectTransform::Of(go)->WorldRect().center() : Vec2(-1);
    }
    // Raises the same event as the first drag on the start screen; the one frame lets the new
    // playing screen run once before it is inspected.
    void StartRun() {
        GameManager::LevelStarted.Invoke();
        game.Frame();
    }
};

TEST_F(Screens, StartUpGoesFromLoadingToTheStartScreen) {
    // A second game built beside the fixture's own. It is left in loading by the false argument,
    // so the loading screen can be seen before StartLevel lays the level.
    GameFixture fresh({}, false);
    EXPECT_EQ(UIManager::Instance->CurrentScreenName(), "LoadingScreen");
    EXPECT_EQ(GameManager::gameState, GameState::LevelLoading);
    ASSERT_TRUE(fresh.StartLevel());
    EXPECT_EQ(UIManager::Instance->CurrentScreenName(), "StartScreen");
    EXPECT_TRUE(UIManager::Instance->LevelControllerShown());
}

// Every switch of the screen manager: what it shows and whether the level control layer is on.
TEST_F(Screens, SwitchTable) {
    // The screen name is what must show after the event. Settings lie over the start screen rather
    // than replace it, so that row keeps StartScreen but loses the level control layer.
    struct Row {
        const char* what;
        std::function<void()> raise;
        const char* screen;
        bool levelController;
        bool settingsOpen;
    };
    auto& gm = GameManager::Instance;
    const Row rows[] = {
        {"back to start", [] { GameManager::UIOpenStart.Invoke(); }, "StartScreen", true, false},
        {"character shop", [] { GameManager::UIOpenShop.Invoke(); }, "ShopScreen", false, false},
        {"decor shop", [] { GameManager::UIOpenDecorShop.Invoke(); }, "DecorShopScreen", false, false},
        {"pet shop", [] { GameManager::UIOpenPetsShop.Invoke(); }, "PetShopScreen", false, false},
        {"relationships", [] { GameManager::UIOpenRelationships.Invoke(); }, "RelationshipsScreen", false,
         false},
        {"gallery", [] { GameManager::UIOpenAnimations.Invoke(); }, "AnimationsScreen", false, false},
        {"settings over start", [] { GameManager::UIOpenSettings.Invoke(); }, "StartScreen", false, true},
        {"first drag", [] { GameManager::LevelStarted.Invoke(); }, "PlayingScreen", true, false},
        {"level end", [] { UIManager::Instance->UIFinish(); }, "LevelEndScreen", false, false},
        {"turned off", [] { UIManager::Instance->TurnOffUI(); }, "", false, false},
        {"restart", [] { GameManager::LevelRestart.Invoke(); }, "LoadingScreen", true, false},
    };
    (void)gm;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row begins again from the start screen and its game state, so a row such as "turned
        // off" or "restart" cannot affect the next one.
        GameManager::gameState = GameState::LevelStart;
        GameManager::UIOpenStart.Invoke();
        game.Frames(2);
        r.raise();
        // The next three checks run before any frame: a switch must be complete when the event
        // returns.
        EXPECT_EQ(Screen(), r.screen);
        // A row with an empty name expects no screen at all; the others expect exactly one, so an
        // old screen left alive beside the new one fails here.
        EXPECT_EQ(ScreenCount(), r.screen[0] ? 1 : 0);
        EXPECT_EQ(ui().LevelControllerShown(), r.levelController);
        game.Seconds(0.6f);  // the settings panel opens over time
        EXPECT_EQ(ui().SettingsOpen(), r.settingsOpen);
        if (r.settingsOpen) {
            GameManager::UICloseSettings.Invoke();
            // The level control layer must be back at once, while the panel is still closing; only
            // SettingsOpen waits for the animation.
            EXPECT_EQ(Screen(), "StartScreen");
            EXPECT_TRUE(ui().LevelControllerShown());
            game.Seconds(0.6f);
            EXPECT_FALSE(ui().SettingsOpen());
        }
    }
}

TEST_F(Screens, ShopOpensOnceWithTheShopCameraAndRestartLoadsUntilReady) {
    int shopOpened = 0;
    // The handler is filed under the key nullptr and holds a reference to a local, so it is
    // removed with the same key before the test ends. The event is static and could otherwise call
    // into a dead stack frame.
    GameManager::ShopOpened.Add(nullptr, [&] { ++shopOpened; });
    EXPECT_EQ(Tap("openShop"), "");
    EXPECT_EQ(shopOpened, 1);
    EXPECT_EQ(ScreenCount(), 1);
    EXPECT_EQ(Screen(), "ShopScreen");
    EXPECT_EQ(Tap("closeShop"), "");
    EXPECT_EQ(Screen(), "StartScreen");
    GameManager::ShopOpened.Remove(nullptr);

    // A restart during a run shows the loading screen until the level is laid again.
    StartRun();
    // Screen and game state must both change within this call; no frame is run before they are
    // checked.
    game.gm().DoRestartLevel();
    EXPECT_EQ(Screen(), "LoadingScreen");
    EXPECT_EQ(GameManager::gameState, GameState::LevelLoading);
    ASSERT_TRUE(game.StartLevel());
    EXPECT_EQ(Screen(), "StartScreen");
}

TEST_F(Screens, GameOverLeavesNoScreenAndTheLevelEndMovesOn) {
    StartRun();
    // The five hearts won are lost again, which ends the run. The state and the empty screen must
    // follow within the event.
    GameManager::ChangeHearts.Invoke(5);
    GameManager::ChangeHearts.Invoke(-5);
    ASSERT_EQ(GameManager::gameState, GameState::LevelGameOver);
    EXPECT_EQ(Screen(), "");
    EXPECT_FALSE(ui().LevelControllerShown());

    // The game over is undone by hand, screen first and then state, so that the level end below
    // starts from a run in progress.
    GameManager::UIOpenStart.Invoke();
    GameManager::gameState = GameState::LevelPlaying;
    GameManager::LevelFinished.Invoke();
    // Together with the next wait this brackets the delay before the end screen: not there after
    // 0.9 s, there after 1.1 s.
    game.Seconds(0.9f);
    EXPECT_NE(Screen(), "LevelEndScreen");
    game.Seconds(0.2f);
    EXPECT_EQ(Screen(), "LevelEndScreen");
    // Read before the continue buttons are tapped, because going on raises the level by one.
    int level = GameManager::Level;
    // The result, then the prize pool's continue.
    game.Seconds(5.1f);
    EXPECT_EQ(Tap("buttonNoThanks"), "");
    game.Seconds(4.0f);
    EXPECT_EQ(Tap("buttonContinue"), "");
    EXPECT_EQ(Tap("poolContinue"), "");
    ASSERT_TRUE(game.StartLevel());
    EXPECT_EQ(GameManager::Level, level + 1);
    EXPECT_EQ(Screen(), "StartScreen");
}

// While a shop or the settings are up, a drag neither starts nor steers the run.
TEST_F(Screens, TheRunDragBelongsToTheLevelControlLayer) {
    GameManager::UIOpenSettings.Invoke();
    // The answer must change within the event itself, since a drag could arrive before the next
    // frame.
    EXPECT_FALSE(UIManager::RunDragAllowed());
    GameManager::UICloseSettings.Invoke();
    EXPECT_TRUE(UIManager::RunDragAllowed());
    GameManager::UIOpenPetsShop.Invoke();
    EXPECT_FALSE(UIManager::RunDragAllowed());
}

TEST_F(Screens, ATapDuringTheFlyInActsEveryTime) {
    int settings = 0;
    GameManager::UIOpenSettings.Add(nullptr, [&] { ++settings; });
    GameManager::UIOpenStart.Invoke();  // the buttons pop in again
    EXPECT_EQ(Tap("openSettings"), "");
    // Just one frame passes, so the second tap still falls within the pop-in and also arrives
    // while the settings are opening. Both must be counted.
    game.Frame();
    EXPECT_EQ(Tap("openSettings"), "");
    EXPECT_EQ(settings, 2);
    GameManager::UIOpenSettings.Remove(nullptr);
}

TEST_F(Screens, ATapInTheFrameOfASwitchReachesTheNewScreen) {
    int shop = 0;
    GameManager::UIOpenShop.Add(nullptr, [&] { ++shop; });
    // The start screen is rebuilt and tapped before it has had a single frame.
    GameManager::UIOpenStart.Invoke();
    EXPECT_EQ(Tap("openShop"), "");
    EXPECT_EQ(shop, 1);

    // A finger pressed on a button while its screen is rebuilt still presses the new one.
    GameManager::UIOpenStart.Invoke();
    // Lets the buttons finish flying in, so that the measured centre is where the button will
    // rest.
    game.Seconds(0.5f);
    Vec2 at = CentreOf("openShop");
    Input::PointerDown(at);
    game.Frame();
    // The pressed button is replaced here while the finger is still down. The release at the same
    // point has to find the new button, though the press began on the old one.
    GameManager::UIOpenStart.Invoke();
    game.Frames(2);
    Input::PointerUp(at);
    game.Frame();
    // One from the tap by name and one from the finger.
    EXPECT_EQ(shop, 2);
    EXPECT_EQ(Screen(), "ShopScreen");
    GameManager::UIOpenShop.Remove(nullptr);
}

TEST_F(Screens, SnapshotListsTheScreenAndItsButtons) {
    nlohmann::json s = game.scene.System<ConsoleRegistry>().Key("screen");
    EXPECT_EQ(s["name"], "StartScreen");
    EXPECT_EQ(s["levelController"], true);
    for (const char* b : {"openShop", "openHeartsShop", "openPetsShop", "openSettings"}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(s["buttons"][b]["visible"], true);
        EXPECT_EQ(s["buttons"][b]["interactable"], true);
    }
    // A button that is not showing is still listed, with visible false, so a reader of the
    // snapshot can tell hidden from unknown.
    EXPECT_EQ(s["buttons"]["closeSettings"]["visible"], false);
    StartRun();
    // The snapshot is a copy of one moment and has to be taken again after the screen changes.
    s = game.scene.System<ConsoleRegistry>().Key("screen");
    EXPECT_EQ(s["name"], "PlayingScreen");
    EXPECT_EQ(s["buttons"]["restartButton"]["visible"], true);
}

// ---------------------------------------------------------------- top bar

struct TopBar : Screens {
    // Dereferences the instance unchecked, so it may be used only while a top bar exists, for
    // example after StartRun.
    LevelPlayingTopBar& bar() { return *LevelPlayingTopBar::Instance; }
    nlohmann::json Key() { return game.scene.System<ConsoleRegistry>().Key("topBar"); }
};

TEST_F(TopBar, CountersFollowTheEconomyWithMultipliers) {
    struct Row {
        float heartsMultiplier, coinsMultiplier;
        int hearts, coins;
        const char* heartsText;  // after the gauge has eased
        const char* plusHearts;
        const char* coinsText;
    };
    const Row rows[] = {
        {1.0f, 1.0f, 3, 7, "3/10", "+3", "7"},
        {1.5f, 2.0f, 3, 7, "4/15", "+4", "14"},  // 4.5 hearts shown whole; the plus-text too
        {2.5f, 1.5f, 4, 60, "10/25", "+10", "90"},
        {1.0f, 3.0f, 2, 40, "2/10", "+2", "120"},  // above 100 the counter is formatted
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.heartsText);
        // Multipliers are set before the level is reset and the run starts, and the coin total is
        // cleared, so each row's numbers come from that row alone.
        GameManager::heartsMultiplier = r.heartsMultiplier;
        GameManager::coinsMultiplier = r.coinsMultiplier;
        GameManager::TotalCoins = 0;
        game.gm().ResetLevel();
        GameManager::UIOpenStart.Invoke();
        StartRun();
        // In the second row 3 hearts times 1.5 give 4.5, shown as 4, and the 10 needed become 15,
        // hence "4/15". Its 7 coins times 2 give 14.
        GameManager::ChangeHearts.Invoke(r.hearts);
        game.Seconds(1.5f);
        EXPECT_EQ(Key()["hearts"], r.heartsText);
        // Must be read before the coins change, because hearts and coins share the one plus-text.
        EXPECT_EQ(Key()["plusText"], r.plusHearts);
        GameManager::ChangeCoins.Invoke(r.coins);
        game.Frame();
        // Checked twice: against the formatter, so that the bar uses it, and against the literal,
        // so that the formatter itself is right for the row.
        EXPECT_EQ(Key()["coins"], LumoCoinsUI::Text(GameManager::TotalCoins));
        EXPECT_EQ(Key()["coins"], r.coinsText);
        // The gauge keeps the fraction that the text drops, cut to three decimals: 4.5 of 15 is
        // 0.3, not 4 of 15.
        EXPECT_NEAR(
            Key()["gauge"].get<float>(),
            std::trunc(GameManager::CurrentHearts * 1000) / 1000 / float(GameManager::CurrentNeededLove()),
            1e-3f);
    }
}

TEST_F(TopBar, TheGaugeShowsEachLoveLevel) {
    StartRun();
    // Hearts that land on each love level with the multiplier at 1 (needed: 10, 40, 90, 160).
    struct Row {
        // Rows build on each other: the hearts go 9, 10, 40, 90, 39. Reaching the needed count
        // already moves to the next level, so 10 shows as "10/40".
        int add;
        int level;
        const char* text;
    };
    const Row rows[] = {
        {9, 1, "9/10"}, {1, 2, "10/40"}, {30, 3, "40/90"}, {50, 4, "90/160"}, {-51, 3, "39/90"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        GameManager::ChangeHearts.Invoke(r.add);
        game.Seconds(1.5f);
        // The last row loses 51 hearts and lands on 39. That is one short of where level 3 began
        // on the way up, yet the level expected is 3: the loss takes it down from 4 by one step
        // only.
        EXPECT_EQ(GameManager::CurrentLoveLevel, r.level);
        EXPECT_EQ(bar().GaugeLevel(), r.level);
        EXPECT_EQ(Key()["gaugeLevel"], r.level);
        EXPECT_EQ(Key()["hearts"], r.text);
    }
}

TEST_F(TopBar, IconsPlusTextAndRestartButton) {
    StartRun();
    GameManager::ChangeCoins.Invoke(1);
    // The icon must be in flight as soon as the event returns; a flight lasts 0.3 s, so it is gone
    // after 0.4 s.
    EXPECT_EQ(bar().iconsInFlight, 1);
    game.Seconds(0.4f);
    EXPECT_EQ(bar().iconsInFlight, 0);
    // 40 coins send 15 icons 0.05 s apart, the pitch climbing by 0.1 each.
    GameManager::ChangeCoins.Invoke(40);
    int most = 0;
    for (int i = 0; i < 70; ++i) {  // the last leaves at 0.7 s and lands 0.3 s later
        // Sampled before every frame to catch the peak. With 0.3 s flights leaving every 0.05 s,
        // about six are in the air at once; the check below asks for five to allow for frame
        // steps.
        most = std::max(most, bar().iconsInFlight);
        game.Frame();
    }
    // Fifteen steps of 0.1 add 1.5, which takes the pitch from 1 to 2.5.
    EXPECT_NEAR(bar().coinPitch, 2.5f, 1e-4f);
    EXPECT_GE(most, 5);
    EXPECT_EQ(bar().iconsInFlight, 0);
    // Nothing flies for zero or a loss, but the plus-text still tells it.
    GameManager::ChangeCoins.Invoke(0);
    GameManager::ChangeCoins.Invoke(-3);
    EXPECT_EQ(bar().iconsInFlight, 0);
    // Running sums: +10, +20, then a loss restarts the sum.
    bar().plusCoins = 0;
    const char* expected[] = {"+10", "+20", "-5"};
    int changes[] = {10, 10, -5};
    for (int i = 0; i < 3; ++i) {
        // Gains add up while they follow each other, 10 and 10 to +20. The loss is shown as -5
        // rather than as +15.
        bar().OnCoinsChangeFinal(float(changes[i]));
        EXPECT_EQ(Key()["plusText"], expected[i]);
    }
    // The restart button asks first, and is gone at the level end.
    EXPECT_EQ(Tap("restartButton"), "");
    // The tap must only open the question; the level is not restarted until that dialog is
    // confirmed.
    EXPECT_EQ(game.scene.System<ConsoleRegistry>().Key("popup")["title"], "Restart level?");
    GameManager::LevelEnding.Invoke();
    EXPECT_EQ(Key()["restartShown"], false);
}

// The companion a character gate gives joins the bar beside the player, its name over its head;
// both names go at the level end.
TEST(TopBarPair, ACompanionJoinsTheBarAndGetsItsName) {
    // Brings its own game with gates in it, which is why this test does not use the TopBar
    // fixture.
    test::GatesWorld w;
    GameManager::LevelStarted.Invoke();
    w.game.Frame();
    std::vector<GateScript*> shown = w.Setup(w.Group(0));
    // Stops here when no gate was set up, since the first one is used next.
    ASSERT_FALSE(shown.empty());
    w.Pass(*shown[0]);
    nlohmann::json bar = w.game.scene.System<ConsoleRegistry>().Key("topBar");
    ASSERT_EQ(bar["chars"].size(), 2u);
    EXPECT_EQ(bar["chars"][0], CharactersManager::currentCharacter.characterName);
    EXPECT_EQ(bar["chars"][1], CharactersManager::currentNpc.characterName);
    // Searches from every scene root, because the names are 3D texts over the characters and not
    // part of the UI tree. It is called again after the level end to get a fresh list.
    auto names = [&] {
        std::vector<CharName*> all;
        for (GameObject* root : w.game.scene.Roots()) root->GetComponentsInChildren<CharName>(all);
        return all;
    };
    std::vector<CharName*> labels = names();
    ASSERT_EQ(labels.size(), 2u);
    for (CharName* n : labels) {
        auto* t = n->GetComponent<TextRenderer3D>();
        ASSERT_NE(t, nullptr);
        // The order in which the labels are found is not fixed, so either name is accepted for
        // each.
        EXPECT_TRUE(t->text == CharactersManager::currentCharacter.characterName ||
                    t->text == CharactersManager::currentNpc.characterName);
    }
    GameManager::LevelEnding.Invoke();
    // The names are given one frame to disappear before the scene is searched again.
    w.game.Frame();
    EXPECT_TRUE(names().empty());
}

TEST_F(TopBar, AReverseFlightStartsAtTheHeartCounter) {
    StartRun();
    Vec2 vp = bar().HeartsViewportPoint();
    // Viewport coordinates run from 0 to 1 with y upwards, so this is the top fifth of the screen
    // and the next check its left half.
    EXPECT_GT(vp.y, 0.8f);  // in the bar at the top
    EXPECT_LT(vp.x, 0.5f);
    // With true the heart flies out from the counter instead of towards it, but counts among the
    // icons in flight in the same way.
    bar().UIHeartAnim(Vec3(0, 1, 10), true);
    EXPECT_EQ(bar().iconsInFlight, 1);
    game.Seconds(0.35f);
    EXPECT_EQ(bar().iconsInFlight, 0);
}

// ---------------------------------------------------------------- HUD widgets

TEST(Hud, CoinAndFrameRateTexts) {
    EXPECT_EQ(LumoCoinsUI::Text(100), "100");
    // Fractions are cut, not rounded, and 100 itself is still written plainly; anything above it,
    // even 100.5, goes through the number format.
    EXPECT_EQ(LumoCoinsUI::Text(57.9), "57");
    EXPECT_EQ(LumoCoinsUI::Text(100.5), FormatNumber::numberFormat(100.5, 3));
    EXPECT_EQ(LumoCoinsUI::Text(12345), FormatNumber::numberFormat(12345, 3));
    // Guards the comparison above: it would also hold if the format merely returned the plain
    // digits.
    EXPECT_NE(LumoCoinsUI::Text(12345), "12345");
    EXPECT_EQ(FpsCounter::Text(59.5f, 1.0f), "FPS :60");
    EXPECT_EQ(FpsCounter::Text(60.5f, 1.0f), "FPS :60");  // halves to even
    EXPECT_EQ(FpsCounter::Text(61.5f, 1.0f), "FPS :62");
    // A zero second argument replaces the rate altogether, whatever the first one is.
    EXPECT_EQ(FpsCounter::Text(60.0f, 0.0f), "Pause");
    EXPECT_EQ(VersionText::Text(false).find(" CHEATS"), std::string::npos);
    EXPECT_NE(VersionText::Text(true).find("<#FFB80C>"), std::string::npos);
}

TEST_F(Screens, ProgressBarLevelTextAndLoadingHeads) {
    GameObject* start = ui().CurrentScreen();
    // The label is kept across the language changes below, so it has to rewrite its text in place;
    // a rebuilt label would leave this pointer stale.
    Label* level = start->FindDeep("LevelText")->GetComponent<Label>();
    EXPECT_EQ(level->text, "Level " + std::to_string(GameManager::Level));
    game.scene.System<Localization>().SetLanguage("Russian");
    EXPECT_EQ(level->text, "Уровень " + std::to_string(GameManager::Level));
    GameManager::Level = 7;
    // Level is a plain static value set from outside, so the language event is used to make the
    // label read it again.
    GameManager::OnLangChange.Invoke();
    EXPECT_EQ(level->text, "Уровень 7");

    StartRun();
    auto* pb = ui().CurrentScreen()->GetComponentInChildren<LevelProgressBar>();
    ASSERT_NE(pb, nullptr);
    EXPECT_TRUE(pb->calculated);
    // The division comes before the conversion to float, so with a whole-number count the share is
    // cut: 3 segments give 33, not 33.3.
    EXPECT_EQ(pb->percentEachSegment, float(100 / pb->totalSegments));
    pb->totalSegments = 4;
    pb->percentEachSegment = 25;
    // Two full segments and half of the third, at 25 % each, fill 62.5 % of the bar.
    EXPECT_FLOAT_EQ(pb->FillFor(2, 0.5f), 0.625f);

    // A loading screen of its own: the game's lasts only until the level is laid.
    GameObject* holder = game.scene.CreateGameObject("Holder");
    holder->AddComponent<Canvas>();
    auto* heads = game.scene.Instantiate(LoadingScreenTemplate(), holder)->GetComponent<LoadingHeadsAnim>();
    ASSERT_NE(heads, nullptr);
    ASSERT_EQ(heads->items.size(), 3u);
    auto shown = [&] {
        int n = 0;
        // A head counts as shown when its object is active; its alpha is not looked at.
        for (CanvasGroup* g : heads->items) n += g->gameObject()->activeSelf();
        return n;
    };
    EXPECT_EQ(shown(), 1);
    // One head is added every 0.5 s, so all three are up from 1.0 s. The extra 0.05 s keeps the
    // checks clear of the exact moment of a step.
    game.Seconds(1.05f);
    EXPECT_EQ(shown(), 3);
    game.Seconds(0.5f);  // 1.5 s: the row starts again
    EXPECT_EQ(shown(), 1);
}

// In every language each one-line label of the start screen fits inside its box.
TEST_F(Screens, StartScreenTextsFitInEveryLanguage) {
    for (const std::string& lang : Localization::Languages()) {
        SCOPED_TRACE(lang);
        game.scene.System<Localization>().SetLanguage(lang);
        // The screen is rebuilt under the new language and given two frames, so that its labels
        // have their final texts and sizes when measured.
        GameManager::UIOpenStart.Invoke();
        game.Frames(2);
        std::vector<Label*> labels;
        ui().CurrentScreen()->GetComponentsInChildren<Label>(labels);
        int checked = 0;
        for (Label* l : labels) {
            // Wrapped labels may use several lines, so a one-line measurement says nothing about
            // them.
            if (l->wrap || l->text.empty()) continue;
            Vec2 box = RectTransform::Of(l->gameObject())->LayoutSize();
            // Uses the label's current font size, so a text that was shrunk to fit passes.
            Vec2 m = Label::Measure(l->text, l->fontSize);
            EXPECT_LE(m.x, box.x) << l->gameObject()->name << ": " << l->text;
            EXPECT_LE(m.y, box.y * 1.01f) << l->gameObject()->name << ": " << l->text;
            ++checked;
        }
        // Without this the test would pass if every label were skipped or none were found.
        EXPECT_GE(checked, 5);
    }
}

// ---------------------------------------------------------------- layouts as data

TEST(UiLayoutData, BrokenNodesAreReportedAndSkipped) {
    Scene scene;
    LogCapture log;
    struct Row {
        const char* json;
        int faults;
        const char* built;  // a node that must exist afterwards ("" for none)
    };
    // A bad value or unknown field costs one fault but keeps the node: "b" is still built though
    // its size is "big". A node without a name, or a layout of the wrong shape, builds nothing.
    // Faults inside children count as well.
    const Row rows[] = {
        {R"({"nodes":[{"name":"a","size":[10,20]}]})", 0, "a"},
        {R"({"nodes":[{"size":[10,20]}]})", 1, ""},                           // no name
        {R"({"nodes":[{"name":"b","size":"big"}]})", 1, "b"},                 // bad value only
        {R"({"nodes":[{"name":"c","pos":[1e9,0]}]})", 1, "c"},                // far off
        {R"({"nodes":[{"name":"d","image":{"color":"pink"}}]})", 1, "d"},     // bad colour
        {R"({"nodes":[{"name":"e","text":{"align":"Sideways"}}]})", 1, "e"},  // bad alignment
        {R"({"nodes":[{"name":"f","wobble":3}]})", 1, "f"},                   // unknown field
        {R"({"nodes":[{"name":"g","children":[{"name":"h","button":1}]}]})", 1, "h"},
        {R"({"nodes":{"name":"x"}})", 1, ""},  // not a list
        {R"([1,2,3])", 1, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.json);
        GameObject* root = scene.CreateGameObject("Root");
        // Called for its effect on the root; the result is not needed.
        RectTransform::Of(root);
        UiLayout::Build(*root, nlohmann::json::parse(r.json), "test.json");
        // Rows with one fault follow each other and still expect 1, so the count must start again
        // with each Build.
        EXPECT_EQ(UiLayout::LastFaults(), r.faults);
        if (r.built[0]) {
            EXPECT_NE(root->FindDeep(r.built), nullptr);
        }
        scene.DestroyImmediate(root);
    }
    // The message must give the file and the place of the node within it, so that a layout can be
    // corrected from the log alone.
    EXPECT_TRUE(log.Contains("ui/test.json: nodes[0]: a node needs a name; skipped"));

    Vec4 c;
    EXPECT_TRUE(UiLayout::ParseColor("#FF000080", c));
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.5.
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-4f);
    EXPECT_FALSE(UiLayout::ParseColor("#GG0000", c));
}

TEST(UiLayoutData, AMissingLayoutStillGivesAWorkingScreen) {
    Scene scene;
    LogCapture log;
    GameObject* root = scene.CreateGameObject("Root");
    RectTransform::Of(root);
    EXPECT_FALSE(UiLayout::Load(*root, "no_such_screen.json"));
    EXPECT_TRUE(log.Contains("ui/no_such_screen.json: cannot be read"));
    // Stands in for the node the layout did not supply, so code that needs the button can go on.
    GameObject* b = UiLayout::Ensure(*root, "openShop", {0.5f, 0}, {0, 100}, {200, 100});
    EXPECT_NE(UiLayout::EnsureButton(b), nullptr);
    // The position and size differ from the first call on purpose: an existing node is returned
    // whatever they say.
    EXPECT_EQ(UiLayout::Ensure(*root, "openShop", {0, 0}, {0, 0}, {1, 1}), b);  // found, not made twice
}

TEST(TextFitSize, ShrinksOnlyWhatDoesNotFit) {
    float size = 60;
    EXPECT_FLOAT_EQ(TextFit::FitSize("Hi", size, 1000, 100, 10), size);
    float fitted = TextFit::FitSize("A rather long line of text", size, 300, 100, 10);
    EXPECT_LT(fitted, size);
    EXPECT_LE(Label::Measure("A rather long line of text", fitted).x, 300);
    // No readable size fits a width of 3, so the result stops at the minimum of 10 even though the
    // text is still too wide.
    EXPECT_FLOAT_EQ(TextFit::FitSize("A rather long line of text", size, 3, 100, 10), 10);
}

}  // namespace
}  // namespace lumo
