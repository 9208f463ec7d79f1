/*
 * Loads the player's settings and pushes them into audio, haptics, the camera and two statics.
 * Awake publishes Instance and the console key; the first OnEnable runs StoreFirstStart and then
 * ApplyStored. That order matters, because ApplyStored reads the switches with a plain GetInt and
 * needs each key to hold an Int by then. The statics moveSpeed and camDistance are shared with the
 * settings sliders, which write them later.
 */
#include "game/settings/settings_manager.h"

#include <cmath>

#include "game/core/tuning.h"
#include "game/run/camera_manager.h"
#include "platform/app/console_registry.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/services/services.h"
#include "platform/storage/storage.h"

namespace lumo {

SettingsManager* SettingsManager::Instance = nullptr;
float SettingsManager::moveSpeed = 0;
float SettingsManager::camDistance = 0;

// Statics outlive any one manager object, so this block puts all three back to their starting
// values.
LUMO_STATIC_RESET(SettingsManager) {
    SettingsManager::Instance = nullptr;
    SettingsManager::moveSpeed = 0;
    SettingsManager::camDistance = 0;
}

// SettingsSwitch stores under these names while ApplyStored reads under musicValue, soundfxValue
// and vibrationValue. The two sets must stay equal, or a switch would save to a key that the next
// start does not read.
const char* SettingsSwitchName(SettingsSwitchType type) {
    switch (type) {
        case SettingsSwitchType::Vibration:
            return "Vibration";
        case SettingsSwitchType::Music:
            return "Music";
        case SettingsSwitchType::Soundfx:
            return "Soundfx";
    }
    // Reached only by a number cast to the enum that matches no case; callers still get a valid
    // pointer.
    return "";
}

SettingRange SettingsManager::MoveSpeedRange() {
    float hi = Tuning::Float("settings.moveSpeedMax", 2.0f);
    // Written as a negated test so that NaN, which fails both comparisons, also falls back: 0, -1,
    // 25 and NaN all give 2, while 20 is accepted.
    if (!(hi > 0 && hi <= 20)) hi = 2.0f;
    return {0, hi};
}

float SettingsManager::ReadClamped(const KeyValueStore& prefs, const std::string& key, SettingRange range,
                                   float fallback) {
    // A missing key or a value of another kind, even a whole number, gives the fallback, without a
    // log line and without clamping it.
    if (prefs.TypeOf(key) != StoredType::Float) return fallback;
    float v = prefs.GetFloat(key, fallback);
    if (v >= range.lo && v <= range.hi) return v;
    // With a range of 0 to 1, a stored 1.7 gives 1, -0.2 gives 0 and NaN gives 0. The store is
    // const here, so the bad value stays in it.
    float used = std::isnan(v) ? range.lo : (v < range.lo ? range.lo : range.hi);
    LogWarn("settings: %s held %g, outside %g to %g; using %g", key.c_str(), double(v), double(range.lo),
            double(range.hi), double(used));
    return used;
}

void SettingsManager::StoreFirstStart(KeyValueStore& prefs) const {
    std::vector<std::pair<std::string, nlohmann::json>> first;
    auto want = [&](const std::string& key, StoredType type, nlohmann::json value) {
        std::optional<StoredType> has = prefs.TypeOf(key);
        // An empty optional equals no type, so a missing key goes on to be queued.
        if (has == type) return;
        // Warns only when something is there; a key that was never stored is filled in silently.
        if (has || prefs.HasKey(key))
            LogWarn("settings: %s held %s, not a %s; storing the first-start value", key.c_str(),
                    prefs.Describe(key).c_str(), StoredTypeName(type));
        first.emplace_back(key, std::move(value));
    };
    want(musicValue, StoredType::Int, 1);
    want(soundfxValue, StoredType::Int, 1);
    want(vibrationValue, StoredType::Int, 1);
    want(musicVolume, StoredType::Float, 1.0f);
    want(soundfxVolume, StoredType::Float, 1.0f);
    want(moveSpeedValue, StoredType::Float, 0.0f);
    want(camDistanceValue, StoredType::Float, CameraManager::DefaultMainCamDistance());
    // SetMany stores a whole number as an Int: the floats go one by one.
    for (auto& [key, value] : first) {
        // The kind of the JSON value picks the setter, so it must agree with the type given to
        // want. A volume written as 1 instead of 1.0f would be stored as an Int, which ReadClamped
        // ignores.
        if (value.is_number_integer())
            prefs.SetInt(key, value.get<int>());
        else
            prefs.SetFloat(key, value.get<float>());
    }
}

void SettingsManager::ApplyStored() {
    KeyValueStore& prefs = scene().System<Storage>().prefs();
    Audio& audio = scene().System<Audio>();
    // Only 1 counts as on; 0, 2 or any other number mutes the channel.
    audio.SetMuted(AudioChannel::Music, prefs.GetInt(musicValue) != 1);
    audio.SetMuted(AudioChannel::Effects, prefs.GetInt(soundfxValue) != 1);
    scene().System<Services>().haptics().enabled = prefs.GetInt(vibrationValue) == 1;
    moveSpeed = ReadClamped(prefs, moveSpeedValue, MoveSpeedRange(), 0.0f);
    camDistance =
        ReadClamped(prefs, camDistanceValue, CamDistanceRange(), CameraManager::DefaultMainCamDistance());
    if (CameraManager* cam = CameraManager::Instance) cam->ChangeMainCamDistance(camDistance);
    audio.SetVolume(AudioChannel::Music, ReadClamped(prefs, musicVolume, VolumeRange(), 1.0f));
    audio.SetVolume(AudioChannel::Effects, ReadClamped(prefs, soundfxVolume, VolumeRange(), 1.0f));
}

nlohmann::json SettingsManager::Snapshot() const {
    Scene& s = const_cast<SettingsManager*>(this)->scene();
    KeyValueStore& prefs = s.System<Storage>().prefs();
    Audio& audio = s.System<Audio>();
    auto stored = [&](const std::string& key) -> nlohmann::json {
        // A missing key is treated as Json here, so it shows as null, as does a value of any kind
        // other than Int or Float.
        switch (prefs.TypeOf(key).value_or(StoredType::Json)) {
            case StoredType::Int:
                return prefs.GetInt(key);
            case StoredType::Float:
                return prefs.GetFloat(key);
            default:
                return nullptr;
        }
    };
    nlohmann::json j;
    j["stored"] = {{musicValue, stored(musicValue)},
                   {soundfxValue, stored(soundfxValue)},
                   {vibrationValue, stored(vibrationValue)},
                   {musicVolume, stored(musicVolume)},
                   {soundfxVolume, stored(soundfxVolume)},
                   {moveSpeedValue, stored(moveSpeedValue)},
                   {camDistanceValue, stored(camDistanceValue)}};
    j["music"] = audio.muted(AudioChannel::Music) ? "muted" : "on";
    j["effects"] = audio.muted(AudioChannel::Effects) ? "muted" : "on";
    j["musicVolume"] = audio.volume(AudioChannel::Music);
    j["effectsVolume"] = audio.volume(AudioChannel::Effects);
    j["haptics"] = s.System<Services>().haptics().enabled;
    j["moveSpeed"] = moveSpeed;
    j["camDistance"] = camDistance;
    return j;
}

void SettingsManager::Awake() {
    Instance = this;
    scene().System<ConsoleRegistry>().AddKey(
        "settings", [this] { return Snapshot(); }, this);
}

void SettingsManager::OnEnable() {
    if (applied_) return;
    applied_ = true;
    StoreFirstStart(scene().System<Storage>().prefs());
    ApplyStored();
}

void SettingsManager::OnDestroy() {
    // A newer manager may already have taken Instance, and destroying the older one must not clear
    // it.
    if (Instance == this) Instance = nullptr;
}

}  // namespace lumo
