#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/path/level_data.h"

namespace lumo {

// The levels a generator plays, in order, and how the order goes on after the last one: from
// `repeatFrom` (1-based) to the end, again and again.
class LevelCollection {
  public:
    struct Options {
        std::string fileName = "levels.json";
        float segmentLength = 24.0f;  // items must lie within [0, segmentLength]
        float maxOffset = 4.0f;       // and within this far of the centre line
        std::vector<std::string> segmentKinds = {"start", "straight", "turn", "finish"};
        std::vector<std::string> itemTypes;  // empty = any
        // Extra checks of one item's own data; returns what is wrong, or "".
        std::function<std::string(const LevelItem&)> validateItem;
        // What a file may hold: every level is built whole when it is played, so these keep a
        // hostile or runaway file from costing the memory and time of thousands.
        int maxLevels = 500;
        int maxSegments = 64;    // a level
        int maxItems = 32;       // a segment
        int maxNameLength = 64;  // bytes of a level's name
    };

    std::vector<LevelDesc> levels;
    int repeatFrom = 1;

    // Reads the collection. A broken level is reported as "file: level 3, segment 5: what is
    // wrong" and left out; a broken file leaves the collection empty.
    static LevelCollection Parse(const std::string& text, const Options& options);
    // A short level that always works, for when the file gives none.
    static LevelDesc Fallback();

    // The level played as level number n (1-based), following the repeat order.
    int IndexForNumber(int n) const;
    const LevelDesc* ForNumber(int n) const;
    bool empty() const { return levels.empty(); }
};

}  // namespace lumo
