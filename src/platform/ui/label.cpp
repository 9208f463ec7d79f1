#include "platform/ui/label.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/ui_system.h"

namespace lumo {

void Label::SetText(const std::string& t) {
    term_.clear();
    params_.clear();
    text = t;
}

void Label::SetTerm(const std::string& termKey, Params parameters) {
    term_ = termKey;
    params_ = std::move(parameters);
    Relocalize();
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
    std::string t = translate ? translate(term_) : term_;
    text = ApplyParams(t, params_);
}

std::string Label::ApplyParams(std::string t, const Params& params) {
    for (const auto& [name, value] : params) {
        std::string key = "{" + name + "}";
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
    return {float(widest) * size * 0.55f, float(lines) * size * 1.2f};
}

Vec2 Label::Measure(const std::string& t, float size) { return measure ? measure(t, size) : EstimateSize(t, size); }

void Label::OnEnable() {
    Relocalize();
    scene().System<UiSystem>().AddLabel(this);
}

void Label::OnDisable() {
    if (auto* ui = scene().FindSystem<UiSystem>()) ui->RemoveLabel(this);
}

}  // namespace lumo
