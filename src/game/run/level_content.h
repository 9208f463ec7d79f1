#pragma once
#include <string>
#include <vector>

#include "platform/path/level_collection.h"

namespace lumo {

class LevelGenerator;

// What the run's segments and the things on them are made of, and the level file they come from.
class LevelContent {
  public:
    // Every kind of thing a segment can hold.
    static const std::vector<std::string>& ItemTypes();
    // Checks an item's own fields; returns what is wrong, or "".
    static std::string ValidateItem(const LevelItem& item);
    // Reads assets/levels.json for segments of that length; broken levels are reported and skipped.
    static LevelCollection LoadLevels(float segmentLength, float maxOffset);
    static LevelCollection ParseLevels(const std::string& text, float segmentLength, float maxOffset);
    // One short level built in, played when the file gives none: a whole level, with gates, a
    // finish line, a finish and its multiplier blocks, so a damaged file still plays to the end.
    static LevelCollection BuiltInLevels(float segmentLength, float maxOffset);
    // Gives the generator the segment templates and a builder for every item type that has none
    // yet (other parts of the game may have registered theirs first).
    static void Install(LevelGenerator& gen, float platformWidth);
};

}  // namespace lumo
