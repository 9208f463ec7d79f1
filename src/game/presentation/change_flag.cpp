/*
 * Picks a flag picture by language name and puts it on an Image once. OnEnable tries first, and
 * Start tries again if that found no Image, with chosen_ stopping any further choice.
 */
#include "game/presentation/change_flag.h"

#include "platform/i18n/localization.h"
#include "platform/ui/image.h"

namespace lumo {

const std::string& ChangeFlag::PictureFor(const std::string& name) const {
    if (name == "Kazakh") return lang_kk;
    if (name == "Vietnamese") return lang_vi;
    if (name == "English") return lang_en;
    if (name == "Russian") return lang_rus;
    if (name == "Ukrainian") return lang_uk;
    if (name == "Thai") return lang_th;
    if (name == "Mongolian") return lang_mn;
    if (name == "Malay (Malaysia)") return lang_ms_MY;
    if (name == "Indonesian") return lang_id;
    return lang_en;
}

void ChangeFlag::OnEnable() {
    if (!chosen_) Choose();
}

void ChangeFlag::Start() {
    // Made outside a template the settings may arrive after the first activation; try again.
    if (!chosen_) Choose();
}

void ChangeFlag::Choose() {
    Image* target = image ? image : GetComponent<Image>();
    // Leaves chosen_ false, so a later call can still succeed.
    if (!target) return;
    Localization* loc = scene().FindSystem<Localization>();
    // Without a Localization the name is empty, matches nothing and gives the English flag.
    target->sprite = PictureFor(loc ? loc->CurrentLanguage() : std::string());
    chosen_ = true;
}

}  // namespace lumo
