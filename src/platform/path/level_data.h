#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumo {

// One thing placed on a segment: what it is, how far along the segment's centre line, how far
// to the side, and whatever else its kind needs (kept as the raw data for its builder).
struct LevelItem {
    std::string type;
    float at = 0;  // distance along the segment, in world units
    float x = 0;   // sideways offset from the centre line (+ is right)
    nlohmann::json params = nlohmann::json::object();
};

struct SegmentDesc {
    std::string kind;  // a segment template name: start, straight, turn, finish
    std::vector<LevelItem> items;
};

struct LevelDesc {
    std::string name;
    std::vector<SegmentDesc> segments;
};

}  // namespace lumo
