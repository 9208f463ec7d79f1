/*
 * Finds a font file for each wanted family, opens it with both FreeType and HarfBuzz, and answers
 * which face has a given character. Get builds the shared instance and loads it; Load turns each
 * family into a path through Match and appends a face. HasGlyph and FaceFor then search the faces
 * in load order, so a face's index is both its preference and the number that layouts store. If
 * FreeType does not start or no file opens, faceCount stays 0, and callers must check that before
 * taking a face.
 */
#include "platform/text/font_library.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <ft2build.h>
#include <cctype>
#include FT_FREETYPE_H
#include <hb.h>

#include "platform/core/log.h"

namespace lumo {

namespace {

// Folds case one byte at a time. The casts matter because tolower is undefined for negative char
// values, which bytes above 0x7F can be.
bool SameFamily(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

#ifdef __EMSCRIPTEN__
// A browser page has no fontconfig: the web build packages the two fonts it needs at fixed paths.
bool Match(const std::string& family, std::string& file, std::string& found) {
    static const struct {
        const char* family;
        const char* file;
    } kPackaged[] = {{"Noto Sans", "/fonts/NotoSans-Regular.ttf"},
                     {"Noto Sans Thai", "/fonts/NotoSansThai-Regular.ttf"}};
    for (const auto& p : kPackaged) {
        if (!SameFamily(family, p.family)) continue;
        file = p.file;
        found = p.family;
        return true;
    }
    return false;
}
#else
// The file fontconfig offers for a family, and the family it really is.
bool Match(const std::string& family, std::string& file, std::string& found) {
    FcConfig* cfg = FcInitLoadConfigAndFonts();
    if (!cfg) return false;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pat, FC_STYLE, reinterpret_cast<const FcChar8*>("Regular"));
    // Both substitutions must run before FcFontMatch: they add the configured aliases and the
    // default properties that the match compares.
    FcConfigSubstitute(cfg, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* m = FcFontMatch(cfg, pat, &result);
    bool ok = false;
    if (m) {
        FcChar8* f = nullptr;
        FcChar8* fam = nullptr;
        // The returned strings belong to the pattern, so they are copied into file and found
        // before FcPatternDestroy frees them.
        if (FcPatternGetString(m, FC_FILE, 0, &f) == FcResultMatch && f) {
            file = reinterpret_cast<const char*>(f);
            ok = true;
        }
        if (FcPatternGetString(m, FC_FAMILY, 0, &fam) == FcResultMatch && fam)
            found = reinterpret_cast<const char*>(fam);
        FcPatternDestroy(m);
    }
    FcPatternDestroy(pat);
    FcConfigDestroy(cfg);
    return ok;
}

#endif

}  // namespace

FontLibrary& FontLibrary::Get() {
    static FontLibrary lib;
    // The initialiser of a function static runs once, so later calls skip Load, even when the
    // first one returned false.
    static bool loaded = lib.Load({"Noto Sans", "Noto Sans Thai"});
    (void)loaded;
    return lib;
}

FontLibrary::FontLibrary() {
    FT_Library ft = nullptr;
    if (FT_Init_FreeType(&ft) != 0) {
        LogError("text: FreeType does not start; no text will be drawn");
        ft = nullptr;
    }
    ftLibrary_ = ft;
}

FontLibrary::~FontLibrary() {
    // Faces go before the library, because FT_Done_FreeType also frees the faces still open and
    // FT_Done_Face would then touch freed memory.
    for (auto& f : faces_) {
        if (f->hb) hb_font_destroy(f->hb);
        if (f->ft) FT_Done_Face(f->ft);
    }
    faces_.clear();
    if (ftLibrary_) FT_Done_FreeType(static_cast<FT_Library>(ftLibrary_));
}

bool FontLibrary::Load(const std::vector<std::string>& families) {
    if (!ftLibrary_) return false;
    for (const std::string& family : families) {
        std::string file, found;
        if (!Match(family, file, found)) {
            LogWarn("text: font \"%s\" not found and fontconfig offers nothing instead", family.c_str());
            continue;
        }
        if (!SameFamily(found, family))
            LogWarn("text: font \"%s\" is not installed; using \"%s\" instead", family.c_str(),
                    found.c_str());
        bool dup = false;
        // Two families can resolve to the same substitute file. The second is skipped, so indices
        // follow the files opened, not the positions in families.
        for (auto& f : faces_) dup = dup || f->file == file;
        if (dup) continue;
        FT_Face face = nullptr;
        if (FT_New_Face(static_cast<FT_Library>(ftLibrary_), file.c_str(), 0, &face) != 0 || !face) {
            LogWarn("text: cannot open font file %s", file.c_str());
            continue;
        }
        auto f = std::make_unique<Face>();
        f->family = found.empty() ? family : found;
        f->file = file;
        f->ft = face;
        // Fonts without outlines can report 0 units per em; 1000 keeps the divisions below
        // defined. An ascender of 800 in a 1000-unit font becomes 0.8 em.
        f->upem = face->units_per_EM > 0 ? float(face->units_per_EM) : 1000.0f;
        f->ascender = float(face->ascender) / f->upem;
        f->descender = float(face->descender) / f->upem;
        // HarfBuzz reads the file itself, so shaping never depends on the pixel size FreeType is
        // set to for rasterising. Shaped in font units; scaled to the wanted size afterwards.
        hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
        hb_face_t* hbFace = hb_face_create(blob, 0);
        f->hb = hb_font_create(hbFace);
        // The HarfBuzz font holds its own reference to the face, and the face to the blob, so the
        // local references are dropped here and hb_font_destroy releases the rest.
        hb_face_destroy(hbFace);
        hb_blob_destroy(blob);
        hb_font_set_scale(f->hb, int(f->upem), int(f->upem));
        faces_.push_back(std::move(f));
    }
    if (faces_.empty()) {
        LogError("text: no font could be loaded; text will not be drawn");
        return false;
    }
    return true;
}

// FreeType returns glyph index 0 for a character the font lacks. An index out of range answers
// false instead of reading past faces_.
bool FontLibrary::HasGlyph(int face, uint32_t cp) const {
    if (face < 0 || face >= faceCount()) return false;
    return FT_Get_Char_Index(faces_[size_t(face)]->ft, cp) != 0;
}

// The fallback 0 also comes back when no face is loaded, so it does not prove that face(0) exists.
int FontLibrary::FaceFor(uint32_t cp) const {
    for (int i = 0; i < faceCount(); ++i)
        if (HasGlyph(i, cp)) return i;
    return 0;
}

}  // namespace lumo
