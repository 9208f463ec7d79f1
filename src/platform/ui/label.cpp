/*
 * Fills a label's text either directly or from a translation term and its parameters. SetTerm,
 * SetParameter, OnEnable and the language event all go through Relocalize, which overwrites text
 * whenever a term is set. Listen and OnDisable form a pair guarded by listening_, so a label
 * subscribes once and removes only what it added.
 */
#include "platform/ui/label.h"

#include "platform/i18n/localization.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/ui_system.h"

namespace lumo {

// An existing language subscription stays in place; with the term empty, Relocalize returns early
// and leaves this text alone.
void Label::SetText(const std::string& t) {
    term_.clear();
    params_.clear();
    text = t;
}

void Label::SetTerm(const std::string& termKey, Params parameters) {
    term_ = termKey;
    params_ = std::move(parameters);
    Relocalize();
    Listen();
}

void Label::SetParameter(const std::string& name, const std::string& value) {
    for (auto& p : params_)
        if (p.first == name) {
            p.second = value;
            Relocalize();
            return;
        }
    params_.emplace_back(name, value);
    Relocalize();
}

void Label::Relocalize() {
    if (term_.empty()) return;
    // The term itself is the fallback text when there is neither a translate hook nor a game
    // object to reach the scene through.
    std::string t = term_;
    if (translate)
        t = translate(term_);
    else if (gameObject())
        t = scene().System<Localization>().Get(term_);
    text = ApplyParams(t, params_);
}

std::string Label::ApplyParams(std::string t, const Params& params) {
    for (const auto& [name, value] : params) {
        std::string key = "{" + name + "}";
        // The search resumes after the inserted value, so a value containing its own placeholder
        // cannot loop forever. Parameters apply in order, so a later one can still fill a
        // placeholder brought in by an earlier value.
        for (size_t pos = t.find(key); pos != std::string::npos; pos = t.find(key, pos + value.size()))
            t.replace(pos, key.size(), value);
    }
    return t;
}

Vec2 Label::EstimateSize(const std::string& t, float size) {
    // Average glyph about half the line height; count code points, not bytes, so Thai and
    // Cyrillic are not measured three times too wide.
    std::string plain = StripRichText(t);
    int lines = 1, cols = 0, widest = 0;
    for (unsigned char c : plain) {
        if (c == '\n') {
            ++lines;
            cols = 0;
            continue;
        }
        if ((c & 0xC0) != 0x80) ++cols;
        if (cols > widest) widest = cols;
    }
    // "Hi" at size 40 measures 44 x 48. Empty text has no width but still counts as one line.
    return {float(widest) * size * 0.55f, float(lines) * size * 1.2f};
}

Vec2 Label::Measure(const std::string& t, float size) {
    return measure ? measure(t, size) : EstimateSize(t, size);
}

void Label::Listen() {
    // Only labels that carry a term follow the language, and only while they are shown; OnEnable
    // catches up on a change made while hidden.
    if (term_.empty() || listening_ || !isActiveAndEnabled()) return;
    listening_ = true;
    scene().System<Localization>().LanguageChanged.Add(this, [this] { Relocalize(); });
    scene().System<UiSystem>().AddLabel(this);
}

void Label::OnEnable() {
    Relocalize();
    Listen();
}

void Label::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (auto* loc = scene().FindSystem<Localization>()) loc->LanguageChanged.Remove(this);
    if (auto* ui = scene().FindSystem<UiSystem>()) ui->RemoveLabel(this);
}

}  // namespace lumo
