#include <cmath>
#include <cstdlib>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/core/log.h"
#include "platform/render/png_writer.h"
#include "platform/text/font_library.h"
#include "platform/text/text_layout.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "render_fixture.h"

using namespace lumo;
using namespace lumo::test;

namespace {

struct Sample {
    const char* language;
    const char* text;
};
// One line per language, each with the letters that language needs beyond plain Latin.
const Sample kSamples[] = {
    {"English", "Hold to run, drag to steer!"},
    {"Russian", "Держи, чтобы бежать! Съешь ёжика"},
    {"Kazakh", "Жүгіру үшін ұстап тұрыңыз, қағаз, әлем"},
    {"Mongolian", "Гүйхийн тулд дарж байгаарай, өдөр"},
    {"Vietnamese", "Giữ để chạy, kéo để rẽ! Tiếng Việt"},
    {"Indonesian", "Tahan untuk berlari, geser untuk belok!"},
    {"Malay (Malaysia)", "Tekan untuk berlari, seret untuk membelok!"},
    {"Ukrainian", "Тримай, щоб бігти! Її ґанок, єнот"},
    // Punctuation right after Thai letters: the Thai font has none of its own.
    {"Thai", "กดค้างเพื่อวิ่ง ลากเพื่อเลี้ยว! จบเกม!"},
};

TextLayoutResult LayoutLine(const std::string& text, float em = 40) {
    TextLayoutOptions o;
    o.em = em;
    o.align = TextAlign::UpperLeft;
    return TextLayout::Layout({{text, Vec4(1)}}, o);
}

// A canvas filling the frame with one label (and optionally more elements added by the caller).
struct UiScene {
    Scene scene;
    Canvas* canvas;
    explicit UiScene(int w, int h) {
        Canvas::SetScreenSize(float(w), float(h));
        canvas = scene.CreateGameObject("Canvas")->AddComponent<Canvas>();
        canvas->referenceResolution = {float(w), float(h)};
    }
    GameObject* Element(const char* name, Vec2 center, Vec2 size) {
        GameObject* go = scene.CreateGameObject(name, canvas->gameObject());
        RectTransform::Of(go)->Place({0, 0}, center, size);
        return go;
    }
    Label* AddLabel(const std::string& text, Vec2 center, Vec2 size, float fontSize,
                    Vec4 color = Vec4(0, 0, 0, 1)) {
        auto* l = Element("label", center, size)->AddComponent<Label>();
        l->SetText(text);
        l->fontSize = fontSize;
        l->color = color;
        l->wrap = false;
        return l;
    }
};

// Rows of the image that hold dark ink within the columns [x0, x1).
void InkRows(const Frame& img, int x0, int x1, int& top, int& bottom, int& count) {
    top = img.h;
    bottom = -1;
    count = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = x0; x < x1; ++x) {
            Vec4 c = img.At(x, y);
            if (c.r + c.g + c.b < 1.2f) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                ++count;
            }
        }
}

}  // namespace

TEST(TextLayoutTest, EveryLanguageHasAGlyphForEveryLetter) {
    ASSERT_GT(FontLibrary::Get().faceCount(), 0) << "no fonts at all";
    for (const Sample& s : kSamples) {
        TextLayoutResult r = LayoutLine(s.text);
        ASSERT_FALSE(r.glyphs.empty()) << s.language;
        for (const LaidGlyph& g : r.glyphs)
            EXPECT_NE(g.glyph, 0u) << s.language << ": a letter has no glyph (box)";
        EXPECT_EQ(r.lines, 1) << s.language;
        EXPECT_GT(r.size.x, 100.0f) << s.language;
    }
}

TEST(TextLayoutTest, ThaiMarksSitOnTheirLettersAndTakeNoRoom) {
    // Upper vowels and tone marks add no width: the same consonants with and without them are
    // equally wide, and Thai is shaped with the Thai font, not the Latin one.
    TextLayoutResult marked = LayoutLine("ที่นี่");
    TextLayoutResult bare = LayoutLine("ทน");
    EXPECT_NEAR(marked.size.x, bare.size.x, 1.0f);
    EXPECT_GT(marked.glyphs.size(), bare.glyphs.size());
    const FontLibrary& lib = FontLibrary::Get();
    for (const LaidGlyph& g : marked.glyphs)
        EXPECT_NE(lib.face(g.face).family.find("Thai"), std::string::npos);
}

TEST(TextLayoutTest, NumbersAndPunctuationInThaiTextHaveGlyphs) {
    // Digits and signs join the Thai run only where the Thai face draws them, so a level number
    // or a count never shows as a box.
    for (const char* text : {"ด่าน 12", "หัวใจ 5/10", "ผ่านด่านแล้ว! +3", "(กำลังโหลด...)"}) {
        TextLayoutResult r = LayoutLine(text);
        for (const LaidGlyph& g : r.glyphs) EXPECT_NE(g.glyph, 0u) << text;
    }
}

TEST(TextLayoutTest, WrapsAtSpacesAndAlignsInTheBox) {
    TextLayoutOptions o;
    o.em = 20;
    o.maxWidth = 120;
    o.box = {120, 200};
    o.align = TextAlign::UpperCenter;
    TextLayoutResult r = TextLayout::Layout({{"one two three four five six", Vec4(1)}}, o);
    EXPECT_GE(r.lines, 2);
    EXPECT_LE(r.size.x, 120.0f + 0.5f);
    float top = 0;
    for (const LaidGlyph& g : r.glyphs) top = std::max(top, g.pen.y);
    EXPECT_GT(top, 200.0f - 2 * 20.0f) << "upper alignment puts the first line at the top";
    // A Thai phrase with no spaces, wider than the box, still breaks (between clusters).
    o.maxWidth = 60;
    TextLayoutResult thai = TextLayout::Layout({{"กดค้างเพื่อวิ่งลากเพื่อเลี้ยว", Vec4(1)}}, o);
    EXPECT_GE(thai.lines, 2);
    // Hard line breaks count.
    EXPECT_EQ(LayoutLine("a\nb\nc").lines, 3);
    EXPECT_EQ(LayoutLine("").glyphs.size(), 0u);
}

TEST(TextLayoutTest, AMissingFontFallsBackWithALogLine) {
    std::string said;
    LogSink old = SetLogSink([&](LogLevel, const std::string& line) { said += line + "\n"; });
    FontLibrary lib;
    bool ok = lib.Load({"No Such Font Family Here"});
    SetLogSink(old);
    EXPECT_TRUE(ok) << "fontconfig offers the nearest font instead";
    EXPECT_EQ(lib.faceCount(), 1);
    EXPECT_NE(said.find("No Such Font Family Here"), std::string::npos) << said;
}

TEST_F(RenderTest, EachLanguageShowsEveryGlyph) {
    // Every glyph with an outline (marks and diacritics included) leaves ink inside its own box
    // on screen: a glyph missing from the atlas, drawn from the wrong cell or dropped by the
    // batch shows as a blank box here.
    constexpr int kW = 800, kH = 100;
    constexpr float kEm = 28;
    const FontLibrary& lib = FontLibrary::Get();
    for (const Sample& s : kSamples) {
        UiScene ui(kW, kH);
        auto* bg = ui.Element("bg", {kW / 2, kH / 2}, {kW, kH})->AddComponent<Image>();
        bg->color = {1, 1, 1, 1};
        ui.AddLabel(s.text, {kW / 2, kH / 2}, {kW, kH}, kEm);
        ui.scene.EndBuild();
        Frame img = Render(ui.scene, kW, kH);
        int top, bottom, ink;
        InkRows(img, 0, kW, top, bottom, ink);
        EXPECT_GT(ink, 300) << s.language << " drew too little";
        if (const char* dir = std::getenv("LUMO_TEST_PNG_DIR"))
            WritePng(std::string(dir) + "/text_" + s.language + ".png", img.w, img.h, img.px);

        // The same layout the label is drawn from (its rect is the whole frame).
        TextLayoutOptions o;
        o.em = kEm;
        o.box = {kW, kH};
        o.align = TextAlign::MiddleCenter;
        TextLayoutResult lay = TextLayout::Layout({{s.text, Vec4(0, 0, 0, 1)}}, o);
        int outlined = 0;
        for (size_t i = 0; i < lay.glyphs.size(); ++i) {
            const LaidGlyph& g = lay.glyphs[i];
            const FontLibrary::Face& face = lib.face(g.face);
            ASSERT_EQ(FT_Load_Glyph(face.ft, g.glyph, FT_LOAD_NO_SCALE), 0);
            const FT_Glyph_Metrics& m = face.ft->glyph->metrics;
            if (m.width == 0 || m.height == 0) continue;  // a space
            ++outlined;
            float k = kEm / face.upem;
            float x0 = g.pen.x + float(m.horiBearingX) * k, x1 = x0 + float(m.width) * k;
            float y1 = g.pen.y + float(m.horiBearingY) * k, y0 = y1 - float(m.height) * k;
            int hits = 0;
            for (int y = std::max(0, int(std::floor(float(kH) - y1)));
                 y < std::min(kH, int(std::ceil(float(kH) - y0))); ++y)
                for (int x = std::max(0, int(std::floor(x0))); x < std::min(kW, int(std::ceil(x1))); ++x) {
                    Vec4 c = img.At(x, y);
                    if (c.r + c.g + c.b < 2.4f) ++hits;
                }
            EXPECT_GT(hits, 0) << s.language << ": glyph " << i << " (id " << g.glyph
                               << ") left no ink in its box";
        }
        EXPECT_GT(outlined, 10) << s.language;
    }
    Canvas::SetScreenSize(1080, 1920);
}

TEST_F(RenderTest, ThaiMarksAreDrawnAboveTheLetters) {
    auto inkTop = [&](const char* text) {
        UiScene ui(200, 100);
        ui.Element("bg", {100, 50}, {200, 100})->AddComponent<Image>()->color = {1, 1, 1, 1};
        ui.AddLabel(text, {100, 50}, {200, 100}, 40);
        ui.scene.EndBuild();
        Frame img = Render(ui.scene, 200, 100);
        int top, bottom, ink;
        InkRows(img, 0, 200, top, bottom, ink);
        return top;
    };
    int bare = inkTop("ทน");
    int marked = inkTop("ที่นี่");
    Canvas::SetScreenSize(1080, 1920);
    EXPECT_LT(marked, bare - 5) << "marks reach above the consonants";
}

TEST_F(RenderTest, PanelsPicturesAndColourTagsAreDrawn) {
    UiScene ui(300, 300);
    auto* panel = ui.Element("panel", {150, 150}, {280, 280})->AddComponent<Image>();
    panel->color = {0.2f, 0.8f, 0.3f, 1};
    panel->cornerRadius = 40;
    auto* heart = ui.Element("heart", {75, 225}, {80, 80})->AddComponent<Image>();
    heart->sprite = "icon/heart";
    auto* bar = ui.Element("bar", {150, 150}, {200, 30})->AddComponent<Image>();
    bar->color = {1, 1, 1, 1};
    bar->fillAmount = 0.5f;
    ui.AddLabel("<color=#FF0000>RRRR</color> <#0000FF>BBBB", {150, 60}, {280, 60}, 40, Vec4(0, 0, 0, 1));
    ui.scene.EndBuild();
    Frame img = Render(ui.scene, 300, 300);
    if (const char* out = std::getenv("LUMO_TEST_PNG")) WritePng(out, img.w, img.h, img.px);
    Canvas::SetScreenSize(1080, 1920);
    EXPECT_GT(img.Share(200, 100, 260, 130, {0.2f, 0.8f, 0.3f}, 0.1f), 0.9f) << "panel body";
    EXPECT_LT(img.Share(10, 10, 14, 14, {0.2f, 0.8f, 0.3f}, 0.1f), 0.1f) << "rounded corner left out";
    EXPECT_GT(img.Share(60, 70, 90, 90, {1.0f, 0.3f, 0.5f}, 0.35f), 0.3f) << "heart picture";
    EXPECT_GT(img.Share(60, 140, 140, 160, {1, 1, 1}, 0.05f), 0.9f) << "filled half of the bar";
    EXPECT_LT(img.Share(170, 140, 240, 160, {1, 1, 1}, 0.05f), 0.05f) << "empty half of the bar";
    // Red ink on the left of the label, blue on the right.
    int red = 0, blue = 0;
    for (int y = 215; y < 265; ++y)
        for (int x = 10; x < 290; ++x) {
            Vec4 c = img.At(x, y);
            if (c.r > 0.7f && c.g < 0.3f && c.b < 0.3f && x < 150) ++red;
            if (c.b > 0.7f && c.r < 0.3f && c.g < 0.3f && x > 150) ++blue;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
}
