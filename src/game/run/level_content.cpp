/*
 * Turns level text into level data and gives the level generator the code that builds segments and
 * items. LoadLevels reads the file through ParseLevels and falls back to BuiltInLevels; both
 * parses use the same type list and ValidateItem. Install registers builders that run later, once
 * per object, and read the item fields that validation covers. ItemTypes ties the two halves
 * together: its names go to the parser, and Install makes sure each of them has a builder, if only
 * a placeholder.
 */
#include "game/run/level_content.h"

#include <algorithm>

#include "game/run/auto_walk.h"
#include "game/run/level_item_placeholder.h"
#include "game/run/level_platform_color_change.h"
#include "game/run/obstacle_knock.h"
#include "game/run/run_looks.h"
#include "game/run/running_trigger.h"
#include "game/run/spring_jump.h"
#include "game/run/ventilators.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/path/level_generator.h"
#include "platform/path/path_segment.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"

namespace lumo {

namespace {

using json = nlohmann::json;

// Gives the fallback both when the key is absent and when its value is not a number, so it does
// not throw on a wrong type.
float Num(const LevelItem& item, const char* key, float fallback) {
    auto it = item.params.find(key);
    return it != item.params.end() && it->is_number() ? it->get<float>() : fallback;
}

BoxCollider* Trigger(GameObject& go, Vec3 size, Vec3 centre) {
    auto* c = go.AddComponent<BoxCollider>(size, true);
    c->center = centre;
    return c;
}

void Placeholder(GameObject& go, const LevelItem& item, PathSegment&) {
    go.AddComponent<LevelItemPlaceholder>()->data = item;
    if (item.type == "finishLine")
        AddFinishLineLook(go, 6.0f);
    else
        AddPlaceholderLook(go, item.type);
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. A name added here without a builder of its own in Install gets the placeholder.
const std::vector<std::string>& LevelContent::ItemTypes() {
    static const std::vector<std::string> kTypes = {
        "gateGroup", "coinLine",   "heart",     "brokenHeart",   "mysteryBox",       "coinChest",
        "obstacle",  "spring",     "fan",       "runningStart",  "runningEnd",       "walkingCharacter",
        "autoWalk",  "finishLine", "gunFinish", "balloonFinish", "multiplierBlocks", "slogan"};
    return kTypes;
}

// Returns at the first problem found. Absent fields pass, since the builders below supply
// defaults, and types without a branch here pass unchecked.
std::string LevelContent::ValidateItem(const LevelItem& item) {
    const json& p = item.params;
    // The contains test must come first: on a const json, operator[] with a missing key is
    // undefined behaviour. Zero is refused along with negatives.
    auto positive = [&](const char* key) -> std::string {
        if (!p.contains(key)) return "";
        if (!p[key].is_number() || p[key].get<float>() <= 0)
            return std::string(key) + " must be a positive number";
        return "";
    };
    // Both ends are allowed. The integer test looks at how the number was written, so 5 passes and
    // 5.0 does not, and it runs before get<int>() so that a string is never converted.
    auto wholeIn = [&](const char* key, int lo, int hi) -> std::string {
        if (!p.contains(key)) return "";
        if (!p[key].is_number_integer() || p[key].get<int>() < lo || p[key].get<int>() > hi)
            return std::string(key) + " must be a whole number from " + std::to_string(lo) + " to " +
                   std::to_string(hi);
        return "";
    };
    if (item.type == "spring") {
        if (p.contains("jump") && (!p["jump"].is_string() || (p["jump"] != "up" && p["jump"] != "upSide")))
            return "jump must be \"up\" or \"upSide\"";
        if (p.contains("moveRight") && !p["moveRight"].is_boolean()) return "moveRight must be true or false";
        return wholeIn("power", 0, 60);
    }
    if (item.type == "autoWalk") return positive("length");
    if (item.type == "obstacle") {
        std::string e = positive("width");
        return e.empty() ? positive("height") : e;
    }
    if (item.type == "coinLine") return wholeIn("count", 1, 50);
    if (item.type == "multiplierBlocks") {
        std::string e = wholeIn("count", 1, 20);
        return e.empty() ? positive("spacing") : e;
    }
    if (item.type == "slogan" && p.contains("text") && !p["text"].is_string()) return "text must be a string";
    return "";
}

LevelCollection LevelContent::ParseLevels(const std::string& text, float segmentLength, float maxOffset) {
    LevelCollection::Options o;
    o.fileName = "levels.json";
    o.segmentLength = segmentLength;
    o.maxOffset = maxOffset;
    o.itemTypes = ItemTypes();
    o.validateItem = ValidateItem;
    return LevelCollection::Parse(text, o);
}

// The text goes through the same checks as the file, so edits must respect ValidateItem. In the
// finish segment the autoWalk stretch covers 0 to 24, which takes in the finish line at 9, the
// gunFinish at 14 and the start of the blocks at 18.
LevelCollection LevelContent::BuiltInLevels(float segmentLength, float maxOffset) {
    // Laid out as the first level of the shipped file is, shorter, with the same finish.
    const char* text = R"({"levels": [{"name": "Built-in", "segments": [
        {"kind": "start", "items": [{"type": "coinLine", "at": 12, "x": 0, "count": 5}]},
        {"kind": "straight", "items": [{"type": "gateGroup", "at": 12, "x": 0}]},
        {"kind": "straight", "items": [{"type": "coinLine", "at": 12, "x": 0, "count": 5}]},
        {"kind": "straight", "items": [{"type": "gateGroup", "at": 12, "x": 0}]},
        {"kind": "finish", "items": [{"type": "autoWalk", "at": 0, "x": 0, "length": 24},
            {"type": "finishLine", "at": 9, "x": 0}, {"type": "gunFinish", "at": 14, "x": 0},
            {"type": "multiplierBlocks", "at": 18, "x": 0, "count": 12, "spacing": 2.5}]},
        {"kind": "straight", "items": []}
    ]}]})";
    LevelCollection::Options o;
    o.fileName = "the built-in level";
    o.segmentLength = segmentLength;
    o.maxOffset = maxOffset;
    o.itemTypes = ItemTypes();
    o.validateItem = ValidateItem;
    return LevelCollection::Parse(text, o);
}

LevelCollection LevelContent::LoadLevels(float segmentLength, float maxOffset) {
    std::string text;
    LevelCollection levels;
    if (!ReadTextFile(AssetPath("levels.json"), text))
        LogError("levels.json: cannot be read");
    else
        levels = ParseLevels(text, segmentLength, maxOffset);
    // Catches both failures: an unreadable file leaves levels as constructed, and a file with no
    // usable level parses to an empty collection.
    if (levels.empty()) {
        LogError("levels.json: no level can be played; playing the built-in level");
        levels = BuiltInLevels(segmentLength, maxOffset);
    }
    return levels;
}

// Segment templates are assigned and replace earlier ones, while item builders use emplace, which
// keeps an entry already present. The lambdas outlive this call, so they capture width by value.
void LevelContent::Install(LevelGenerator& gen, float width) {
    auto segment = [width](GameObject& root, PathSegment& seg) {
        SegmentLookInfo look;
        look.width = width;
        look.kind = seg.desc.kind;
        look.index = seg.index;
        // Curve samples are turned into the root's local space, because the look is built under
        // the root. The directions below use the direction transform, which leaves out the root's
        // position.
        for (const Vec3& p : seg.curve.samples())
            look.centreLine.push_back(root.transform().InverseTransformPoint(p));
        look.startDirection = root.transform().InverseTransformDirection(seg.curve.startDirection());
        look.endDirection = root.transform().InverseTransformDirection(seg.curve.endDirection());
        AddSegmentLook(root, look);
        root.AddComponent<LevelPlatformColorChange>();
        // The segment's own tag is what a trigger at its entrance reports.
        if (!root.tag.empty()) Trigger(root, {width, 3, 1}, {0, 1.5f, 0.5f});
    };
    // The first field is the segment's tag. Start and turn segments have one and so get an
    // entrance trigger; straight and finish segments have none and get no trigger.
    gen.segmentTemplates["start"] = {"LevelStart", segment};
    gen.segmentTemplates["straight"] = {"", segment};
    gen.segmentTemplates["turn"] = {"LevelTurn", segment};
    gen.segmentTemplates["finish"] = {"", segment};

    auto& b = gen.itemBuilders;
    b.emplace("spring", [](GameObject& go, const LevelItem& item, PathSegment&) {
        auto* s = go.AddComponent<SpringJump>();
        // An absent jump means up. json::value throws when a present field has an unsuitable type,
        // so these reads rely on ValidateItem having run.
        s->type = item.params.value("jump", std::string("up")) == "upSide" ? JumpType::upSide : JumpType::up;
        s->power = item.params.value("power", 15);
        s->moveRight = item.params.value("moveRight", false);
        // The callback fires after this builder has returned, so it holds the scene pointer, not
        // the go parameter.
        Scene* sc = &go.scene();
        s->feedbacks = [sc] { sc->System<Services>().haptics().Light(); };
        Trigger(go, {1.6f, 1, 1.6f}, {0, 0.5f, 0});
        AddSpringLook(go, s->type == JumpType::upSide);
    });
    b.emplace("fan", [](GameObject& go, const LevelItem&, PathSegment&) {
        go.AddComponent<Ventilators>();
        Trigger(go, {2.2f, 1.5f, 2.2f}, {0, 0.75f, 0});
        AddFanLook(go);
    });
    // Makes the builder for either end of a running stretch; the two differ only in the start
    // flag, which the inner lambda copies because the outer parameter is gone by the time it runs.
    auto stretch = [width](bool start) {
        return [width, start](GameObject& go, const LevelItem&, PathSegment&) {
            go.AddComponent<RunningTrigger>()->start = start;
            Trigger(go, {width, 3, 0.6f}, {0, 1.5f, 0});
            AddRunningStretchLook(go, start, width);
        };
    };
    b.emplace("runningStart", stretch(true));
    b.emplace("runningEnd", stretch(false));
    b.emplace("obstacle", [](GameObject& go, const LevelItem& item, PathSegment&) {
        Vec3 size{Num(item, "width", 1.5f), Num(item, "height", 1.2f), 0.8f};
        go.tag = "Obstacle";
        // Unlike the other items here, this collider is not a trigger. Its centre sits at half the
        // height so the box stands on the ground: the default height 1.2 gives a centre of 0.6 and
        // a span of 0 to 1.2.
        auto* c = go.AddComponent<BoxCollider>(size, false);
        c->center = {0, size.y * 0.5f, 0};
        go.AddComponent<ObstacleKnock>();
        AddObstacleLook(go, size);
    });
    b.emplace("autoWalk", [width](GameObject& go, const LevelItem& item, PathSegment& seg) {
        // Without a length the stretch runs to the end of the segment, but is at least 1 long. On
        // a path of 30, an item at 24 gets 6 and one at 29.5 gets 1. The trigger is centred half a
        // length ahead, so it begins at the item itself.
        float length = Num(item, "length", std::max(1.0f, seg.pathLength() - item.at));
        go.AddComponent<AutoWalk>();
        Trigger(go, {width, 3, length}, {0, 1.5f, length * 0.5f});
        AddAutoWalkLook(go, width, length);
    });
    // Must come after the builders above: emplace skips names already taken, so only types still
    // without a builder, such as slogan, get the placeholder. Run earlier, it would claim spring
    // and the rest.
    for (const std::string& t : ItemTypes()) b.emplace(t, Placeholder);
    if (!gen.unknownItem) gen.unknownItem = Placeholder;
}

}  // namespace lumo
