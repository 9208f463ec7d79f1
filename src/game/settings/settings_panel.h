#pragma once
#include <array>
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class Button;
class GameObject;

// The row of nine language buttons (flags). A press makes its language current, which every
// label showing a term follows at once and the localisation remembers across starts, then raises
// OnLangChange for the texts the game builds itself.
class ChangeLanguageLumo : public Component {
  public:
    Ref<Button> lang_rus, lang_en, lang_kk, lang_mn, lang_vi, lang_id, lang_ms_MY, lang_uk, lang_th;

    void SetRus() { Set("Russian"); }
    void SetEn() { Set("English"); }
    void SetKK() { Set("Kazakh"); }
    void SetMN() { Set("Mongolian"); }
    void SetVI() { Set("Vietnamese"); }
    void SetID() { Set("Indonesian"); }
    void SetMsMY() { Set("Malay (Malaysia)"); }
    void SetUK() { Set("Ukrainian"); }
    void SetTH() { Set("Thai"); }

    void OnEnable() override;

  private:
    void Set(const std::string& language);
    bool wired_ = false;
};

// Fills the settings panel's box (a UI object) with its rows: the music, effects and vibration
// switches, the two volume sliders, steering speed, camera distance and the language row.
// Object names, for `tap NAME` and `slider NAME V`: musicSwitch, soundfxSwitch, vibrationSwitch,
// musicVolumeSlider, soundfxVolumeSlider, moveSpeedSlider, camDistanceSlider and lang_en ...
// lang_th. Also registers the console command `slider NAME V`.
void BuildSettingsPanel(GameObject& box);

}  // namespace lumo
