// Layout and hit test of a busy screen: a header, a scrolling grid of shop cells (each a
// button with a frame, a portrait, a price label and a badge) and a footer of buttons.
#include <benchmark/benchmark.h>

#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_system.h"

using namespace lumo;

namespace {
// Measures the layout with hit test, and the draw list, of one generated screen of about 500
// elements. BuildScreen makes the whole tree through Add, which creates a child object, places its
// rectangle and returns it so that the caller can attach components. Each benchmark builds its own
// scene before its timed loop, so construction is not part of the result. The tree stays the same
// during the loop; only the point of the hit test moves.
RectTransform* Add(Scene& s, GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* rt = RectTransform::Of(s.CreateGameObject(name, parent));
    rt->Place(anchor, pos, size);
    return rt;
}

// Returns the number of elements built.
int BuildScreen(Scene& scene, Canvas*& canvas) {
    GameObject* root = scene.CreateGameObject("Canvas");
    canvas = root->AddComponent<Canvas>();
    int n = 1;
    auto* header = Add(scene, root, "header", {0.5f, 1}, {0, -100}, {1080, 200});
    header->gameObject()->AddComponent<Image>();
    ++n;
    // The comma step counts each coin as it is made. Their x offsets are 100, 300, 500 and 700, so
    // labels 150 wide leave gaps of 50.
    for (int i = 0; i < 4; ++i, ++n)
        Add(scene, header->gameObject(), "coin", {0, 0.5f}, {100.0f + i * 200, 0}, {150, 80})
            ->gameObject()
            ->AddComponent<Label>()
            ->SetText("1.2K");
    auto* view = Add(scene, root, "view", {0.5f, 0.5f}, {0, 0}, {1000, 1400});
    auto* scroll = view->gameObject()->AddComponent<ScrollView>();
    ++n;
    auto* content = Add(scene, view->gameObject(), "content", {0, 1}, {0, 0}, {0, 0});
    // A right anchor at 1 with a width of 0 makes the content as wide as the view, and the top
    // left pivot lets its height grow downwards as the grid fits it.
    content->anchorMax = {1, 1};
    content->pivot = {0, 1};
    scroll->content = content;
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {300, 300};
    grid->cellSpacing = {20, 20};
    grid->fitHeight = true;
    ++n;
    // The loop is bounded by elements, not cells: n is 8 here and each pass adds 4, so it makes
    // 118 cells and ends at exactly 480.
    for (int c = 0; n < 480; ++c) {
        auto* cell = Add(scene, content->gameObject(), "cell", {0, 1}, {0, 0}, {300, 300});
        cell->gameObject()->AddComponent<Image>();
        cell->gameObject()->AddComponent<Button>();
        auto* icon = Add(scene, cell->gameObject(), "icon", {0.5f, 0.6f}, {0, 0}, {200, 200});
        icon->gameObject()->AddComponent<Image>()->sprite = "portrait";
        Add(scene, cell->gameObject(), "price", {0.5f, 0.1f}, {0, 0}, {280, 60})
            ->gameObject()
            ->AddComponent<Label>()
            ->SetText("<#FFB80C>1000</color>");
        Add(scene, cell->gameObject(), "badge", {1, 1}, {-20, -20}, {40, 40})
            ->gameObject()
            ->AddComponent<Image>();
        // Cell, icon, price and badge; a new child in the cell must be added here too, or the
        // reported count goes wrong.
        n += 4;
    }
    // Fills up what is left to 500, which is 20 buttons after a grid that ends at 480.
    for (int i = 0; n < 500; ++i, ++n) {
        auto* b = Add(scene, root, "footer", {0, 0}, {60.0f + i * 55, 80}, {50, 100});
        b->gameObject()->AddComponent<Image>();
        b->gameObject()->AddComponent<Button>();
    }
    return n;
}
}  // namespace

static void BM_UiLayoutAndHitTest(benchmark::State& state) {
    Scene scene;
    Canvas* canvas = nullptr;
    int elements = BuildScreen(scene, canvas);
    auto& ui = scene.System<UiSystem>();
    int hits = 0;
    float y = 200;
    for (auto _ : state) {
        // HitTest lays the whole tree out, then searches it from the top.
        auto hit = ui.HitTest({540, y});
        // A running total over all iterations, so it grows with the iteration count and is no
        // rate.
        hits += hit.selectable != nullptr;
        // Sweeps down the column at x 540 in 42 steps, 200, 237 and so on to 1717, then starts
        // over, so that the time is an average over many targets.
        y = y > 1700 ? 200 : y + 37;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["elements"] = elements;
    state.counters["hits"] = hits;
}
BENCHMARK(BM_UiLayoutAndHitTest)->Unit(benchmark::kMillisecond);

static void BM_UiDrawList(benchmark::State& state) {
    Scene scene;
    Canvas* canvas = nullptr;
    BuildScreen(scene, canvas);
    std::vector<UiDrawItem> items;
    for (auto _ : state) {
        // Clearing keeps the capacity, so later passes reuse the memory of the first, and the
        // count reported below is that of one pass.
        items.clear();
        canvas->CollectDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = double(items.size());
}
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMillisecond);
