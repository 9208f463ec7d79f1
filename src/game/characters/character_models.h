#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/scene.h"

namespace lumo {

// Turns a skin's appearance (roster.json) into a model under a root object. The character model
// builder of the presentation code installs itself in `builder`; until then a plain stand-in of a
// few coloured shapes is built, so every mode has something to show.
class CharacterModels {
  public:
    using Builder = std::function<void(GameObject& root, const nlohmann::json& appearance)>;
    static inline Builder builder;

    // The template for one skin: "Name/Skin" builds the look.
    static Template MakeTemplate(const std::string& characterName, const std::string& skinName,
                                 const nlohmann::json& appearance);
    static void Build(GameObject& root, const nlohmann::json& appearance);
    static void BuildStandIn(GameObject& root, const nlohmann::json& appearance);
};

}  // namespace lumo
