#pragma once
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace lumo {

// The game's fonts, found through fontconfig at run time: Noto Sans for most scripts and Noto
// Sans Thai for Thai, chosen per stretch of text by which font has the characters.
class FontLibrary {
  public:
    struct Face {
        std::string family;
        std::string file;
        FT_FaceRec_* ft = nullptr;
        hb_font_t* hb = nullptr;
        float upem = 1000;
        float ascender = 0.9f;  // em units
        float descender = -0.25f;
    };

    // The process-wide library with the game's fonts (loaded on first use).
    static FontLibrary& Get();

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Loads the families in order of preference. A family fontconfig cannot find is replaced by
    // its closest match, with a log line; false when no font file at all could be opened.
    bool Load(const std::vector<std::string>& families);

    int faceCount() const { return int(faces_.size()); }
    const Face& face(int i) const { return *faces_[size_t(i)]; }
    bool HasGlyph(int face, uint32_t codepoint) const;
    // The first face that has the character (0 when none has it: it shows as that font's box).
    int FaceFor(uint32_t codepoint) const;

  private:
    std::vector<std::unique_ptr<Face>> faces_;
    void* ftLibrary_ = nullptr;
};

}  // namespace lumo
