#pragma once
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class LevelGenerator;
class PathSegment;

// The list of every pickup laid in the current level and whether it has been taken, kept after
// passed segments are removed so a finished run can still be read back (`pickups` in the console).
class LevelPickups : public Component {
  public:
    static inline LevelPickups* Instance = nullptr;

    struct Entry {
        std::string kind;  // coin, heart, brokenHeart, mysteryBox, coinChest
        int segment = 0;
        float distance = 0;  // along the whole level
        float x = 0;         // sideways (+ right): the lane
        bool taken = false;
        std::string by;  // the tag that took it: Character or Pet
    };
    std::vector<Entry> entries;

    void Awake() override;
    void OnDestroy() override;

    // A pickup laid in a segment; a segment of another level than the last one starts a new list.
    int Add(const std::string& kind, const PathSegment& segment, float at, float x);
    static void Taken(int index, const std::string& by);
    // The item builders of every pickup kind, replacing any stand-in the generator has.
    static void Install(LevelGenerator& gen);

  private:
    Ref<GameObject> levelRoot_;
};

}  // namespace lumo
