/*
 * Checks where elements land on a 1080 x 1920 canvas whose origin is the bottom-left corner, with
 * y pointing up. Elements are built through UiFixture, their layout fields are written directly,
 * and the computed rectangles are compared with hand-worked numbers. The fixture's Rect refreshes
 * the canvas before reading, so field changes need no frame in between.
 */
#include <gtest/gtest.h>

#include "platform/ui/layout_group.h"
#include "ui_fixture.h"

using namespace lumo;
using lumo::test::UiFixture;

namespace {
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.w, w, 1e-3f);
    EXPECT_NEAR(r.h, h, 1e-3f);
}
}  // namespace

TEST_F(UiFixture, AnchorsPivotAndSizeGiveTheRect) {
    struct Case {
        const char* what;
        Vec2 amin, amax, pivot, pos, size;
        UiRect expect;
    };
    // On each axis the size is the anchor span plus the size delta. The inset case is 1080 - 100 =
    // 980 wide and, centred on 540, starts at 50. The top bar hangs from its pivot at 1920 - 20 =
    // 1900, so its bottom is at 1900 - 150 = 1750.
    const Case cases[] = {
        {"centred fixed", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
        {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100, 980, 1720}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 150}, {0, 1750, 1080, 150}},
        {"bottom-left corner pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
        {"top-right pivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {980, 1870, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* rt = Element(c.what, {0, 0}, {0, 0});
        rt->anchorMin = c.amin;
        rt->anchorMax = c.amax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.pos;
        rt->sizeDelta = c.size;
        ExpectRect(Rect(rt), c.expect.x, c.expect.y, c.expect.w, c.expect.h);
        // WorldRect must agree with the rect the canvas reports for the same element.
        ExpectRect(rt->WorldRect(), c.expect.x, c.expect.y, c.expect.w, c.expect.h);
    }
}

TEST_F(UiFixture, TransformScaleAndOffsetCarryToChildren) {
    auto* panel = Element("panel", {540, 960}, {400, 400});
    auto* child = Element("child", {0, 0}, {100, 100}, panel->gameObject());
    child->anchorMin = child->anchorMax = {1, 1};  // panel's top-right corner
    panel->gameObject()->transform().SetLocalScale({0.5f, 0.5f, 1});
    // The panel shrinks about its centre, the child with it.
    ExpectRect(Rect(panel), 440, 860, 200, 200);
    // Unscaled, the panel's corner is at (740, 1160); half scale about (540, 960) brings it to
    // (640, 1060). The child, centred there and now 50 wide, starts at 640 - 25 = 615.
    ExpectRect(Rect(child), 615, 1035, 50, 50);
    ExpectRect(child->WorldRect(), 615, 1035, 50, 50);
    // A tween on the Transform position moves the element on top of its anchored position.
    panel->gameObject()->transform().SetLocalScale({1, 1, 1});
    panel->gameObject()->transform().SetLocalPosition({0, -300, 0});
    ExpectRect(Rect(panel), 340, 460, 400, 400);
}

TEST_F(UiFixture, CanvasMatchesWidthOrHeight) {
    Canvas::SetScreenSize(540, 960);
    // Width decides here: 540 / 1080 = 0.5, and 960 / 0.5 gives 1920 units up.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas->size().x, 1080);
    EXPECT_FLOAT_EQ(canvas->size().y, 1920);
    // A wider window keeps 1080 units across and shows fewer units up.
    Canvas::SetScreenSize(1080, 1620);
    EXPECT_FLOAT_EQ(canvas->size().x, 1080);
    EXPECT_FLOAT_EQ(canvas->size().y, 1620);
    // With 1 the height decides instead: the scale becomes 1620 / 1920 = 0.84375, which restores
    // 1920 units up.
    canvas->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas->size().y, 1920);
    // Input's stretched reference pixels land on the same spot of the canvas.
    Vec2 p = canvas->CanvasFromReference({540, 1920});
    EXPECT_NEAR(p.y, 1920, 1e-3f);
    // A minimised window must not break the scale.
    Canvas::SetScreenSize(0, 0);
    EXPECT_GT(canvas->scaleFactor(), 0);
}

TEST_F(UiFixture, VerticalLayoutStacksAndFitsContent) {
    auto* list = Element("list", {0, 0}, {600, 0});
    // Anchors and pivot at the top-left keep the top edge at 1920 while the fitted height grows
    // downwards.
    list->anchorMin = list->anchorMax = {0, 1};
    list->pivot = {0, 1};
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->paddingTop = 10;
    group->paddingBottom = 10;
    group->paddingLeft = group->paddingRight = 20;
    group->spacing = 5;
    group->fitHeight = true;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(
            Element("item" + std::to_string(i), {0, 0}, {100, 50 + 10.0f * i}, list->gameObject()));
    items[1]->gameObject()->SetActive(false);  // hidden rows take no room
    group->RebuildNow();
    // Only the two active rows count, with one gap between them: 145 in all.
    EXPECT_FLOAT_EQ(list->sizeDelta.y, 10 + 50 + 5 + 70 + 10);
    ExpectRect(Rect(items[0]), 20, 1920 - 10 - 50, 560, 50);
    ExpectRect(Rect(items[2]), 20, 1920 - 10 - 50 - 5 - 70, 560, 70);
}

TEST_F(UiFixture, GridFillsRowsAndCentresColumns) {
    auto* grid = Element("grid", {540, 960}, {1000, 1000});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {300, 200};
    g->cellSpacing = {20, 10};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Element("cell", {0, 0}, {1, 1}, grid->gameObject()));
    // A fourth column would need 4 x 300 + 3 x 20 = 1260, more than the 1000 there is.
    EXPECT_EQ(g->ColumnsFor(1000), 3);
    g->constraintCount = 2;
    EXPECT_EQ(g->ColumnsFor(1000), 2);
    g->constraintCount = 0;
    // Three columns of 300 + two gaps of 20 = 940, centred in 1000: starts 30 in.
    float left = 40 + 30, top = 1460;
    ExpectRect(Rect(cells[0]), left, top - 200, 300, 200);
    ExpectRect(Rect(cells[2]), left + 640, top - 200, 300, 200);
    // The fourth cell opens the second row, 200 + 10 lower, at the same left edge: a short row is
    // not centred by itself.
    ExpectRect(Rect(cells[3]), left, top - 410, 300, 200);
}
