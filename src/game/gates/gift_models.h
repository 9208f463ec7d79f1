#pragma once
#include <string>
#include <vector>

#include "platform/scene/scene.h"

namespace lumo {

// The gifts handed over at the gates, each a small low-poly model built in code, about one unit
// across, resting on its origin. A gift is known by its model name ("apple", "guitar", ...); the
// catalogue names them and the gates and the wish compare the templates these names give.
class GiftModels {
  public:
    // The template of a gift, or null for a name no model is made for. The pointer stays valid
    // for the whole program, so it can stand for the gift itself. Its name ("gift/apple") is also
    // the id of the gift's picture (ModelPictures::GiftPictureId), drawn at start-up.
    static const Template* Find(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace lumo
