/*
 * Connects the panel's switches and sliders to the preferences store and to what they control.
 * Each control loads its stored value in OnEnable, and later changes go through one method that
 * applies them and writes them under the control's key. Where a switch has a Toggle, presses and
 * SettingsSlider only set that Toggle, and its listener calls SwitchOn or SwitchOff. The wired_
 * flags keep a panel that is opened repeatedly from adding the same listener twice.
 */
#include "game/settings/settings_widgets.h"

#include "game/run/camera_manager.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/services/services.h"
#include "platform/storage/storage.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace lumo {

namespace {
KeyValueStore& Prefs(Component& c) {
    return c.scene().System<Storage>().prefs();
}
}  // namespace

// ---------------------------------------------------------------- SettingsSwitch

void SettingsSwitch::Awake() {
    // OnEnable calls this directly if it comes first, so it can run twice. A second hook on the
    // button would flip the switch twice for one press and leave it as it was.
    if (wired_) return;
    wired_ = true;
    if (!_button) _button = GetComponent<Button>();
    if (!_switch) _switch = gameObject()->GetComponentInChildren<Toggle>(true);
    if (Button* b = _button.Get()) b->onClick.Add(this, [this] { ToggleSwitch(); });
    if (Toggle* t = _switch.Get())
        t->onValueChanged.Add(this, [this](bool on) {
            if (on)
                SwitchOn();
            else
                SwitchOff();
        });
}

void SettingsSwitch::OnEnable() {
    if (!wired_) Awake();
    // Read each time the panel opens: a slider may have turned the channel off meanwhile. The
    // widget is set to the stored state too, so the first press really flips it.
    toggled = Prefs(*this).GetInt(SettingsSwitchName(type)) == 1;
    if (Toggle* t = _switch.Get()) t->SetIsOnWithoutNotify(toggled);
    ShowPicture(toggled);
}

// The Toggle, where there is one, is the authority; toggled answers only for a switch without it.
bool SettingsSwitch::IsOn() const {
    Toggle* t = _switch.Get();
    return t ? t->isOn() : toggled;
}

void SettingsSwitch::ToggleSwitch() {
    // Only the widget is flipped here. Its change listener then does the storing and applying, so
    // calling SwitchOn or SwitchOff as well would do the work twice.
    if (Toggle* t = _switch.Get())
        t->SetIsOn(!t->isOn());
    else if (toggled)
        SwitchOff();
    else
        SwitchOn();
    LogInfo("%s is ---> %d", SettingsSwitchName(type), Prefs(*this).GetInt(SettingsSwitchName(type)));
}

void SettingsSwitch::ShowPicture(bool on) {
    if (GameObject* g = onPicture.Get()) g->SetActive(on);
    if (GameObject* g = offPicture.Get()) g->SetActive(!on);
}

void SettingsSwitch::SwitchOn() {
    toggled = true;
    ShowPicture(true);
    Prefs(*this).SetInt(SettingsSwitchName(type), 1);
    Turn(true);
}

void SettingsSwitch::SwitchOff() {
    toggled = false;
    ShowPicture(false);
    Prefs(*this).SetInt(SettingsSwitchName(type), 0);
    Turn(false);
}

void SettingsSwitch::Turn(bool v) {
    switch (type) {
        case SettingsSwitchType::Vibration:
            scene().System<Services>().haptics().enabled = v;
            break;
        case SettingsSwitchType::Music:
            scene().System<Audio>().SetMuted(AudioChannel::Music, !v);
            break;
        case SettingsSwitchType::Soundfx:
            scene().System<Audio>().SetMuted(AudioChannel::Effects, !v);
            break;
    }
}

// ---------------------------------------------------------------- sliders

void SettingsSlider::OnEnable() {
    if (wired_) return;
    wired_ = true;
    if (!slider) slider = GetComponent<Slider>();
    if (Slider* s = slider.Get()) s->onValueChanged.Add(this, [this](float v) { OnSliderValueChange(v); });
}

void SettingsSlider::OnSliderValueChange(float value) {
    SettingsSwitch* sw = currentSwitch.Get();
    if (!sw) return;
    Toggle* t = sw->_switch.Get();
    // Going through the Toggle keeps the widget, the picture, the stored value and the mute in
    // step.
    if (value <= 0) {
        if (t)
            t->SetIsOn(false);
        else
            sw->SwitchOff();
    } else if (!sw->IsOn()) {
        // Reached only while the switch is off: a drag from 0 up to 0.8 turns it on at the first
        // step, and the remaining steps leave it alone.
        if (t)
            t->SetIsOn(true);
        else
            sw->SwitchOn();
    }
}

void MusicSlider::OnEnable() {
    if (!slider) slider = GetComponent<Slider>();
    Slider* s = slider.Get();
    if (!s) return;
    // Showing the stored volume must not write it back nor move the switch beside it.
    SettingRange r = SettingsManager::VolumeRange();
    s->minValue = r.lo;
    s->maxValue = r.hi;
    s->SetValueWithoutNotify(SettingsManager::ReadClamped(Prefs(*this), settingValue, r, 1.0f));
    // The range and value above are refreshed at every opening, while the listener is added once.
    if (wired_) return;
    wired_ = true;
    s->onValueChanged.Add(this, [this](float v) { SetVolume(v); });
}

void MusicSlider::SetVolume(float v) {
    scene().System<Audio>().SetVolume(
        settingMusic == SettingMusic::music ? AudioChannel::Music : AudioChannel::Effects, v);
    Prefs(*this).SetFloat(settingValue, v);
}

void SettingMoveSpeed::OnEnable() {
    if (!slider) slider = GetComponent<Slider>();
    Slider* s = slider.Get();
    if (!s) return;
    // The upper end comes from tuning, so it is set before the value is shown.
    SettingRange r = SettingsManager::MoveSpeedRange();
    s->minValue = r.lo;
    s->maxValue = r.hi;
    if (!wired_) {
        wired_ = true;
        s->onValueChanged.Add(this, [this](float v) { SetMoveSpeed(v); });
    }
    // Set after the hook and with notification, unlike the volume slider, so a change it raises
    // reaches SetMoveSpeed. With a range of 0 to 2, a stored 5 is read as 2, and that 2 is what
    // gets applied and stored.
    s->SetValue(SettingsManager::ReadClamped(Prefs(*this), settingValue, r, 0.0f));
}

void SettingMoveSpeed::SetMoveSpeed(float v) {
    SettingsManager::moveSpeed = v;
    Prefs(*this).SetFloat(settingValue, v);
}

void CamDistanceSlider::OnEnable() {
    if (!slider) slider = GetComponent<Slider>();
    Slider* s = slider.Get();
    if (!s) return;
    SettingRange r = SettingsManager::CamDistanceRange();
    s->minValue = r.lo;
    s->maxValue = r.hi;
    if (!wired_) {
        wired_ = true;
        s->onValueChanged.Add(this, [this](float v) { ChangeCamDistance(v); });
    }
    // Uses the same fallback as SettingsManager::ApplyStored, so the slider and the camera agree
    // when no usable distance is stored.
    s->SetValue(
        SettingsManager::ReadClamped(Prefs(*this), settingValue, r, CameraManager::DefaultMainCamDistance()));
}

void CamDistanceSlider::ChangeCamDistance(float v) {
    SettingsManager::camDistance = v;
    // The scene may have no camera manager; the static and the stored value are still updated.
    if (CameraManager* cam = CameraManager::Instance) cam->ChangeMainCamDistance(v);
    Prefs(*this).SetFloat(settingValue, v);
}

}  // namespace lumo
