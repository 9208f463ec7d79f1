/*
 * Builds the popup's whole widget tree in code and then connects it to its two components. The
 * dialog lives under MainPopup, which PopupAnim switches on and off, while the banner and toast
 * stay active and are hidden through the alpha of their groups. PopupAnim and Popup are added to
 * the root last, when the widgets they point at exist.
 */
#include "game/ui/popup_view.h"

#include "game/core/tuning.h"
#include "game/ui/popup.h"
#include "game/ui/popup_anim.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

namespace {
const Vec4 kInk{0.23f, 0.18f, 0.36f, 1};
const Vec4 kWhite{1, 1, 1, 1};

GameObject* Node(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* go = parent.scene().CreateGameObject(name, &parent);
    RectTransform::Of(go)->Place(anchor, pos, size);
    return go;
}

// Returns the image so that a caller can go on to set raycastTarget or keep the pointer.
Image* Panel(GameObject* go, Vec4 color, float radius, const std::string& sprite = "") {
    auto* img = go->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = radius;
    img->sprite = sprite;
    return img;
}

Label* Text(GameObject* go, float size, Vec4 color) {
    auto* l = go->AddComponent<Label>();
    l->fontSize = size;
    l->color = color;
    return l;
}

Button* MakeButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, Vec4 color,
                   float font) {
    GameObject* go = Node(parent, name, anchor, pos, size);
    // Half the height as radius gives fully round ends: a button 150 high gets 75.
    Panel(go, color, size.y * 0.5f);
    auto* b = go->AddComponent<Button>();
    // Popup finds this label through the button's children to write the confirm and decline texts,
    // so it has to stay below the button.
    GameObject* label = go->scene().CreateGameObject("Text", go);
    RectTransform::Of(label)->Stretch();
    Text(label, font, kWhite);
    return b;
}

void Build(GameObject& root) {
    Scene& scene = root.scene();
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = 100;  // above every screen

    // Dialog
    GameObject* main = scene.CreateGameObject("MainPopup", &root);
    RectTransform::Of(main)->Stretch();
    GameObject* bgGo = scene.CreateGameObject("Bg", main);
    RectTransform::Of(bgGo)->Stretch();
    Panel(bgGo, {0.08f, 0.05f, 0.15f, 0.6f}, 0)->raycastTarget = true;  // modal: blocks the game
    auto* bg = bgGo->AddComponent<CanvasGroup>();
    GameObject* box = Node(*main, "Popup", {0.5f, 0.5f}, {0, 40}, {900, 780});
    // The box is a press target itself, so a press between its buttons lands on the box and not on
    // what lies behind.
    Panel(box, kWhite, 48)->raycastTarget = true;
    auto* title = Text(Node(*box, "Title", {0.5f, 1}, {0, -100}, {800, 120}), 66, kInk);
    auto* desc = Text(Node(*box, "Description", {0.5f, 0.5f}, {0, 60}, {800, 300}), 46, kInk);
    Button* ok =
        MakeButton(*box, "ConfirmButton", {0.5f, 0}, {0, 230}, {560, 150}, {0.35f, 0.78f, 0.42f, 1}, 56);
    Button* no =
        MakeButton(*box, "DeclineButton", {0.5f, 0}, {0, 85}, {400, 100}, {0.72f, 0.72f, 0.78f, 1}, 42);
    GameObject* closeGo = Node(*box, "CloseButton", {1, 1}, {-30, -30}, {110, 110});
    // A radius of 55 on a 110 square makes a circle.
    Panel(closeGo, {0.93f, 0.35f, 0.45f, 1}, 55, "icon_close");
    Button* close = closeGo->AddComponent<Button>();
    // DialogOpen reads this active state, so a root left on would report an open dialog before
    // anyone asked for one.
    main->SetActive(false);

    // Info banner: drifts up and fades by itself, never takes a press.
    GameObject* info = Node(root, "PopupInfo", {0.5f, 1}, {0, -360}, {960, 230});
    Panel(info, {1, 1, 1, 0.96f}, 40);
    auto* infoGroup = info->AddComponent<CanvasGroup>();
    infoGroup->blocksRaycasts = false;
    auto* img1 = Panel(Node(*info, "InfoImage", {0, 0.5f}, {120, 0}, {170, 170}), kWhite, 85);
    auto* img2 = Panel(Node(*info, "InfoImage2", {1, 0.5f}, {-120, 0}, {170, 170}), kWhite, 85);
    auto* infoText = Text(Node(*info, "InfoText", {0.5f, 0.5f}, {0, 0}, {560, 200}), 44, kInk);

    // Toast
    GameObject* toast = Node(root, "Toast", {0.5f, 0}, {0, 420}, {900, 130});
    Panel(toast, {0.15f, 0.12f, 0.22f, 0.92f}, 65);
    auto* toastGroup = toast->AddComponent<CanvasGroup>();
    // The toast object stays active at alpha 0 between messages, so its group must let presses
    // through to the screen below.
    toastGroup->blocksRaycasts = false;
    auto* toastText = Text(Node(*toast, "ToastText", {0.5f, 0.5f}, {0, 0}, {860, 120}), 46, kWhite);

    auto* anim = root.AddComponent<PopupAnim>();
    anim->bg = bg;
    anim->popup = box;
    anim->mainPopup = main;
    // This wait comes on top of the delay passed to Popup::Open.
    anim->delay = Tuning::Float("ui.popupAnimDelay", 1.0f);
    anim->popupSize = Tuning::Float("ui.popupSize", 1.0f);

    auto* p = root.AddComponent<Popup>();
    // Popup::Awake hooks up only the buttons that are set by then, so these pointers have to be in
    // place before it runs.
    p->title = title;
    p->description = desc;
    p->button = ok;
    p->buttonNo = no;
    p->buttonClose = close;
    p->popupInfo = infoGroup;
    p->popupInfoText = infoText;
    p->popupInfoImage = img1;
    p->popupInfoImage2 = img2;
    p->toastText = toastText;
    p->toastGO = toastGroup;
    p->popupAnim = anim;
}
}  // namespace

Template PopupTemplate() {
    return Template{"Popup", Build};
}

}  // namespace lumo
