/*
 * Turns coloured text runs into glyphs at their final pen positions. Split decodes each run and
 * cuts it into pieces that have one font and are either all spaces or free of them, and Shape runs
 * HarfBuzz on each piece. Layout fills lines with the pieces, then shifts each line into the box.
 * Widths and pens stay in em units until the last loop multiplies them by the font size. Measure
 * takes the same path and keeps only the size, which InstallAsLabelMeasure offers to the labels.
 */
#include "platform/text/text_layout.h"

#include <hb.h>

#include <algorithm>

#include "platform/text/font_library.h"
#include "platform/text/utf8.h"
#include "platform/ui/label.h"

namespace lumo {

namespace {

struct ShapedGlyph {
    uint32_t gid;
    float x, y, advance;  // em units
    uint32_t cluster;
};

// The unit that line filling works with: a stretch of one run in one font, already shaped. A
// newline piece has no glyphs and only ends the line.
struct Piece {
    int face = 0;
    int run = 0;
    Vec4 color{1};
    std::vector<ShapedGlyph> glyphs;
    float width = 0;  // em units
    bool space = false;
    bool newline = false;
};

// The font's scale equals its upem, so dividing by upem gives em units: an advance of 600 in a
// 1000-unit font is 0.6. Clusters are byte offsets within this text, so they can be compared only
// inside one piece.
std::vector<ShapedGlyph> Shape(const FontLibrary& lib, int face, const std::string& text) {
    std::vector<ShapedGlyph> out;
    if (face >= lib.faceCount() || text.empty()) return out;
    const FontLibrary::Face& f = lib.face(face);
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, text.data(), int(text.size()), 0, int(text.size()));
    // Sets direction, script and language from the text itself; hb_shape needs a direction before
    // it can run.
    hb_buffer_guess_segment_properties(buf);
    hb_shape(f.hb, buf, nullptr, 0);
    unsigned n = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    float inv = 1.0f / f.upem;
    for (unsigned i = 0; i < n; ++i)
        out.push_back({info[i].codepoint, float(pos[i].x_offset) * inv, float(pos[i].y_offset) * inv,
                       float(pos[i].x_advance) * inv, info[i].cluster});
    hb_buffer_destroy(buf);
    return out;
}

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// Characters every script shares; they stay with the font of the text around them so a Thai
// phrase with a comma is shaped as one piece.
bool IsNeutral(uint32_t cp) {
    return (cp >= '!' && cp <= '@') || (cp >= '[' && cp <= '`') || (cp >= '{' && cp <= '~');
}

// Empty text adds nothing, so flush can be called with nothing collected, as happens after a
// newline or at the end of an empty run.
void AddPiece(std::vector<Piece>& pieces, const FontLibrary& lib, int face, int run, Vec4 color,
              const std::string& text, bool space) {
    if (text.empty()) return;
    Piece p;
    p.face = face;
    p.run = run;
    p.color = color;
    p.space = space;
    p.glyphs = Shape(lib, face, text);
    for (const ShapedGlyph& g : p.glyphs) p.width += g.advance;
    pieces.push_back(std::move(p));
}

std::vector<Piece> Split(const std::vector<TextRun>& runs, const FontLibrary& lib) {
    std::vector<Piece> pieces;
    for (size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        std::vector<uint32_t> offsets;
        std::vector<uint32_t> cps = Utf8::Decode(run.text, &offsets);
        std::string cur;
        // -1 means no font yet, at the start of a run and after a newline. A space or shared
        // character there has no neighbour to follow and asks FaceFor.
        int curFace = -1;
        bool curSpace = false;
        auto flush = [&] {
            AddPiece(pieces, lib, curFace < 0 ? 0 : curFace, int(r), run.color, cur, curSpace);
            cur.clear();
        };
        for (size_t i = 0; i < cps.size(); ++i) {
            uint32_t cp = cps[i];
            // A character's bytes reach up to the next offset, or to the end of the text for the
            // last one. In "aé" the offsets are 0 and 1, so "é" takes bytes 1 to 3.
            size_t a = offsets[i], b = i + 1 < offsets.size() ? offsets[i + 1] : run.text.size();
            std::string bytes = run.text.substr(a, b - a);
            if (cp == '\n') {
                flush();
                Piece nl;
                nl.newline = true;
                pieces.push_back(nl);
                curFace = -1;
                continue;
            }
            // Dropped so that "\r\n" gives one line break and no stray glyph.
            if (cp == '\r') continue;
            bool space = IsSpace(cp);
            // A shared character stays in the piece around it only when that font can draw it:
            // the Thai font has no Latin punctuation, so a "!" after Thai letters is a box there.
            bool stays = (space || IsNeutral(cp)) && curFace >= 0 && lib.HasGlyph(curFace, cp);
            int face = stays ? curFace : lib.FaceFor(cp);
            // The flush must come before curFace and curSpace change, since it labels the
            // collected text with the old values. In a single font, "Hi, you" becomes "Hi,", " "
            // and "you".
            if (!cur.empty() && (space != curSpace || face != curFace)) flush();
            curFace = face;
            curSpace = space;
            cur += bytes;
        }
        flush();
    }
    return pieces;
}

struct Line {
    std::vector<LaidGlyph> glyphs;
    float width = 0;  // up to the last visible glyph
    float pen = 0;    // where the next glyph goes
};

}  // namespace

TextLayoutResult TextLayout::Layout(const std::vector<TextRun>& runs, const TextLayoutOptions& opt) {
    TextLayoutResult result;
    const FontLibrary& lib = FontLibrary::Get();
    float em = std::max(opt.em, 0.0f);
    result.em = em;
    if (lib.faceCount() == 0 || em <= 0) return result;
    std::vector<Piece> pieces = Split(runs, lib);
    // A width of 320 at em 32 is 10 ems; 0 turns wrapping off in the tests below.
    float maxW = opt.maxWidth > 0 ? opt.maxWidth / em : 0;  // em units

    std::vector<Line> lines(1);
    auto place = [&](const Piece& p, const ShapedGlyph& g) {
        Line& l = lines.back();
        l.glyphs.push_back({p.face, g.gid, Vec2(l.pen + g.x, g.y), p.color, p.run});
        l.pen += g.advance;
        // Spaces move the pen but not the width, so trailing spaces neither shift aligned text nor
        // widen the result.
        if (!p.space) l.width = l.pen;
    };
    for (const Piece& p : pieces) {
        if (p.newline) {
            lines.emplace_back();
            continue;
        }
        Line& line = lines.back();
        if (p.space) {
            if (maxW > 0 && line.glyphs.empty() && lines.size() > 1)
                continue;  // no space opens a wrapped line
            for (const ShapedGlyph& g : p.glyphs) place(p, g);
            continue;
        }
        // With room for 10 ems and the pen at 7, a word 4 ems wide starts a new line. Growing
        // lines can invalidate the reference line, so the code below goes through lines.back().
        if (maxW > 0 && line.width > 0 && line.pen + p.width > maxW) lines.emplace_back();
        if (maxW > 0 && p.width > maxW) {
            // One word wider than the box: break it between clusters (marks stay on their base).
            size_t i = 0;
            while (i < p.glyphs.size()) {
                size_t j = i;
                float w = 0;
                while (j < p.glyphs.size()) {
                    size_t k = j;
                    float cw = 0;
                    while (k < p.glyphs.size() && p.glyphs[k].cluster == p.glyphs[j].cluster)
                        cw += p.glyphs[k++].advance;
                    // An empty line accepts a cluster even when it is wider than the box;
                    // otherwise the loop would add lines forever. With 3 ems of room, five
                    // clusters of 1 em split into 3 and 2.
                    if (w + cw > maxW - lines.back().pen && (w > 0 || lines.back().pen > 0)) break;
                    w += cw;
                    j = k;
                }
                if (j == i) {
                    lines.emplace_back();
                    continue;
                }
                for (size_t g = i; g < j; ++g) place(p, p.glyphs[g]);
                i = j;
                // A new line is opened only while glyphs remain, so the next piece can continue
                // after the word's tail.
                if (i < p.glyphs.size()) lines.emplace_back();
            }
            continue;
        }
        for (const ShapedGlyph& g : p.glyphs) place(p, g);
    }

    float lineH = opt.lineHeight;
    const FontLibrary::Face& primary = lib.face(0);
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    result.lines = int(lines.size());
    result.size = Vec2(widest, lineH * float(lines.size())) * em;
    Vec2 box = (opt.box.x > 0 && opt.box.y > 0) ? opt.box / em : result.size / em;
    // Relies on TextAlign counting left to right, then top to bottom, in threes: value 4 gives
    // column 1 and row 1, centred both ways.
    int col = int(opt.align) % 3, row = int(opt.align) / 3;
    float blockH = lineH * float(lines.size());
    // The top edge of the block, with y up. A block 4 high in a box 10 high has its top at 10, 7
    // or 4.
    float top = row == 0 ? box.y : row == 1 ? (box.y + blockH) * 0.5f : blockH;
    float center = (primary.ascender + primary.descender) * 0.5f;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        float x = col == 0 ? 0 : col == 1 ? (box.x - l.width) * 0.5f : box.x - l.width;
        // Puts the middle between ascender and descender on the middle of the line's slot. With
        // top 1.2, line height 1.2, ascender 0.9 and descender -0.25, the first baseline is 1.2 -
        // 0.6 - 0.325 = 0.275.
        float baseline = top - lineH * (float(i) + 0.5f) - center;
        for (LaidGlyph g : l.glyphs) {
            g.pen = (g.pen + Vec2(x, baseline)) * em;
            result.glyphs.push_back(g);
        }
    }
    return result;
}

// Colour and alignment do not affect the size, so any values would do here.
Vec2 TextLayout::Measure(const std::string& richText, float em) {
    TextLayoutOptions opt;
    opt.em = em;
    opt.align = TextAlign::UpperLeft;
    return Layout(ParseRichText(richText, Vec4(1)), opt).size;
}

}  // namespace lumo

namespace lumo {

// Asking for the face count loads the fonts if nothing has yet, so this call can bear the cost of
// the first load.
void TextLayout::InstallAsLabelMeasure() {
    // Only when fonts are there: otherwise the estimate is the better answer.
    if (FontLibrary::Get().faceCount() == 0) return;
    Label::measure = [](const std::string& text, float size) { return TextLayout::Measure(text, size); };
}

}  // namespace lumo
