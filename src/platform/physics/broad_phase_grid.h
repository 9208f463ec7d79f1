#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/shape_queries.h"

namespace lumo {

// Scenery colliders binned by their ground footprint (x, z) into square cells. A query touches
// only the cells around what it asks about, so its cost follows the nearby objects rather than
// the length of the level.
class BroadPhaseGrid {
  public:
    explicit BroadPhaseGrid(float cellSize = 8.0f) : cellSize_(cellSize) {}

    void Insert(int32_t id, const Aabb& box);
    void Remove(int32_t id);
    void Move(int32_t id, const Aabb& box);
    bool Contains(int32_t id) const { return id >= 0 && id < (int32_t)entries_.size() && entries_[id].in; }
    // Every id whose cells overlap box's footprint; each id once per call.
    void Query(const Aabb& box, std::vector<int32_t>& out);
    // Ids in the cells a ray crosses, up to maxDistance (clipped to the occupied area).
    void QueryRay(const Vec3& origin, const Vec3& dir, float maxDistance, std::vector<int32_t>& out);
    size_t Size() const { return count_; }

  private:
    struct Range {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        bool in = false;
    };
    static int64_t Key(int x, int z) { return (int64_t(x) << 32) ^ int64_t(uint32_t(z)); }
    Range RangeOf(const Aabb& box) const;
    void AddToCells(int32_t id, const Range& r);
    void RemoveFromCells(int32_t id, const Range& r);
    void Visit(int x, int z, std::vector<int32_t>& out);

    float cellSize_;
    std::unordered_map<int64_t, std::vector<int32_t>> cells_;
    std::vector<Range> entries_;
    std::vector<uint32_t> stamps_;
    uint32_t stamp_ = 0;
    size_t count_ = 0;
    int minX_ = 0, minZ_ = 0, maxX_ = -1, maxZ_ = -1;  // occupied cells so far
};

}  // namespace lumo
