#pragma once
#include <string>

#include "platform/scene/component.h"

namespace lumo {

class Image;

// Shows the flag of the current language in `image`. Chosen once when the component first
// becomes active; a later language change shows when the component is made again.
class ChangeFlag : public Component {
  public:
    // Settings: the flag pictures.
    std::string lang_rus = "flag/Russian";
    std::string lang_en = "flag/English";
    std::string lang_kk = "flag/Kazakh";
    std::string lang_mn = "flag/Mongolian";
    std::string lang_vi = "flag/Vietnamese";
    std::string lang_id = "flag/Indonesian";
    std::string lang_ms_MY = "flag/Malay (Malaysia)";
    std::string lang_uk = "flag/Ukrainian";
    std::string lang_th = "flag/Thai";
    Image* image = nullptr;  // when unset, the Image on the same object

    // The picture for a language name; English for anything it does not know.
    const std::string& PictureFor(const std::string& languageName) const;

    void OnEnable() override;
    void Start() override;

  private:
    void Choose();
    bool chosen_ = false;
};

}  // namespace lumo
