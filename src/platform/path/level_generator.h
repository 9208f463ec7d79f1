#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/events/event.h"
#include "platform/path/level_collection.h"
#include "platform/path/path_hooks.h"
#include "platform/path/path_point.h"
#include "platform/scene/component.h"

namespace lumo {

class PathFollower;
class PathSegment;

// How one kind of segment is made: its tag and what it builds on its laid segment (looks,
// triggers). Items are built after it, each by the builder registered for its type.
struct SegmentTemplate {
    std::string tag;
    std::function<void(GameObject& root, PathSegment& segment)> build;
};
using ItemBuilder = std::function<void(GameObject& item, const LevelItem& data, PathSegment& segment)>;

// Lays levels as chains of segments along a generated centre line, keeps the segments near the
// follower active, drops the ones it has passed, and says when a level is ready to play.
class LevelGenerator : public Component {
  public:
    static LevelGenerator* Instance;
    // Raised each time a level has been laid and can be played.
    static Event<> LevelReady;

    // --- settings ---
    int controlPointsPerSegment = 4;
    float pointSpacing = 6.0f;
    float activationDistance = 70.0f;  // segments whose start lies this close ahead wake up
    int keepBehind = 1;                // passed segments kept before they are removed
    LevelCollection levels;
    std::map<std::string, SegmentTemplate> segmentTemplates;
    std::map<std::string, ItemBuilder> itemBuilders;
    ItemBuilder unknownItem;                // for types nobody registered
    PathHooks* hooks = nullptr;             // null = the plain point step
    std::function<int()> firstLevelNumber;  // which level to lay first (default 1)
    bool generateOnStart = true;

    // --- state ---
    bool ready = false;
    int levelNumber = 0;    // 1-based number of the level laid
    Vec3 heading{0, 0, 0};  // Euler degrees; y is the yaw
    PathPoint lastPoint;
    struct SegmentInfo {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        int index = 0;
        float pathLength = 0;
        float startDistance = 0;
        std::string tag;
        std::string kind;  // the template it was made from: start, straight, turn, finish
        Ref<PathSegment> segment;
    };
    std::vector<SegmentInfo> segments;
    PathFollower* follower = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The position one step ahead of the last point along the heading.
    Vec3 StepAhead() const;
    // A level has been laid and its ready notification is still to come.
    bool ReadyPending() const { return IsInvoking("LevelReady"); }
    void NextLevel();
    void RestartLevel();
    void Generate(int number);
    float LevelLength() const;
    float segmentLength() const { return controlPointsPerSegment * pointSpacing; }
    PathSegment* Segment(int index) const;
    // Where a distance along the whole level lies: segment index and distance within it.
    int SegmentAtDistance(float levelDistance, float& within) const;

  private:
    void ClearLevel();
    void ActivateNear(float levelDistance);
    void AnnounceReady();
    GameObject* levelRoot_ = nullptr;
    bool announceAtOnce_ = false;
    // Segments before these are already awake / already removed: each frame looks only ahead.
    size_t activeCursor_ = 0;
    size_t removedCursor_ = 0;
    unsigned layings_ = 0;  // levels laid so far, to notice one laid from inside a notification
};

}  // namespace lumo
