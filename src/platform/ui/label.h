#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/ui_rect.h"

namespace lumo {

// A rich-text label. Text can be set directly, or through a localisation term with parameters:
// then the label keeps the term and fills itself again whenever the language changes.
class Label : public Component {
  public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    std::string text;
    float fontSize = 40;  // canvas units (line height)
    Vec4 color{1, 1, 1, 1};
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    bool raycastTarget = false;

    // Plain text; forgets any term.
    void SetText(const std::string& t);
    // Localised text; params fill "{NAME}" placeholders of the translation.
    void SetTerm(const std::string& termKey, Params parameters = {});
    void SetParameter(const std::string& name, const std::string& value);
    const std::string& term() const { return term_; }
    const Params& params() const { return params_; }
    // Looks the term up again (language changed).
    void Relocalize();

    // Size of a text at a font size, in canvas units. A renderer with real fonts replaces it.
    static inline std::function<Vec2(const std::string& text, float size)> measure;
    static Vec2 Measure(const std::string& text, float size);
    static Vec2 EstimateSize(const std::string& text, float size);
    // Term lookup for tests and tools; unset, the scene's Localization answers.
    static inline std::function<std::string(const std::string& term)> translate;
    // "{name}" placeholders replaced by values.
    static std::string ApplyParams(std::string text, const Params& params);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Listen();
    std::string term_;
    Params params_;
    bool listening_ = false;
};

}  // namespace lumo
