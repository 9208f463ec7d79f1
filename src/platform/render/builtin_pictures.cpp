/*
 * Draws the built-in icons and flags from code, so they need no image files. RegisterAll hands the
 * registry an id, a pixel size and a callback for each picture; when called, the callback wraps
 * the given pixels in a painter and draws in unit coordinates with y pointing up. Later shapes
 * cover earlier ones, so the order of calls within a picture matters. Icons also get an alias with
 * an underscore, made from the ids already registered, so the icons must come before that loop.
 */
#include "platform/render/builtin_pictures.h"

#include <cmath>

#include "platform/render/painter_2d.h"
#include "platform/render/picture_registry.h"

namespace lumo {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1, with alpha given apart: 0xFFC928 becomes about (1.0,
// 0.788, 0.157).
Vec4 Hex(unsigned rgb, float a = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
            a};
}

// Takes a plain function pointer, so only lambdas without captures fit. The callback keeps a copy
// of that pointer and thus nothing that could go out of scope.
void Icon(const char* id, void (*paint)(Painter2D&)) {
    PictureRegistry::AddBuiltin(id, 128, 128, [paint](std::vector<uint8_t>& px, int w, int h) {
        Painter2D p(px, w, h);
        paint(p);
    });
}

// The language name becomes part of the id exactly as written, spaces and brackets included, so
// lookups must use the same spelling. At 120 by 80 pixels a unit of x is 1.5 times as long as a
// unit of y.
void Flag(const char* language, void (*paint)(Painter2D&)) {
    PictureRegistry::AddBuiltin(std::string("flag/") + language, 120, 80,
                                [paint](std::vector<uint8_t>& px, int w, int h) {
                                    Painter2D p(px, w, h);
                                    paint(p);
                                });
}

// Middle of the unit square, shared by the icons.
const Vec2 C(0.5f, 0.5f);

// Fills the picture with bands whose sizes are relative weights, so they need not add up to 1.
// Horizontal bands are flipped because y grows upwards while the list runs from the top. With
// weights 1, 1, 2, 1, 1 the total is 6 and the third band covers 2/6 to 4/6.
void Stripes(Painter2D& p, const std::vector<std::pair<float, Vec4>>& bands, bool vertical) {
    float total = 0;
    for (auto& b : bands) total += b.first;
    float at = 0;
    for (auto& b : bands) {
        float a = at / total, z = (at + b.first) / total;
        if (vertical)
            p.Rect({a, 0}, {z, 1}, b.second);
        else
            p.Rect({0, 1 - z}, {1, 1 - a}, b.second);  // listed top to bottom
        at += b.first;
    }
}

}  // namespace

void BuiltinPictures::RegisterAll() {
    Icon("icon/coin", [](Painter2D& p) {
        // The darker disc sits 0.03 lower than the face, so a thin crescent of it shows as the
        // coin's lower edge.
        p.Circle(C + Vec2(0, -0.03f), 0.44f, Hex(0xC98A0B));
        p.Circle(C, 0.44f, Hex(0xFFC928));
        p.Circle(C, 0.34f, Hex(0xF5A81C));
        p.Circle(C + Vec2(0, 0.015f), 0.31f, Hex(0xFFD54A));
        p.Polygon(Painter2D::StarPoints(C, 0.2f, 0.09f), Hex(0xF5A81C));
        p.Circle({0.33f, 0.7f}, 0.06f, Hex(0xFFFFFF, 0.7f));
    });
    Icon("icon/heart", [](Painter2D& p) {
        // Slightly larger and lower than the bright heart painted next, which leaves a dark
        // outline.
        p.Polygon(Painter2D::HeartPoints({0.5f, 0.45f}, 0.98f), Hex(0xC9184A));
        p.Polygon(Painter2D::HeartPoints({0.5f, 0.48f}, 0.9f), Hex(0xFF4D7E));
        p.Circle({0.32f, 0.66f}, 0.08f, Hex(0xFFFFFF, 0.65f));
    });
    Icon("icon/heart_broken", [](Painter2D& p) {
        p.Polygon(Painter2D::HeartPoints({0.5f, 0.48f}, 0.9f), Hex(0x8E7BA0));
        // The crack is three strokes, each starting where the one before ended.
        p.Line({0.5f, 0.78f}, {0.42f, 0.58f}, 0.06f, Hex(0xFFFFFF));
        p.Line({0.42f, 0.58f}, {0.58f, 0.42f}, 0.06f, Hex(0xFFFFFF));
        p.Line({0.58f, 0.42f}, {0.5f, 0.2f}, 0.06f, Hex(0xFFFFFF));
    });
    Icon("icon/star", [](Painter2D& p) {
        p.Polygon(Painter2D::StarPoints(C + Vec2(0, -0.03f), 0.47f, 0.22f), Hex(0xE0961A));
        p.Polygon(Painter2D::StarPoints(C, 0.45f, 0.21f), Hex(0xFFCF33));
        p.Polygon(Painter2D::StarPoints(C + Vec2(0, 0.02f), 0.25f, 0.12f), Hex(0xFFE27A));
    });
    Icon("icon/lock", [](Painter2D& p) {
        // The ring goes first so that the body covers its lower part and only the shackle's arch
        // is left.
        p.Ring({0.5f, 0.6f}, 0.2f, 0.09f, Hex(0x9AA3B5));
        p.Rect({0.26f, 0.58f}, {0.74f, 0.62f}, Hex(0, 0));
        p.RoundRect({0.2f, 0.1f}, {0.8f, 0.58f}, 0.08f, Hex(0xFFB627));
        p.RoundRect({0.2f, 0.1f}, {0.8f, 0.2f}, 0.06f, Hex(0xE59A14));
        p.Circle({0.5f, 0.38f}, 0.07f, Hex(0x6B4A12));
        p.Rect({0.475f, 0.22f}, {0.525f, 0.36f}, Hex(0x6B4A12));
    });
    // Turns a right-pointing arrow about the origin and then moves it to the middle; moving first
    // would swing it out of the picture. A quarter turn takes the tip from (0.4, 0) to (0, 0.4),
    // which lands at (0.5, 0.9), pointing up.
    auto arrow = [](Painter2D& p, float angle) {
        std::vector<Vec2> pts = {{-0.35f, -0.1f}, {0.05f, -0.1f}, {0.05f, -0.3f}, {0.4f, 0.0f},
                                 {0.05f, 0.3f},   {0.05f, 0.1f},  {-0.35f, 0.1f}};
        float c = std::cos(angle), s = std::sin(angle);
        for (Vec2& v : pts) v = C + Vec2(v.x * c - v.y * s, v.x * s + v.y * c);
        p.Polygon(pts, Hex(0xFFFFFF));
    };
    // The arrows register directly because their callbacks capture the shared lambda, and a
    // capturing lambda cannot become the function pointer Icon takes.
    PictureRegistry::AddBuiltin("icon/arrow_right", 128, 128,
                                [arrow](std::vector<uint8_t>& px, int w, int h) {
                                    Painter2D p(px, w, h);
                                    arrow(p, 0);
                                });
    PictureRegistry::AddBuiltin("icon/arrow_left", 128, 128, [arrow](std::vector<uint8_t>& px, int w, int h) {
        Painter2D p(px, w, h);
        arrow(p, kPi);
    });
    PictureRegistry::AddBuiltin("icon/arrow_up", 128, 128, [arrow](std::vector<uint8_t>& px, int w, int h) {
        Painter2D p(px, w, h);
        arrow(p, kPi * 0.5f);
    });
    Icon("icon/play", [](Painter2D& p) {
        p.Polygon({{0.3f, 0.18f}, {0.82f, 0.5f}, {0.3f, 0.82f}}, Hex(0xFFFFFF));
    });
    Icon("icon/close", [](Painter2D& p) {
        p.Line({0.25f, 0.25f}, {0.75f, 0.75f}, 0.14f, Hex(0xFFFFFF));
        p.Line({0.25f, 0.75f}, {0.75f, 0.25f}, 0.14f, Hex(0xFFFFFF));
    });
    Icon("icon/check", [](Painter2D& p) {
        p.Line({0.2f, 0.5f}, {0.42f, 0.28f}, 0.14f, Hex(0xFFFFFF));
        // Starts at the end of the short stroke, so the two join at the corner.
        p.Line({0.42f, 0.28f}, {0.82f, 0.72f}, 0.14f, Hex(0xFFFFFF));
    });
    Icon("icon/gift", [](Painter2D& p) {
        p.RoundRect({0.14f, 0.08f}, {0.86f, 0.58f}, 0.05f, Hex(0xFF5C8A));
        p.RoundRect({0.08f, 0.52f}, {0.92f, 0.7f}, 0.05f, Hex(0xFF7FA5));
        // Painted after box and lid so that the ribbon runs across both.
        p.Rect({0.44f, 0.08f}, {0.56f, 0.7f}, Hex(0xFFD23F));
        p.Ring({0.38f, 0.8f}, 0.1f, 0.06f, Hex(0xFFD23F));
        p.Ring({0.62f, 0.8f}, 0.1f, 0.06f, Hex(0xFFD23F));
    });
    Icon("icon/gear", [](Painter2D& p) {
        // Eight teeth, 45 degrees apart. Each starts at 0.2 from the middle, under the disc of
        // radius 0.3 painted afterwards, so no gap can open between tooth and disc.
        for (int i = 0; i < 8; ++i) {
            float a = kPi * 2.0f * float(i) / 8.0f;
            Vec2 d(std::cos(a), std::sin(a));
            p.Line(C + d * 0.2f, C + d * 0.4f, 0.14f, Hex(0xFFFFFF));
        }
        p.Circle(C, 0.3f, Hex(0xFFFFFF));
        p.Circle(C, 0.12f, Hex(0, 0));
        // Punch the hole through: paint it in the background.
        p.Circle(C, 0.12f, Hex(0x7A86A8));
    });
    Icon("icon/video", [](Painter2D& p) {
        p.RoundRect({0.1f, 0.25f}, {0.68f, 0.75f}, 0.08f, Hex(0xFFFFFF));
        // The tip at 0.66 reaches under the body's right edge at 0.68, which joins the two white
        // shapes.
        p.Polygon({{0.66f, 0.5f}, {0.9f, 0.7f}, {0.9f, 0.3f}}, Hex(0xFFFFFF));
        p.Polygon({{0.32f, 0.38f}, {0.5f, 0.5f}, {0.32f, 0.62f}}, Hex(0x3FA9F5));
    });
    Icon("icon/circle", [](Painter2D& p) { p.Circle(C, 0.48f, Hex(0xFFFFFF)); });
    Icon("icon/button", [](Painter2D& p) {
        // The dark base reaches down to 0.02 while the face stops at 0.1, so a strip of 0.08 shows
        // below as the button's thickness. The quarter-opaque white on top is the shine.
        p.RoundRect({0.02f, 0.02f}, {0.98f, 0.96f}, 0.22f, Hex(0xD9822B));
        p.RoundRect({0.02f, 0.1f}, {0.98f, 0.98f}, 0.22f, Hex(0xFFA938));
        p.RoundRect({0.1f, 0.6f}, {0.9f, 0.9f}, 0.14f, Hex(0xFFFFFF, 0.25f));
    });
    Icon("icon/button_green", [](Painter2D& p) {
        p.RoundRect({0.02f, 0.02f}, {0.98f, 0.96f}, 0.22f, Hex(0x2E9E4F));
        p.RoundRect({0.02f, 0.1f}, {0.98f, 0.98f}, 0.22f, Hex(0x4CD37A));
        p.RoundRect({0.1f, 0.6f}, {0.9f, 0.9f}, 0.14f, Hex(0xFFFFFF, 0.25f));
    });
    Icon("icon/panel", [](Painter2D& p) {
        // Same layering as the buttons, with a thinner lower edge of 0.03.
        p.RoundRect({0.0f, 0.0f}, {1.0f, 0.97f}, 0.16f, Hex(0xD7C8F0));
        p.RoundRect({0.0f, 0.03f}, {1.0f, 1.0f}, 0.16f, Hex(0xFFFFFF));
    });

    // Screens written against "icon_close" and the like find the same pictures.
    for (const std::string& id : PictureRegistry::BuiltinIds())
        if (id.rfind("icon/", 0) == 0) PictureRegistry::AddAlias("icon_" + id.substr(5), id);

    // Flags, 3:2.
    Flag("Russian", [](Painter2D& p) {
        Stripes(p, {{1, Hex(0xFFFFFF)}, {1, Hex(0x0039A6)}, {1, Hex(0xD52B1E)}}, false);
    });
    Flag("Ukrainian", [](Painter2D& p) { Stripes(p, {{1, Hex(0x0057B7)}, {1, Hex(0xFFD700)}}, false); });
    Flag("Indonesian", [](Painter2D& p) { Stripes(p, {{1, Hex(0xFF0000)}, {1, Hex(0xFFFFFF)}}, false); });
    Flag("Thai", [](Painter2D& p) {
        // The middle band weighs 2, making it a third of the height and the others a sixth each.
        Stripes(p,
                {{1, Hex(0xA51931)},
                 {1, Hex(0xF4F5F8)},
                 {2, Hex(0x2D2A4A)},
                 {1, Hex(0xF4F5F8)},
                 {1, Hex(0xA51931)}},
                false);
    });
    Flag("Vietnamese", [](Painter2D& p) {
        p.Rect({0, 0}, {1, 1}, Hex(0xDA251D));
        // The unit square is stretched 3:2, so the star is drawn squashed back.
        std::vector<Vec2> star = Painter2D::StarPoints({0, 0}, 0.3f, 0.12f);
        // A reach of 0.3 is 24 pixels upwards (0.3 * 80) and, after the 2/3, also 24 sideways (0.2
        // * 120). The star is built around the origin so that squashing does not shift its centre.
        for (Vec2& v : star) v = Vec2(0.5f + v.x * 2.0f / 3.0f, 0.5f + v.y);
        p.Polygon(star, Hex(0xFFCD00));
    });
    Flag("Mongolian", [](Painter2D& p) {
        Stripes(p, {{1, Hex(0xC4272F)}, {1, Hex(0x015197)}, {1, Hex(0xC4272F)}}, true);
        Vec4 gold = Hex(0xF9CF02);
        // Middle of the left band, which spans 0 to 1/3. The emblem reaches at most 0.07 to either
        // side and so stays within it.
        float x = 1.0f / 6.0f;
        p.Polygon({{x - 0.03f, 0.78f}, {x, 0.9f}, {x + 0.03f, 0.78f}}, gold);
        p.Circle({x, 0.7f}, 0.045f, gold);
        p.Polygon({{x - 0.06f, 0.62f}, {x, 0.58f}, {x + 0.06f, 0.62f}}, gold);
        p.Rect({x - 0.07f, 0.5f}, {x + 0.07f, 0.54f}, gold);
        p.Rect({x - 0.07f, 0.2f}, {x - 0.045f, 0.5f}, gold);
        p.Rect({x + 0.045f, 0.2f}, {x + 0.07f, 0.5f}, gold);
        p.Circle({x, 0.35f}, 0.05f, gold);
        p.Rect({x - 0.07f, 0.16f}, {x + 0.07f, 0.2f}, gold);
    });
    Flag("Kazakh", [](Painter2D& p) {
        p.Rect({0, 0}, {1, 1}, Hex(0x00AFCA));
        Vec4 gold = Hex(0xFEC50C);
        Vec2 sun(0.55f, 0.6f);
        for (int i = 0; i < 32; ++i) {
            float a = kPi * 2.0f * float(i) / 32.0f;
            // Only x is shortened, so the ring of rays looks round on the wide flag. The rays
            // start at 0.16, leaving a gap around the disc.
            Vec2 d(std::cos(a) * 2.0f / 3.0f, std::sin(a));
            p.Line(sun + d * 0.16f, sun + d * 0.24f, 0.012f, gold);
        }
        p.Circle(sun, 0.1f, gold);
        // The eagle, reduced to spread wings under the sun.
        p.Polygon({{0.34f, 0.34f}, {0.55f, 0.26f}, {0.76f, 0.34f}, {0.55f, 0.31f}}, gold);
        // Six discs from 0.12 to 0.87 up the left side, tied together by the bar painted next.
        for (int i = 0; i < 6; ++i) p.Circle({0.08f, 0.12f + 0.15f * float(i)}, 0.025f, gold);
        p.Rect({0.065f, 0.05f}, {0.095f, 0.95f}, gold);
    });
    Flag("Malay (Malaysia)", [](Painter2D& p) {
        for (int i = 0; i < 14; ++i) {
            // Counted from the top: i = 0 covers 13/14 to 1 and is red, i = 13 covers 0 to 1/14
            // and is white.
            float y0 = 1.0f - float(i + 1) / 14.0f, y1 = 1.0f - float(i) / 14.0f;
            p.Rect({0, y0}, {1, y1}, i % 2 == 0 ? Hex(0xCC0001) : Hex(0xFFFFFF));
        }
        // Covers the left half of the top eight stripes, so it must follow them.
        p.Rect({0, 1.0f - 8.0f / 14.0f}, {0.5f, 1}, Hex(0x010066));
        Vec4 gold = Hex(0xFFCC00);
        // Four stripes down, halfway up the blue field; the star below uses the same height.
        Vec2 c(0.17f, 1.0f - 4.0f / 14.0f);
        p.Circle(c, 0.17f * 1.0f, gold);
        // A smaller disc in the field's own blue, shifted right, cuts the gold one down to a
        // crescent open towards the star.
        p.Circle(c + Vec2(0.035f, 0), 0.15f, Hex(0x010066));
        std::vector<Vec2> star = Painter2D::StarPoints({0, 0}, 0.14f, 0.06f, 14);
        for (Vec2& v : star) v = Vec2(0.33f + v.x * 2.0f / 3.0f, c.y + v.y);
        p.Polygon(star, gold);
    });
    Flag("English", [](Painter2D& p) {
        p.Rect({0, 0}, {1, 1}, Hex(0x012169));
        Vec4 white = Hex(0xFFFFFF), red = Hex(0xC8102E);
        // Diagonals first, then the upright cross over them, with each red laid on a wider white
        // so that white edges remain.
        p.Line({0, 0}, {1, 1}, 0.2f, white);
        p.Line({0, 1}, {1, 0}, 0.2f, white);
        p.Line({0, 0}, {1, 1}, 0.07f, red);
        p.Line({0, 1}, {1, 0}, 0.07f, red);
        p.Rect({0.42f, 0}, {0.58f, 1}, white);
        p.Rect({0, 0.37f}, {1, 0.63f}, white);
        // Leaves 0.03 of white on either side, about 3.6 pixels; the horizontal bar leaves 0.05 of
        // the smaller height, 4 pixels, so the borders look alike.
        p.Rect({0.45f, 0}, {0.55f, 1}, red);
        p.Rect({0, 0.42f}, {1, 0.58f}, red);
    });
}

}  // namespace lumo
