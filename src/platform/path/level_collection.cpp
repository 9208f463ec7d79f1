/*
 * Turns the JSON level file into a list of checked level descriptions and maps an endless level
 * number onto that list. Parse reads the levels one by one through ReadLevel, which stops at the
 * first problem and returns it as text; Parse logs the text and leaves that level out. Because
 * skipped levels shift the positions, the file's repeatFrom is then translated into a position in
 * the kept list. IndexForNumber uses that position to loop once the list is used up.
 */
#include "platform/path/level_collection.h"

#include <algorithm>
#include <cmath>

#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/number_parse.h"

namespace lumo {

namespace {

using json = nlohmann::json;

// An empty list means no restriction, so every name passes.
bool Known(const std::vector<std::string>& list, const std::string& v) {
    return list.empty() || std::find(list.begin(), list.end(), v) != list.end();
}

// Reads one level; returns "" or what is wrong, starting ": " or ", segment N: ".
std::string ReadLevel(const json& j, const LevelCollection::Options& o, LevelDesc& out) {
    if (!j.is_object()) return ": not an object";
    // Reading a missing key with operator[] on a const json is undefined behaviour, so contains
    // comes first here and for the other keys below.
    if (j.contains("name")) {
        if (!j["name"].is_string()) return ": name is not a string";
        out.name = j["name"].get<std::string>();
        if (int(out.name.size()) > o.maxNameLength)
            return ": the name is longer than " + std::to_string(o.maxNameLength) + " bytes";
    }
    if (!j.contains("segments") || !j["segments"].is_array()) return ": no segments list";
    const json& segs = j["segments"];
    if (segs.size() < 2) return ": needs at least a start and a finish segment";
    if (segs.size() > size_t(o.maxSegments))
        return ": " + std::to_string(segs.size()) + " segments, more than the " +
               std::to_string(o.maxSegments) + " a level may have";
    bool seenFinish = false;
    for (size_t s = 0; s < segs.size(); ++s) {
        const json& sj = segs[s];
        std::string where = ", segment " + std::to_string(s + 1) + ": ";
        if (!sj.is_object() || !sj.contains("kind") || !sj["kind"].is_string()) return where + "no kind";
        SegmentDesc seg;
        seg.kind = sj["kind"].get<std::string>();
        if (!Known(o.segmentKinds, seg.kind)) return where + "unknown kind \"" + seg.kind + "\"";
        bool first = s == 0, last = s + 1 == segs.size();
        // Fails in both directions: a first segment that is a "turn", and a "start" in third
        // place.
        if (first != (seg.kind == "start"))
            return where +
                   (first ? "the first segment must be a start" : "a start segment may only come first");
        // One finish a level; only straight run-out may follow it (the path a finish carries
        // its riders along, and the ground its landing blocks lie on).
        if (seg.kind == "finish") {
            if (seenFinish) return where + "a level has only one finish segment";
            seenFinish = true;
        } else if (seenFinish && seg.kind != "straight") {
            return where + "only straight segments may follow the finish";
        }
        // Tests whether a finish was seen, not whether this is one: start, finish, straight
        // passes, while start, straight fails here.
        if (last && !seenFinish) return where + "the last segment must be a finish";
        if (sj.contains("items")) {
            if (!sj["items"].is_array()) return where + "items is not a list";
            if (sj["items"].size() > size_t(o.maxItems))
                return where + std::to_string(sj["items"].size()) + " items, more than the " +
                       std::to_string(o.maxItems) + " a segment may hold";
            for (size_t i = 0; i < sj["items"].size(); ++i) {
                const json& ij = sj["items"][i];
                std::string iw = where + "item " + std::to_string(i + 1) + ": ";
                if (!ij.is_object() || !ij.contains("type") || !ij["type"].is_string()) return iw + "no type";
                LevelItem item;
                item.type = ij["type"].get<std::string>();
                if (!Known(o.itemTypes, item.type)) return iw + "unknown type \"" + item.type + "\"";
                // Both keys are optional and stay 0 when absent. The first letter picks the field
                // to fill.
                for (const char* key : {"at", "x"}) {
                    if (!ij.contains(key)) continue;
                    if (!ij[key].is_number()) return iw + key + " is not a number";
                    float v = 0;
                    if (!DoubleToFloat(ij[key].get<double>(), v)) return iw + key + " is not a number";
                    (key[0] == 'a' ? item.at : item.x) = v;
                }
                // Both ends are allowed: with a length of 24, an item at 24 still belongs to this
                // segment.
                if (item.at < 0 || item.at > o.segmentLength)
                    return iw + "at " + std::to_string(item.at) + " lies outside the segment (0 to " +
                           std::to_string(o.segmentLength) + ")";
                if (std::abs(item.x) > o.maxOffset) return iw + "x lies off the path";
                // Stored before validateItem runs, so the check can read the item's own data.
                item.params = ij;
                if (o.validateItem) {
                    std::string err = o.validateItem(item);
                    if (!err.empty()) return iw + err;
                }
                seg.items.push_back(std::move(item));
            }
        }
        out.segments.push_back(std::move(seg));
    }
    return "";
}

}  // namespace

LevelCollection LevelCollection::Parse(const std::string& text, const Options& o) {
    LevelCollection c;
    std::string why = "not a JSON object";
    json root = ParseJson(text, why);
    if (root.is_discarded() || !root.is_object()) {
        LogError("%s: %s; no levels read", o.fileName.c_str(), why.c_str());
        return c;
    }
    if (!root.contains("levels") || !root["levels"].is_array()) {
        LogError("%s: no \"levels\" list", o.fileName.c_str());
        return c;
    }
    const json& levels = root["levels"];
    size_t count = levels.size();
    // Too many levels shorten the list instead of rejecting the file.
    if (count > size_t(o.maxLevels)) {
        LogError("%s: %zu levels, more than the %d a file may hold; the first %d are read",
                 o.fileName.c_str(), count, o.maxLevels, o.maxLevels);
        count = size_t(o.maxLevels);
    }
    std::vector<int> kept;  // file positions (1-based) of the levels that are kept
    for (size_t i = 0; i < count; ++i) {
        // New for each round, since a failed read can leave it partly filled.
        LevelDesc level;
        std::string err = ReadLevel(levels[i], o, level);
        if (!err.empty()) {
            LogError("%s: level %d%s; level skipped", o.fileName.c_str(), int(i + 1), err.c_str());
            continue;
        }
        // Numbered by place in the file, so the third level is "Level 3" even when the second was
        // skipped.
        if (level.name.empty()) level.name = "Level " + std::to_string(i + 1);
        c.levels.push_back(std::move(level));
        kept.push_back(int(i + 1));
    }
    int repeat = 1;
    if (root.contains("repeatFrom")) {
        const json& r = root["repeatFrom"];
        if (!r.is_number_integer() || !DoubleToInt(r.get<double>(), repeat))
            LogWarn("%s: repeatFrom is not a whole number; repeating from level 1", o.fileName.c_str());
    }
    // repeatFrom names a level of the file; find where it landed after skips.
    c.repeatFrom = 1;
    // Takes the first kept level at or after the named one. With levels 1, 2, 4 and 5 kept and
    // repeatFrom 3, the match is level 4, so the result is 3, its place in the kept list. Zero or
    // a negative value gives 1.
    for (size_t k = 0; k < kept.size(); ++k)
        if (kept[k] >= repeat) {
            c.repeatFrom = int(k + 1);
            break;
        }
    // Also applies when the named level exists but it and all later ones were skipped. The empty
    // test guards back().
    if (!kept.empty() && repeat > kept.back()) {
        LogWarn("%s: repeatFrom %d is past the last level; repeating from level 1", o.fileName.c_str(),
                repeat);
        c.repeatFrom = 1;
    }
    return c;
}

// Built in code without items, so it depends on neither the file nor the options.
LevelDesc LevelCollection::Fallback() {
    LevelDesc d;
    d.name = "Fallback";
    d.segments = {{"start", {}}, {"straight", {}}, {"straight", {}}, {"finish", {}}};
    return d;
}

// Returns a 0-based index, or -1 without levels; numbers below 1 count as 1. With 5 levels and
// repeatFrom 3, from is 2 and loop is 3: level 6 gives index 2, level 8 gives 4 and level 9 gives
// 2 again.
int LevelCollection::IndexForNumber(int n) const {
    int count = (int)levels.size();
    if (count == 0) return -1;
    if (n < 1) n = 1;
    if (n <= count) return n - 1;
    // repeatFrom is a public field and may hold anything. The clamp keeps loop at 1 or more, so
    // the modulo never divides by zero.
    int from = std::clamp(repeatFrom, 1, count) - 1;
    int loop = count - from;
    return from + (n - 1 - count) % loop;
}

// The pointer leads into levels and is valid only until that list changes; it is null when there
// are no levels.
const LevelDesc* LevelCollection::ForNumber(int n) const {
    int i = IndexForNumber(n);
    return i < 0 ? nullptr : &levels[i];
}

}  // namespace lumo
