/*
 * Lays a level as a chain of curved segments under one root object and wakes them as the follower
 * approaches. Generate clears the old level and works in two passes: all control points first,
 * because a segment's curve runs up to the point where the next one begins, then each segment's
 * curve, template content and items. Segments start inactive; Update wakes those ahead through
 * ActivateNear and destroys those left behind. Callbacks may call Generate again, so layings_
 * counts the levels laid and lets a running loop notice that its list was replaced.
 */
#include "platform/path/level_generator.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/path/path_follower.h"
#include "platform/path/path_segment.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace lumo {

LevelGenerator* LevelGenerator::Instance = nullptr;
Event<> LevelGenerator::LevelReady;

LUMO_STATIC_RESET(LevelGenerator) {
    LevelGenerator::Instance = nullptr;
    LevelGenerator::LevelReady.RemoveAll();
}

void LevelGenerator::Awake() {
    Instance = this;
}

void LevelGenerator::Start() {
    if (!generateOnStart) return;
    // Laid after every Start of the frame has run, so the saved level number has been read.
    Invoke("FirstLevel", 0.0f, [this] {
        int n = firstLevelNumber ? firstLevelNumber() : 1;
        // Holds only for this one call; levels laid later announce themselves through the delayed
        // path.
        announceAtOnce_ = true;
        Generate(n);
        announceAtOnce_ = false;
    });
}

void LevelGenerator::OnDestroy() {
    // Another generator may have taken over Instance in its Awake; its pointer must survive.
    if (Instance == this) Instance = nullptr;
}

Vec3 LevelGenerator::StepAhead() const {
    return lastPoint.position + QuatFromEuler(heading) * kForward * pointSpacing;
}

void LevelGenerator::NextLevel() {
    Generate(levelNumber + 1);
}

void LevelGenerator::RestartLevel() {
    // Without a level laid so far, this starts level 1.
    Generate(levelNumber < 1 ? 1 : levelNumber);
}

void LevelGenerator::ClearLevel() {
    if (levelRoot_ && !levelRoot_->IsDestroyed()) scene().Destroy(levelRoot_);
    levelRoot_ = nullptr;
    segments.clear();
    // Both cursors index into segments, so they must go back to 0 whenever that list is emptied.
    activeCursor_ = 0;
    removedCursor_ = 0;
}

void LevelGenerator::Generate(int number) {
    // Keeps Update and a pending LevelReady from acting on a level that is half built.
    ready = false;
    ++layings_;
    ClearLevel();
    levelNumber = number < 1 ? 1 : number;
    const LevelDesc* found = levels.ForNumber(levelNumber);
    // Declared outside the if because found and desc point to it until the end of the method.
    LevelDesc fallback;
    if (!found) {
        LogWarn("level generator: no levels to play; laying a short fallback level");
        fallback = LevelCollection::Fallback();
        found = &fallback;
    }
    const LevelDesc& desc = *found;
    int perSeg = std::max(1, controlPointsPerSegment);

    Scene& sc = scene();
    sc.BeginBuild();
    levelRoot_ = sc.CreateGameObject("Level " + std::to_string(levelNumber) + " " + desc.name);

    // 1. Each segment's object and its control points, through the hooks.
    heading = Vec3(0);
    lastPoint = PathPoint{};
    std::vector<GameObject*> roots;
    std::vector<Vec3> points;
    PathHooks plain;
    PathHooks& h = hooks ? *hooks : plain;
    for (size_t s = 0; s < desc.segments.size(); ++s) {
        const SegmentDesc& sd = desc.segments[s];
        auto tmpl = segmentTemplates.find(sd.kind);
        GameObject* root = sc.CreateGameObject(sd.kind + " " + std::to_string(s), levelRoot_);
        root->SetActive(false);  // woken when the follower comes near
        if (tmpl != segmentTemplates.end()) root->tag = tmpl->second.tag;
        roots.push_back(root);
        h.BeforeSegment(*this, *root);
        for (int i = 0; i < perSeg; ++i) {
            PathPoint p = lastPoint;
            h.OnPoint(*this, p, int(s) * perSeg + i);
            // Without hooks, each point lies one step beyond the last along the heading.
            if (!hooks) p.position = StepAhead();
            lastPoint = p;
            points.push_back(p.position);
        }
    }
    // The last segment runs one step on so it is as long as the others.
    points.push_back(StepAhead());

    // 2. The curve of each segment, then its content.
    float start = 0;
    for (size_t s = 0; s < roots.size(); ++s) {
        GameObject* root = roots[s];
        auto* seg = root->AddComponent<PathSegment>();
        seg->index = int(s);
        seg->desc = desc.segments[s];
        // Neighbours share a border index, so the curves join: with 4 points a segment, the first
        // gets 0 and 4, the second 4 and 8. For the last segment the end index is the extra point
        // added above.
        seg->curve.Build(points, int(s) * perSeg, int(s + 1) * perSeg);
        // The running sum makes start distances ascend, which SegmentAtDistance and ActivateNear
        // rely on.
        seg->startDistance = start;
        root->transform().SetPosition(seg->curve.PositionAt(0));
        root->transform().SetRotation(seg->curve.RotationAt(0));
        SegmentInfo info;
        info.position = root->transform().position();
        info.rotation = root->transform().rotation();
        info.index = int(s);
        info.pathLength = seg->pathLength();
        info.startDistance = start;
        info.tag = root->tag;
        info.kind = seg->desc.kind;
        info.segment = seg;
        segments.push_back(info);
        start += seg->pathLength();

        auto tmpl = segmentTemplates.find(seg->desc.kind);
        if (tmpl != segmentTemplates.end() && tmpl->second.build) tmpl->second.build(*root, *seg);
        for (const LevelItem& item : seg->desc.items) {
            GameObject* go = sc.CreateGameObject(item.type, root);
            go->transform().SetPosition(seg->PositionAt(item.at, item.x));
            go->transform().SetRotation(seg->RotationAt(item.at));
            auto b = itemBuilders.find(item.type);
            // A type without a usable builder goes to unknownItem; if that is unset too, the bare
            // placed object remains.
            if (b != itemBuilders.end() && b->second)
                b->second(*go, item, *seg);
            else if (unknownItem)
                unknownItem(*go, item, *seg);
        }
    }
    sc.EndBuild();
    // The follower starts the new level at its start: left where it was, it would stand at the
    // far end of the new one for a frame and set off whatever lies there.
    if (follower) {
        follower->currentSegment = 0;
        follower->distance = 0;
    }
    // Wakes the opening segments before the level is announced, without waiting for Update.
    ActivateNear(0);
    ready = true;
    AnnounceReady();
}

void LevelGenerator::AnnounceReady() {
    if (announceAtOnce_) {
        LevelReady.Invoke();
        return;
    }
    // Never inside the raise that asked for the level: its other listeners run first.
    CancelInvoke("LevelReady");
    Invoke("LevelReady", 0.0f, [this] {
        if (ready) LevelReady.Invoke();
    });
}

float LevelGenerator::LevelLength() const {
    return segments.empty() ? 0.0f : segments.back().startDistance + segments.back().pathLength;
}

PathSegment* LevelGenerator::Segment(int index) const {
    if (index < 0 || index >= (int)segments.size()) return nullptr;
    return segments[index].segment.Get();
}

// With three segments of length 24, d = 30 gives segment 1 and within 6. Values outside the level
// are held at its ends: -5 gives segment 0 and 0, 100 gives segment 2 and 24.
int LevelGenerator::SegmentAtDistance(float d, float& within) const {
    if (segments.empty()) {
        within = 0;
        return 0;
    }
    for (size_t i = 0; i + 1 < segments.size(); ++i)
        if (d < segments[i + 1].startDistance) {
            within = std::max(0.0f, d - segments[i].startDistance);
            return int(i);
        }
    const SegmentInfo& last = segments.back();
    within = std::clamp(d - last.startDistance, 0.0f, last.pathLength);
    return int(segments.size()) - 1;
}

// The cursor only moves forward until ClearLevel resets it. With an activationDistance of 50 and d
// = 10, a segment starting at 60 wakes and one starting at 61 ends the loop.
void LevelGenerator::ActivateNear(float d) {
    for (; activeCursor_ < segments.size(); ++activeCursor_) {
        SegmentInfo& info = segments[activeCursor_];
        if (info.startDistance - d > activationDistance) break;
        PathSegment* seg = info.segment.Get();
        if (!seg || seg->activated) continue;
        // Whatever wakes up or listens may lay another level; then this level's list is gone.
        const int index = info.index;
        const unsigned laid = layings_;
        seg->activated = true;
        seg->gameObject()->SetActive(true);
        // Breaking also skips the cursor's increment, which would otherwise pass over a segment of
        // the new level.
        if (layings_ != laid) break;
        seg->Activated.Invoke(index);
        if (layings_ != laid) break;
    }
}

void LevelGenerator::Update() {
    if (!ready || !follower) return;
    ActivateNear(follower->levelDistance());
    // With the follower in segment 5 and keepBehind 2, passed is 3, so segments 0 to 2 are
    // destroyed. Their entries stay in the list, which keeps indexes and distances valid. A
    // negative keepBehind counts as 0, so the current segment survives.
    int passed = follower->currentSegment - std::max(0, keepBehind);
    for (; (int)removedCursor_ < passed && removedCursor_ < segments.size(); ++removedCursor_)
        if (PathSegment* seg = segments[removedCursor_].segment.Get())
            if (!seg->gameObject()->IsDestroyed()) scene().Destroy(seg->gameObject());
}

}  // namespace lumo
