#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/component.h"

namespace lumo {

class KeyValueStore;

// Switch types of the settings panel. The name of each value is its preferences key; 1 = on.
enum class SettingsSwitchType { Vibration = 0, Music = 1, Soundfx = 2 };
const char* SettingsSwitchName(SettingsSwitchType type);

// Which channel a volume slider drives.
enum class SettingMusic { music = 0, sfx = 1 };

// A slider's range: what the player can choose and what a stored value is held to.
struct SettingRange {
    float lo = 0, hi = 1;
};

// Applies the player's stored settings once at start: music, effects and vibration on or off, both
// volumes, the steering speed and the camera distance. The widgets of the settings panel store
// every change themselves (SettingsSwitch, MusicSlider, SettingMoveSpeed, CamDistanceSlider).
//
// A first start finds nothing stored; the game then stores and applies sound and vibration on,
// full volumes, steering speed 0 and the camera distance tuning.json gives, so a new player hears
// the game. A stored choice is never replaced; a stored number outside its slider's range (NaN,
// negative, too large) is used clamped into it, with a log line.
// Console: the snapshot key "settings".
class SettingsManager : public Component {
  public:
    static SettingsManager* Instance;

    // --- scene settings: the preferences keys ---
    std::string musicValue = "Music";
    std::string soundfxValue = "Soundfx";
    std::string vibrationValue = "Vibration";
    std::string moveSpeedValue = "MoveSpeed";
    std::string camDistanceValue = "CamDistance";
    std::string musicVolume = "MusicVolume";
    std::string soundfxVolume = "SoundfxVolume";

    // The runner multiplies its sideways push by (moveSpeed + 1).
    static float moveSpeed;
    // 0 (far) .. 1 (near), as the camera uses it.
    static float camDistance;

    // Slider ranges (tuning.json "settings"): volumes 0..1, steering 0..moveSpeedMax, camera 0..1.
    static SettingRange VolumeRange() { return {0, 1}; }
    static SettingRange MoveSpeedRange();
    static SettingRange CamDistanceRange() { return {0, 1}; }

    // A stored float held to its range; NaN reads as the range's low end. Logs a correction.
    static float ReadClamped(const KeyValueStore& prefs, const std::string& key, SettingRange range,
                             float fallback);
    // Stores the first-start value of every key that holds nothing of its kind. A value of
    // another kind (a damaged row) counts as nothing, and is logged.
    void StoreFirstStart(KeyValueStore& prefs) const;
    // Applies what is stored (the algorithm of every start).
    void ApplyStored();

    nlohmann::json Snapshot() const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    bool applied_ = false;
};

}  // namespace lumo
