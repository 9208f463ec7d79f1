#pragma once
#include <string>

#include "platform/core/math.h"

namespace lumo {

class Button;
class GameObject;
class Image;
class Label;

// Small builders the shop screens share: a named node placed on its parent, with a picture, a
// text or a button on it.
namespace shopui {

GameObject* Node(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);
Image* Picture(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
               const std::string& picture, Vec4 color = {1, 1, 1, 1}, float radius = 0);
Label* Text(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, float fontSize,
            Vec4 color = {1, 1, 1, 1});
// A rounded white button with a label child "Text" (term or literal text set by the caller).
Button* TextButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Vec4 fill,
                   Label** label, float fontSize = 52, Vec4 ink = {0.23f, 0.18f, 0.36f, 1});
// The dark rounded panel behind a shop's grid.
Image* Panel(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);
// The screen title, the coins pill and the close button every shop has; returns the close button.
Button* Header(GameObject& root, const std::string& titleTerm);
// Labels on one line shrink to their box in every language.
void FitLabels(GameObject& root);

const Vec4 kInk{0.23f, 0.18f, 0.36f, 1};
const Vec4 kGold{1.0f, 0.72f, 0.05f, 1};
const Vec4 kGreen{0.36f, 0.80f, 0.40f, 1};
const Vec4 kWhite{1, 1, 1, 1};

}  // namespace shopui
}  // namespace lumo
