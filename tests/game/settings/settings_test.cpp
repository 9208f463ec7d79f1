/*
 * Checks how stored preferences become live settings and how the settings panel writes them back.
 * The start tests fill the store through the fixture's setup function, let the game start, then
 * read the audio, haptics, camera and move speed. The panel tests open the settings screen, find a
 * widget by its object name, operate it and compare the store with the live state. Reading both
 * sides matters, since a setting could be saved without being applied, or applied without being
 * saved.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "game/run/camera_manager.h"
#include "game/run/character_controller.h"
#include "game/settings/settings_manager.h"
#include "game/settings/settings_widgets.h"
#include "game/ui/ui_manager.h"
#include "platform/audio/audio.h"
#include "platform/i18n/localization.h"
#include "platform/scene/game_object.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "support/game_fixture.h"
#include "support/log_capture.h"

namespace lumo {
namespace {

// This helper and the two after it read the running systems, not the preferences, so they show
// what was applied and not what was saved.
bool MusicMuted(GameFixture& g) {
    return g.scene.System<Audio>().muted(AudioChannel::Music);
}
bool EffectsMuted(GameFixture& g) {
    return g.scene.System<Audio>().muted(AudioChannel::Effects);
}
bool Haptics(GameFixture& g) {
    return g.scene.System<Services>().haptics().enabled;
}

// Searches below UIManager's UIs for components of type T and returns the first whose object has
// the given name, or null if there is none. The name belongs to the object, so T decides which of
// its components comes back. Needs a running game, because it goes through UIManager::Instance.
template <typename T>
T* Named(GameFixture& g, const std::string& name) {
    std::vector<T*> all;
    UIManager::Instance->UIs->GetComponentsInChildren<T>(all, true);
    for (T* c : all)
        if (c->gameObject()->name == name) return c;
    return nullptr;
}

// Two frames pass before a test touches the widgets, which gives the panel time to set itself up.
void OpenSettings(GameFixture& g) {
    UIManager::Instance->UISettings();
    g.Frames(2);
}

TEST(SettingsManager, FirstStartStoresAndAppliesSoundOnAndTheDefaults) {
    GameFixture game;
    KeyValueStore& p = game.prefs();
    EXPECT_EQ(p.GetInt("Music"), 1);
    EXPECT_EQ(p.GetInt("Soundfx"), 1);
    EXPECT_EQ(p.GetInt("Vibration"), 1);
    EXPECT_FLOAT_EQ(p.GetFloat("MusicVolume"), 1.0f);
    EXPECT_FLOAT_EQ(p.GetFloat("SoundfxVolume"), 1.0f);
    EXPECT_FLOAT_EQ(p.GetFloat("MoveSpeed"), 0.0f);
    // Compared with the function and not a number, so a change of the default distance does not
    // break the test.
    EXPECT_FLOAT_EQ(p.GetFloat("CamDistance"), CameraManager::DefaultMainCamDistance());
    EXPECT_FALSE(MusicMuted(game));
    EXPECT_FALSE(EffectsMuted(game));
    EXPECT_TRUE(Haptics(game));
    EXPECT_FLOAT_EQ(game.scene.System<Audio>().volume(AudioChannel::Music), 1.0f);
    EXPECT_FLOAT_EQ(game.scene.System<Audio>().volume(AudioChannel::Effects), 1.0f);
    EXPECT_FLOAT_EQ(CameraManager::Instance->mainCamDistance, CameraManager::DefaultMainCamDistance());
}

// What a start applies for what is stored (1 = on for the switches' keys); a stored choice is kept.
TEST(SettingsManager, StoredValuesAreAppliedAndKept) {
    struct Case {
        int music, sfx, vibration;
        float musicVolume, sfxVolume, moveSpeed, camDistance;
    };
    // The row of zeros shows that a stored 0 differs from nothing stored: a missing volume would
    // come up as 1.
    const Case cases[] = {
        {0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {1, 0, 1, 0.3f, 0.7f, 1.5f, 1.0f},
        {0, 1, 0, 1.0f, 0.2f, 2.0f, 0.25f},
        {7, 1, 2, 0.5f, 0.5f, 0.0f, 0.5f},  // a flag other than 1 reads as off
    };
    for (const Case& c : cases) {
        // The values go in through the setup function because the settings are read at start;
        // written after construction, they would come too late to be applied.
        GameFixture game([&](Scene& s) {
            KeyValueStore& p = s.System<Storage>().prefs();
            p.SetInt("Music", c.music);
            p.SetInt("Soundfx", c.sfx);
            p.SetInt("Vibration", c.vibration);
            p.SetFloat("MusicVolume", c.musicVolume);
            p.SetFloat("SoundfxVolume", c.sfxVolume);
            p.SetFloat("MoveSpeed", c.moveSpeed);
            p.SetFloat("CamDistance", c.camDistance);
        });
        // Packs the three flags into one number to identify the row: the second gives 101 and the
        // last 712.
        SCOPED_TRACE(c.music * 100 + c.sfx * 10 + c.vibration);
        Audio& a = game.scene.System<Audio>();
        // Exactly 1 means on, so 7 mutes the music and 2 turns haptics off. The store still keeps
        // the 7 as it was.
        EXPECT_EQ(MusicMuted(game), c.music != 1);
        EXPECT_EQ(EffectsMuted(game), c.sfx != 1);
        EXPECT_EQ(Haptics(game), c.vibration == 1);
        EXPECT_FLOAT_EQ(a.volume(AudioChannel::Music), c.musicVolume);
        EXPECT_FLOAT_EQ(a.volume(AudioChannel::Effects), c.sfxVolume);
        EXPECT_FLOAT_EQ(SettingsManager::moveSpeed, c.moveSpeed);
        EXPECT_FLOAT_EQ(CameraManager::Instance->mainCamDistance, c.camDistance);
        // Nothing the player chose is overwritten by the first-start values.
        EXPECT_EQ(game.prefs().GetInt("Music"), c.music);
        EXPECT_FLOAT_EQ(game.prefs().GetFloat("MusicVolume"), c.musicVolume);
    }
}

TEST(SettingsManager, OutOfRangeValuesAreClampedAndLogged) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* key;
        float stored, used;
    };
    // Both volumes and the camera distance are held to 0 to 1, and the move speed to 0 to 2. NaN
    // ends at 0. It needs handling of its own, because it compares false with both bounds and
    // would slip through a plain range check.
    const Case cases[] = {
        {"MusicVolume", -0.5f, 0.0f}, {"MusicVolume", 3.0f, 1.0f},    {"SoundfxVolume", nan, 0.0f},
        {"MoveSpeed", -1.0f, 0.0f},   {"MoveSpeed", 50.0f, 2.0f},     {"CamDistance", nan, 0.0f},
        {"CamDistance", 1.5f, 1.0f},  {"SoundfxVolume", 1e30f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // Capturing begins before the game is built, since the clamping and its log line happen
        // during start.
        LogCapture log;
        GameFixture game([&](Scene& s) { s.System<Storage>().prefs().SetFloat(c.key, c.stored); });
        Audio& a = game.scene.System<Audio>();
        // Picks the place where the key takes effect. The last branch stands for CamDistance, so a
        // row with a new key needs a branch of its own.
        float applied = std::string(c.key) == "MusicVolume"     ? a.volume(AudioChannel::Music)
                        : std::string(c.key) == "SoundfxVolume" ? a.volume(AudioChannel::Effects)
                        : std::string(c.key) == "MoveSpeed"     ? SettingsManager::moveSpeed
                                                                : CameraManager::Instance->mainCamDistance;
        EXPECT_FLOAT_EQ(applied, c.used);
        EXPECT_TRUE(log.Contains(std::string("settings: ") + c.key)) << "no log line";
    }
}

TEST(SettingsManager, AValueOfAnotherKindCountsAsNothingStored) {
    LogCapture log;
    // Text under a key that should hold a number does not switch the music off, whatever it says.
    // The start stores the default of 1 in its place and logs what it found.
    GameFixture game([](Scene& s) { s.System<Storage>().prefs().SetString("Music", "off"); });
    EXPECT_EQ(game.prefs().GetInt("Music"), 1);
    EXPECT_FALSE(MusicMuted(game));
    EXPECT_TRUE(log.Contains("settings: Music held"));
}

// The switches: key = the type's name, 1 = on, each press stored and applied.
TEST(SettingsSwitch, EachPressStoresAndAppliesItsType) {
    // Starts from an empty store, so the three switches begin on and the first press of each must
    // turn it off.
    GameFixture game;
    OpenSettings(game);
    struct Case {
        const char* name;
        const char* key;
        // Reads the live state as on or off. Mute is the opposite of on, hence the negation in the
        // two audio rows but not in the haptics one.
        std::function<bool(GameFixture&)> on;
    };
    const Case cases[] = {
        {"musicSwitch", "Music", [](GameFixture& g) { return !MusicMuted(g); }},
        {"soundfxSwitch", "Soundfx", [](GameFixture& g) { return !EffectsMuted(g); }},
        {"vibrationSwitch", "Vibration", [](GameFixture& g) { return Haptics(g); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsSwitch* sw = Named<SettingsSwitch>(game, c.name);
        ASSERT_NE(sw, nullptr);
        // The first press of a switch showing on turns it off (its widget follows the store).
        sw->ToggleSwitch();
        EXPECT_EQ(game.prefs().GetInt(c.key), 0);
        EXPECT_FALSE(c.on(game));
        // The widget has to agree with the store as well, or the panel would show the wrong
        // position after a press.
        EXPECT_FALSE(sw->_switch->isOn());
        sw->ToggleSwitch();
        EXPECT_EQ(game.prefs().GetInt(c.key), 1);
        EXPECT_TRUE(c.on(game));
    }
}

TEST(SettingsSlider, AVolumeAtZeroSwitchesItsChannelOffAndAboveZeroOn) {
    GameFixture game;
    OpenSettings(game);
    Slider* s = Named<Slider>(game, "soundfxVolumeSlider");
    ASSERT_NE(s, nullptr);
    // One slider writes two keys: its volume and the on/off flag that the channel's switch also
    // uses. Zero stores 0 in both, and 0.4 stores the volume and puts the flag back to 1.
    s->SetValue(0);
    EXPECT_EQ(game.prefs().GetInt("Soundfx"), 0);
    EXPECT_FLOAT_EQ(game.prefs().GetFloat("SoundfxVolume"), 0.0f);
    EXPECT_TRUE(EffectsMuted(game));
    s->SetValue(0.4f);
    EXPECT_EQ(game.prefs().GetInt("Soundfx"), 1);
    EXPECT_FALSE(EffectsMuted(game));
    EXPECT_FLOAT_EQ(game.scene.System<Audio>().volume(AudioChannel::Effects), 0.4f);
}

TEST(SettingsSlider, OpeningThePanelLeavesAMutedChannelMuted) {
    // Flag and volume disagree on purpose. Opening the panel sets the slider to 0.6, and if that
    // counted as the player moving it, the rule that a volume above zero switches the channel on
    // would unmute the music.
    GameFixture game([](Scene& s) {
        s.System<Storage>().prefs().SetInt("Music", 0);
        s.System<Storage>().prefs().SetFloat("MusicVolume", 0.6f);
    });
    OpenSettings(game);
    EXPECT_TRUE(MusicMuted(game));
    EXPECT_EQ(game.prefs().GetInt("Music"), 0);
    EXPECT_FLOAT_EQ(Named<Slider>(game, "musicVolumeSlider")->value(), 0.6f);
}

TEST(ChangeLanguageLumo, AFlagSetsTheLanguageAndRaisesOnLangChange) {
    GameFixture game;
    OpenSettings(game);
    int raised = 0;
    GameObject* listener = game.scene.CreateGameObject("listener");
    GameManager::OnLangChange.Add(listener, [&] { ++raised; });
    // The buttons are named by language code, while the current language and the stored preference
    // use the full name. English comes last so that the extra press after the loop hits the
    // language already shown.
    const std::pair<const char*, const char*> flags[] = {{"lang_th", "Thai"},
                                                         {"lang_vi", "Vietnamese"},
                                                         {"lang_ms_MY", "Malay (Malaysia)"},
                                                         {"lang_en", "English"}};
    for (const auto& [name, language] : flags) {
        Button* b = Named<Button>(game, name);
        ASSERT_NE(b, nullptr) << name;
        b->onClick.Invoke();
        EXPECT_EQ(game.scene.System<Localization>().CurrentLanguage(), language);
        EXPECT_EQ(game.prefs().GetString(Localization::kLanguageKey), language);
    }
    // One event for each of the four flags, with none raised twice.
    EXPECT_EQ(raised, 4);
    // The language already shown raises the event again and changes nothing.
    Named<Button>(game, "lang_en")->onClick.Invoke();
    EXPECT_EQ(raised, 5);
    EXPECT_EQ(game.scene.System<Localization>().CurrentLanguage(), "English");
}

}  // namespace
}  // namespace lumo
