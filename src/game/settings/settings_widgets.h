#pragma once
#include <string>

#include "game/settings/settings_manager.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class Button;
class GameObject;
class Slider;
class Toggle;

// An on/off switch of the settings panel. Its state lives in the preferences store under the
// name of its type (1 = on) and is stored on every change; turning it also applies it (music,
// effects or vibration).
class SettingsSwitch : public Component {
  public:
    SettingsSwitchType type = SettingsSwitchType::Music;  // setting
    Ref<Button> _button;                                  // the press target
    Ref<Toggle> _switch;                                  // the two-state widget showing it
    Ref<GameObject> onPicture, offPicture;                // optional picture swap
    bool toggled = false;

    void ToggleSwitch();
    void SwitchOn();
    void SwitchOff();
    void Turn(bool v);
    bool IsOn() const;

    void Awake() override;
    void OnEnable() override;

  private:
    void ShowPicture(bool on);
    bool wired_ = false;
};

// Drives a switch from a volume slider: down to 0 switches the channel off, any higher value on.
class SettingsSlider : public Component {
  public:
    Ref<Slider> slider;
    Ref<SettingsSwitch> currentSwitch;  // setting

    void OnSliderValueChange(float value);
    void OnEnable() override;

  private:
    bool wired_ = false;
};

// A volume slider: sets the channel's volume and stores it.
class MusicSlider : public Component {
  public:
    SettingMusic settingMusic = SettingMusic::music;  // setting
    Ref<Slider> slider;
    std::string settingValue;  // setting: the preferences key

    void SetVolume(float v);
    void OnEnable() override;

  private:
    bool wired_ = false;
};

// The steering speed slider (SettingsManager::moveSpeed).
class SettingMoveSpeed : public Component {
  public:
    Ref<Slider> slider;
    std::string settingValue;

    void SetMoveSpeed(float v);
    void OnEnable() override;

  private:
    bool wired_ = false;
};

// The camera distance slider (0 far .. 1 near).
class CamDistanceSlider : public Component {
  public:
    Ref<Slider> slider;
    std::string settingValue;

    void ChangeCamDistance(float v);
    void OnEnable() override;

  private:
    bool wired_ = false;
};

}  // namespace lumo
