#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace lumo {

// The look of one skin, read from its roster appearance; unknown or missing values fall back to
// the first value of each list (with a log line), so a typo never leaves a model half built.
struct CharacterLook {
    Vec4 skin{0.95f, 0.78f, 0.65f, 1};
    std::string hairStyle = "short";
    Vec4 hair{0.35f, 0.22f, 0.12f, 1};
    Vec4 eyes{0.25f, 0.35f, 0.55f, 1};
    std::string topStyle = "tshirt";
    Vec4 top{0.4f, 0.6f, 0.95f, 1};
    std::string topPattern = "none";
    std::string bottomStyle = "trousers";
    Vec4 bottom{0.25f, 0.28f, 0.4f, 1};
    Vec4 shoes{1, 1, 1, 1};
    std::string accessory = "none";

    static CharacterLook FromAppearance(const nlohmann::json& appearance);
};

// A character model built from a roster appearance: round low-poly body parts riding on a
// humanoid skeleton, with the animator, the hand rig and the animation driver on the root. The
// model stands with its feet on its origin, facing +z, about 3.6 units tall.
class CharacterModel : public Component {
  public:
    CharacterLook look;

    // Builds skeleton, parts and the animation components under `root`.
    static void Build(GameObject& root, const nlohmann::json& appearance);
    static void BuildLook(GameObject& root, const CharacterLook& look);
    // The soft round shadow of a model standing on its origin.
    static void AddGroundShadow(GameObject& root, float width);
    // Makes the roster's skin templates build these models instead of the plain stand-in.
    static void Install();
};

}  // namespace lumo
