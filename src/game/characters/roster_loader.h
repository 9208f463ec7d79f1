#pragma once
#include <string>
#include <vector>

#include "game/characters/character_types.h"

namespace lumo {

// Reads the roster (assets/roster.json). A file that cannot be used (missing, not JSON, a name
// shorter than 4 characters, two characters of one name, fewer than 2 skins...) is reported line
// by line as "roster.json: what is wrong" and replaced by a small built-in roster, so the game
// still starts. Odd appearance values only fall back to a default look, with a log line.
class RosterLoader {
  public:
    static constexpr int kMinNameLength = 4;
    static constexpr int kMinSkins = 2;
    // Every character is built (models, portraits, clips) at start-up, so the roster a file may
    // ask for is bounded; a runaway one would cost gigabytes and the frame rate.
    static constexpr int kMaxCharacters = 64;
    static constexpr int kMaxSkins = 16;
    static constexpr int kMaxNameLength = 32;  // code points, of a character's or a skin's name
    static constexpr int kMaxTextBytes = 256;  // an icon name or a social handle

    // The roster of the game: the file in the assets folder, or the built-in one.
    static std::vector<Character> Load();
    static std::vector<Character> LoadFile(const std::string& path);
    // False (with every problem in errors) when the text is not a usable roster.
    static bool Parse(const std::string& text, std::vector<Character>& out, std::vector<std::string>& errors);
    static std::vector<Character> BuiltIn();
    // "https://example.org/..." + handle, the base taken from the tuning setting.
    static std::string SocialPage(const std::string& handle);
};

}  // namespace lumo
