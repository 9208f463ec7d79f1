#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace lumo {

class Button;
class GameObject;
class Image;
class Label;

// Screen layouts as data: assets/ui/<name>.json holds a tree of nodes that is built into the widget
// tree under a screen's root, so a layout changes without a rebuild. A node:
//
//   { "name": "openShop",                  object name; buttons are reached by it (`tap openShop`)
//     "anchor": [0.5, 1],                  both anchors at one point (fixed size) ...
//     "anchorMin": [0, 0], "anchorMax": [1, 0.2],   ... or apart (stretches; size is the growth)
//     "stretch": true,                     fill the parent
//     "pivot": [0.5, 0.5], "pos": [0, -200], "size": [600, 120],
//     "scale": 0.8,                        uniform scale of the node and everything in it
//     "active": true,
//     "image":  { "picture": "icon/gear", "color": "#FFFFFF", "radius": 30, "raycast": false,
//                 "preserveAspect": true },
//     "text":   { "term": "Screens/Tap to play", "text": "literal", "size": 60, "color": "#3B2E5C",
//                 "align": "MiddleCenter", "wrap": true },
//     "button": true,                      a Button (an image without a colour gets a white one)
//     "group":  { "alpha": 1, "interactable": true, "blocksRaycasts": true },
//     "children": [ ...nodes... ] }
//
// Colours are "#RRGGBB" or "#RRGGBBAA". Every fault is reported as "ui/<file>: <where>: <what>" and
// the node or value it concerns is skipped; the rest of the layout is still built. A screen's
// builder then finds its parts by name and makes any that the data lacks (UiLayout::Ensure), so a
// missing or broken file still gives a working screen.
class UiLayout {
  public:
    // Builds the nodes of assets/ui/<file> under root. False when the file is missing or is not a
    // layout at all (already logged); the root is then left as it was.
    static bool Load(GameObject& root, const std::string& file);
    // Builds already parsed layout text; `file` names it in the log lines. For tests and tools.
    static bool Build(GameObject& root, const nlohmann::json& doc, const std::string& file);
    // Number of faults reported by the last Load/Build (0 when everything was read).
    static int LastFaults();

    // The descendant of root with that name; when there is none, one is made under root at the
    // given place (and the fallback is logged once per screen build).
    static GameObject* Ensure(GameObject& root, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);
    static Image* EnsureImage(GameObject* go, const std::string& picture = "", Vec4 color = {1, 1, 1, 1});
    static Label* EnsureLabel(GameObject* go, float size = 50, Vec4 color = {1, 1, 1, 1});
    static Button* EnsureButton(GameObject* go);

    static bool ParseColor(const std::string& text, Vec4& out);
};

}  // namespace lumo
