/*
 * Builds the nodes the shop screens are made of. Node creates and places a child, Picture and Text
 * put an image or a label on one, and TextButton, Panel and Header combine these into larger
 * pieces. The parent owns what is created, and the returned pointer is for further setup by the
 * caller. FitLabels is meant for the end, once the tree is complete.
 */
#include "game/shop/shop_ui.h"

#include <vector>

#include "game/ui/hud_widgets.h"
#include "game/ui/text_fit.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo::shopui {

GameObject* Node(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* go = parent.scene().CreateGameObject(name, &parent);
    RectTransform::Of(go)->Place(anchor, pos, size);
    return go;
}

Image* Picture(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
               const std::string& picture, Vec4 color, float radius) {
    auto* img = Node(parent, name, anchor, pos, size)->AddComponent<Image>();
    img->sprite = picture;
    img->color = color;
    img->cornerRadius = radius;
    // A plain colour block has no picture and must fill its box, so the aspect is kept only when a
    // picture is named.
    img->preserveAspect = !picture.empty();
    return img;
}

Label* Text(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, float fontSize,
            Vec4 color) {
    auto* l = Node(parent, name, anchor, pos, size)->AddComponent<Label>();
    l->fontSize = fontSize;
    l->color = color;
    l->wrap = false;
    return l;
}

Button* TextButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Vec4 fill,
                   Label** label, float fontSize, Vec4 ink) {
    GameObject* go = Node(parent, name, anchor, pos, size);
    auto* bg = go->AddComponent<Image>();
    bg->color = fill;
    // Half the height gives fully round ends: a 120 high button gets a radius of 60.
    bg->cornerRadius = size.y * 0.5f;
    bg->raycastTarget = true;
    auto* b = go->AddComponent<Button>();
    // The label is 50 narrower and 10 lower than the button, which keeps text off the round ends.
    // Callers that need to set its text get it through the label pointer, which may be null.
    Label* l = Text(*go, "Text", {0.5f, 0.5f}, {0, 0}, {size.x - 50, size.y - 10}, fontSize, ink);
    if (label) *label = l;
    return b;
}

Image* Panel(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* img = Picture(parent, name, anchor, pos, size, "", {0.165f, 0.12f, 0.29f, 0.85f}, 44);
    // Makes the panel itself a target for presses, not just the buttons on it.
    img->raycastTarget = true;
    return img;
}

Button* Header(GameObject& root, const std::string& titleTerm) {
    Label* title = Text(root, "Title", {0.5f, 1}, {0, -95}, {640, 110}, 80, kWhite);
    title->SetTerm(titleTerm);
    GameObject* pill = Node(root, "CoinsPill", {0, 1}, {200, -95}, {300, 100});
    auto* bg = pill->AddComponent<Image>();
    bg->color = {0.165f, 0.12f, 0.29f, 0.8f};
    bg->cornerRadius = 50;
    Picture(*pill, "CoinIcon", {0, 0.5f}, {52, 0}, {76, 76}, "icon/coin");
    Label* coins = Text(*pill, "CoinsText", {0.5f, 0.5f}, {40, 0}, {190, 80}, 54, kWhite);
    // The pill's number is left to this component; no text is set here.
    coins->gameObject()->AddComponent<LumoCoinsUI>();
    GameObject* close = Node(root, "closeShop", {1, 1}, {-95, -95}, {120, 120});
    auto* cbg = close->AddComponent<Image>();
    cbg->color = kWhite;
    cbg->cornerRadius = 60;
    cbg->raycastTarget = true;
    Picture(*close, "Icon", {0.5f, 0.5f}, {0, 0}, {70, 70}, "icon/close", kInk);
    return close->AddComponent<Button>();
}

void FitLabels(GameObject& root) {
    std::vector<Label*> labels;
    root.GetComponentsInChildren<Label>(labels, true);
    for (Label* l : labels)
        if (!l->wrap && !l->GetComponent<TextFit>()) l->gameObject()->AddComponent<TextFit>();
}

}  // namespace lumo::shopui
