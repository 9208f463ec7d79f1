/*
 * Builds what the player sees of the mystery box: a card template, a strip where cards run past a
 * winner's slot, and a small holder for the card in force. The code here lays out objects and
 * wires pointers between them; the spin itself belongs to MysteryBoxScroll, which gets its card
 * template, content node and chances from BuildStrip. A console key reads the scroll, the holder
 * and GameManager's multipliers at the moment it is asked. The heap of coins and bunch of hearts
 * are painted in code, so they need no image files.
 */
#include <cstdint>

#include "game/core/game_manager.h"
#include "game/shop/mystery_items.h"
#include "platform/app/console_registry.h"
#include "platform/render/painter_2d.h"
#include "platform/render/picture_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

namespace {

const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kGold{1.0f, 0.80f, 0.20f, 1};

GameObject* Node(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* go = parent.scene().CreateGameObject(name, &parent);
    RectTransform::Of(go)->Place(anchor, pos, size);
    return go;
}

Image* Panel(GameObject* go, Vec4 color, float radius, const std::string& sprite = "") {
    auto* img = go->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = radius;
    img->sprite = sprite;
    return img;
}

const char* GiveName(MysteryItemGive g) {
    switch (g) {
        case MysteryItemGive::coin:
            return "coin";
        case MysteryItemGive::heart:
            return "heart";
        case MysteryItemGive::coins:
            return "coins";
        case MysteryItemGive::hearts:
            return "hearts";
    }
    return "coin";
}

nlohmann::json CardJson(const MysteryCard& c) {
    // The two kinds of card keep their number in different fields, so the kind decides whether
    // xNumber or giveNumber is reported.
    const bool x = c.itemType == MysteryItemType::xItem;
    return {{"itemType", x ? "xItem" : "giveItem"},
            {"giveType", GiveName(c.giveType)},
            {"number", x ? c.xNumber : c.giveNumber}};
}

// Words a card's effect for the console. A give card of 5 hearts reads "ChangeHearts 5", with any
// fraction of giveNumber cut off; an xItem card names the multiplier and takes its label from
// MysteryItem::XLabel.
std::string Effect(const MysteryCard& c) {
    const bool coins = c.giveType == MysteryItemGive::coin || c.giveType == MysteryItemGive::coins;
    if (c.itemType == MysteryItemType::xItem)
        return std::string(coins ? "MICoinsMultiplier " : "MIHeartsMultiplier ") +
               MysteryItem::XLabel(c.xNumber);
    return std::string(coins ? "ChangeCoins " : "ChangeHearts ") + std::to_string(int(c.giveNumber));
}

void BuildCard(GameObject& root) {
    RectTransform::Of(&root)->sizeDelta = {260, 340};
    auto* bg = Panel(&root, {0.42f, 0.70f, 1.0f, 1}, 34);
    Panel(Node(root, "Shine", {0.5f, 1}, {0, -62}, {228, 100}), {1, 1, 1, 0.22f}, 26);
    auto* image = Panel(Node(root, "Image", {0.5f, 0.5f}, {0, 42}, {170, 170}), kWhite, 0);
    image->preserveAspect = true;
    GameObject* textGo = Node(root, "Text", {0.5f, 0}, {0, 62}, {250, 96});
    auto* text = textGo->AddComponent<Label>();
    text->fontSize = 76;
    text->color = kWhite;
    text->wrap = false;
    // The component comes last because it is handed the background, picture and label made above.
    auto* card = root.AddComponent<MysteryItem>();
    card->bg = bg;
    card->image = image;
    card->text = text;
}

void BuildStrip(GameObject& root) {
    Scene& sc = root.scene();
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = 40;  // over the run, under dialogs

    GameObject* strip = sc.CreateGameObject("MysteryStrip", &root);
    RectTransform::Of(strip)->Stretch();
    auto* group = strip->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;  // the run's drag goes on under it
    // Between the top bar and the runner, who stays in sight while it spins.
    GameObject* band = Node(*strip, "Band", {0.5f, 0.5f}, {0, 215}, {1120, 490});
    Panel(band, {0.22f, 0.12f, 0.40f, 0.78f}, 0);
    GameObject* title = Node(*band, "Title", {0.5f, 1}, {0, -8}, {900, 80});
    auto* titleText = title->AddComponent<Label>();
    titleText->fontSize = 58;
    titleText->color = kGold;
    titleText->SetTerm("Mystery Box!");
    // The winner's slot: a gold frame the 18th card comes to rest in.
    Panel(Node(*band, "WinnerGlow", {0.5f, 0.5f}, {0, -34}, {330, 410}), {1, 0.95f, 0.7f, 0.5f}, 52);
    // A card is 260 by 340, so this frame shows 22 units of border on each side and the glow 13
    // more beyond it. Change the three sizes together.
    Panel(Node(*band, "WinnerFrame", {0.5f, 0.5f}, {0, -34}, {304, 384}), kWhite, 44);
    // Shares the frame's anchor and offset, so the origin of the content is the middle of the
    // winner's slot.
    GameObject* content = Node(*band, "Content", {0.5f, 0.5f}, {0, -34}, {0, 0});
    GameObject* marker = Node(*band, "Marker", {0.5f, 0.5f}, {0, -250}, {80, 80});
    Panel(marker, kGold, 0, "icon/star");

    auto* scroll = strip->AddComponent<MysteryBoxScroll>();
    // The strip and the holder below take the same template, so a card in force looks like the one
    // that won, only smaller.
    scroll->mysteryItem = MysteryCardTemplate();
    scroll->content = RectTransform::Of(content);
    scroll->xProbs = MysteryChances::Load("mystery.xProbs", MysteryChances::DefaultXProbs());
    scroll->giveProbs = MysteryChances::Load("mystery.giveProbs", MysteryChances::DefaultGiveProbs());
    auto* click = marker->AddComponent<ClickOnCollision>();
    click->MIScroll = scroll;

    // The card in force, small, at the left below the strip.
    GameObject* holder = Node(root, "CurrentMysteryItem", {0, 1}, {100, -1130}, {260, 340});
    // At this scale a 260 by 340 card covers 143 by 187 units.
    holder->transform().SetLocalScale({0.55f, 0.55f, 1});
    holder->AddComponent<CurrentMysteryItem>()->card = MysteryCardTemplate();

    // The reader keeps plain pointers to scroll and holder, so it must not run once either is
    // gone; scroll is also passed as the key's owner.
    sc.System<ConsoleRegistry>().AddKey(
        "mystery",
        [scroll, holder]() -> nlohmann::json {
            nlohmann::json j;
            j["spinning"] = scroll->scrolling;
            j["spins"] = scroll->spins;
            j["cards"] = scroll->mysteryItems.size();
            // Reads as 0 while the scroll has no canvas group yet.
            j["shown"] = scroll->canvasGroup ? scroll->canvasGroup->alpha : 0.0f;
            j["taken"] = scroll->hasTaken ? CardJson(scroll->taken) : nlohmann::json(nullptr);
            j["effect"] = scroll->hasTaken ? Effect(scroll->taken) : "";
            int held = 0;
            // A destroyed card can still be among the children, so only the living ones count as
            // held.
            for (GameObject* c : holder->children()) held += !c->IsDestroyed();
            j["holder"] = held > 0;
            j["ticks"] = 0;
            // Found by name, so this must match the name BuildStrip gives the marker node; without
            // a match ticks stays 0.
            if (GameObject* m = scroll->gameObject()->FindDeep("Marker"))
                if (auto* c = m->GetComponent<ClickOnCollision>()) j["ticks"] = c->ticks;
            j["MICoinsMultiplier"] = GameManager::MICoinsMultiplier;
            j["MIHeartsMultiplier"] = GameManager::MIHeartsMultiplier;
            return j;
        },
        scroll);
}

Vec4 Hex(uint32_t rgb, float a = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
            a};
}

}  // namespace

Template MysteryCardTemplate() {
    return Template{"MysteryItem", BuildCard};
}

Template MysteryItemsTemplate() {
    // Done before the template is returned, so the pictures are registered by the time a strip is
    // built from it.
    RegisterMysteryPictures();
    return Template{"MysteryItems", BuildStrip};
}

void RegisterMysteryPictures() {
    // A small heap of coins and a bunch of hearts: the "many" versions of the coin and heart.
    PictureRegistry::AddBuiltin("mystery/coins", 128, 128, [](std::vector<uint8_t>& px, int w, int h) {
        Painter2D p(px, w, h);
        const Vec2 at[] = {{0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.42f}, {0.32f, 0.62f}, {0.68f, 0.6f}};
        // Coins are painted in list order, so a later one covers the edge of an earlier one where
        // they overlap.
        for (Vec2 c : at) {
            // The dark disc has the same radius as the bright one painted over it, so only the
            // 0.025 shift leaves a rim in view.
            p.Circle(c + Vec2(0, -0.025f), 0.2f, Hex(0xC98A0B));
            p.Circle(c, 0.2f, Hex(0xFFC928));
            p.Circle(c, 0.14f, Hex(0xF5A81C));
            p.Circle(c + Vec2(0, 0.01f), 0.12f, Hex(0xFFD54A));
        }
        p.Circle({0.26f, 0.72f}, 0.04f, Hex(0xFFFFFF, 0.7f));
    });
    PictureRegistry::AddBuiltin("mystery/hearts", 128, 128, [](std::vector<uint8_t>& px, int w, int h) {
        Painter2D p(px, w, h);
        p.Polygon(Painter2D::HeartPoints({0.3f, 0.56f}, 0.5f), Hex(0xFF7AA2));
        p.Polygon(Painter2D::HeartPoints({0.72f, 0.6f}, 0.46f), Hex(0xFF9BB8));
        // Painted after the two paler hearts, so it lies in front of them. The 0.66 dark heart
        // stays visible around the 0.6 bright one as an outline.
        p.Polygon(Painter2D::HeartPoints({0.5f, 0.36f}, 0.66f), Hex(0xC9184A));
        p.Polygon(Painter2D::HeartPoints({0.5f, 0.38f}, 0.6f), Hex(0xFF4D7E));
        p.Circle({0.38f, 0.5f}, 0.05f, Hex(0xFFFFFF, 0.65f));
    });
}

}  // namespace lumo
