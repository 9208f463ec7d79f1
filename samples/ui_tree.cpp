// Builds a small screen (a title, a list of rows in a scroll view, a switch and a button), then
// drives it the way a finger would and prints what the renderer would draw.
#include <cstdio>

#include "platform/app/main_loop.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"

using namespace lumo;

namespace {
GameObject* Add(Scene& s, GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* go = s.CreateGameObject(name, parent);
    RectTransform::Of(go)->Place(anchor, pos, size);
    return go;
}

void Print(Canvas& canvas) {
    std::vector<UiDrawItem> items;
    canvas.CollectDrawList(items);
    for (const UiDrawItem& it : items) {
        std::printf("  %-5s %-10s x=%4.0f y=%4.0f w=%4.0f h=%4.0f a=%.2f %s\n",
                    it.kind == UiDrawKind::Image ? "image" : "text", it.source->gameObject()->name.c_str(),
                    double(it.rect.x), double(it.rect.y), double(it.rect.w), double(it.rect.h),
                    double(it.color.a), it.kind == UiDrawKind::Text ? it.text.c_str() : it.sprite.c_str());
    }
}
}  // namespace

int main() {
    Scene scene;
    MainLoop loop(scene);
    Canvas::SetScreenSize(540, 960);  // half the reference resolution: everything at half size
    GameObject* root = scene.CreateGameObject("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();

    Add(scene, root, "Title", {0.5f, 1}, {0, -120}, {900, 120})
        ->AddComponent<Label>()
        ->SetText("Pick a <#FFB80C>friend</color>");

    GameObject* view = Add(scene, root, "List", {0.5f, 0.5f}, {0, 100}, {900, 600});
    auto* scroll = view->AddComponent<ScrollView>();
    view->AddComponent<Image>()->color = {0.9f, 0.9f, 1, 1};
    GameObject* content = Add(scene, view, "Content", {0, 1}, {0, 0}, {0, 0});
    auto* crt = content->GetComponent<RectTransform>();
    crt->anchorMax = {1, 1};
    crt->pivot = {0, 1};
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    list->spacing = 20;
    list->fitHeight = true;
    scroll->content = crt;
    for (const char* name : {"Mila", "Bruno", "Tessa", "Remy", "Juno", "Oskar"}) {
        GameObject* row = Add(scene, content, name, {0, 0}, {0, 0}, {0, 160});
        row->AddComponent<Image>()->cornerRadius = 30;
        row->AddComponent<Label>()->SetText(name);
        row->AddComponent<Button>()->onClick.Add(nullptr, [name] { std::printf("clicked %s\n", name); });
    }

    GameObject* sw = Add(scene, root, "Sound", {0.5f, 0}, {-200, 250}, {200, 100});
    sw->AddComponent<Image>()->cornerRadius = 50;
    auto* toggle = sw->AddComponent<Toggle>();
    toggle->onValueChanged.Add(nullptr, [](bool on) { std::printf("sound %s\n", on ? "on" : "off"); });

    std::printf("first frame:\n");
    loop.Frame(1.0f / 60);
    Print(*canvas);

    // A tap on the first row (reference pixels, the same on any window size).
    auto tap = [&](Vec2 p) {
        Input::BeginFrame();
        Input::PointerDown(p);
        Input::PointerUp(p);
        loop.Frame(1.0f / 60);
    };
    tap({540, 1000 + 300 - 80});
    tap({340, 250});
    // A drag up the list scrolls it instead of clicking the row under the finger.
    Input::BeginFrame();
    Input::PointerDown({540, 900});
    for (int i = 1; i <= 10; ++i) {
        loop.Frame(1.0f / 60);
        Input::BeginFrame();
        Input::PointerMove({540, 900.0f + 30 * i});
    }
    Input::PointerUp({540, 1200});
    loop.Frame(1.0f / 60);
    std::printf("scrolled to %.2f (1 = top)\n", double(scroll->verticalNormalizedPosition()));
    std::printf("after scrolling:\n");
    Print(*canvas);
    return 0;
}
