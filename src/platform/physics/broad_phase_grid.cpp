/*
 * Keeps ids in a hash of square ground cells and gathers those near a box or along a ray. The cell
 * range of each id is remembered, so removing or moving it visits the same cells it was listed in.
 * A query takes a new stamp and marks the ids it outputs with it, which drops duplicates without
 * clearing anything between queries. The occupied bounds only grow, and they cut short rays that
 * would run on past everything listed.
 */
#include "platform/physics/broad_phase_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumo {

BroadPhaseGrid::Range BroadPhaseGrid::RangeOf(const Aabb& box) const {
    auto cell = [this](float v) {
        // floor rather than a plain cast, which would round towards zero: with 8-unit cells, -3
        // belongs to cell -1 and 3 to cell 0.
        float c = std::floor(v / cellSize_);
        return (int)std::clamp(c, -1.0e6f, 1.0e6f);  // keeps broken coordinates from overflowing
    };
    Range r;
    r.x0 = cell(box.min.x);
    r.z0 = cell(box.min.z);
    r.x1 = cell(box.max.x);
    r.z1 = cell(box.max.z);
    // A huge object is clipped rather than listed in thousands of cells.
    r.x1 = std::min(r.x1, r.x0 + 63);
    r.z1 = std::min(r.z1, r.z0 + 63);
    r.in = true;
    return r;
}

void BroadPhaseGrid::AddToCells(int32_t id, const Range& r) {
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) cells_[Key(x, z)].push_back(id);
    // A maximum below the minimum means nothing has been listed yet. The first range sets the
    // bounds outright, as widening the starting values would pull in cell 0.
    if (maxX_ < minX_) {
        minX_ = r.x0, maxX_ = r.x1, minZ_ = r.z0, maxZ_ = r.z1;
    } else {
        minX_ = std::min(minX_, r.x0), maxX_ = std::max(maxX_, r.x1);
        minZ_ = std::min(minZ_, r.z0), maxZ_ = std::max(maxZ_, r.z1);
    }
}

void BroadPhaseGrid::RemoveFromCells(int32_t id, const Range& r) {
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) {
            auto it = cells_.find(Key(x, z));
            if (it == cells_.end()) continue;
            auto& v = it->second;
            auto f = std::find(v.begin(), v.end(), id);
            if (f != v.end()) {
                *f = v.back();
                // Order within a cell does not matter, so the last id fills the gap instead of
                // shifting the rest.
                v.pop_back();
            }
            if (v.empty()) cells_.erase(it);
        }
}

void BroadPhaseGrid::Insert(int32_t id, const Aabb& box) {
    if (id < 0) return;
    if ((size_t)id >= entries_.size()) {
        entries_.resize(id + 1);
        // Visit indexes stamps_ by id, so it must grow along with entries_. Zero means not yet
        // visited, because a running query's stamp is not 0.
        stamps_.resize(id + 1, 0);
    }
    // Inserting a listed id again moves it: its old cells let go of it first and the count stays
    // the same.
    if (entries_[id].in)
        RemoveFromCells(id, entries_[id]);
    else
        ++count_;
    entries_[id] = RangeOf(box);
    AddToCells(id, entries_[id]);
}

void BroadPhaseGrid::Remove(int32_t id) {
    if (!Contains(id)) return;
    RemoveFromCells(id, entries_[id]);
    entries_[id].in = false;
    --count_;
}

void BroadPhaseGrid::Move(int32_t id, const Aabb& box) {
    if (!Contains(id)) return Insert(id, box);
    Range r = RangeOf(box);
    const Range& old = entries_[id];
    // A move within the same cells leaves the lists as they are.
    if (r.x0 == old.x0 && r.x1 == old.x1 && r.z0 == old.z0 && r.z1 == old.z1) return;
    // old refers into entries_, so the old cells must be cleared before the entry is overwritten.
    RemoveFromCells(id, old);
    entries_[id] = r;
    AddToCells(id, r);
}

void BroadPhaseGrid::Visit(int x, int z, std::vector<int32_t>& out) {
    auto it = cells_.find(Key(x, z));
    if (it == cells_.end()) return;
    for (int32_t id : it->second)
        if (stamps_[id] != stamp_) {
            stamps_[id] = stamp_;
            out.push_back(id);
        }
}

void BroadPhaseGrid::Query(const Aabb& box, std::vector<int32_t>& out) {
    // When the counter wraps to 0 the old marks are wiped. Otherwise an id marked long ago could
    // match a reused stamp and be left out.
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
    Range r = RangeOf(box);
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) Visit(x, z, out);
}

void BroadPhaseGrid::QueryRay(const Vec3& origin, const Vec3& dir, float maxDistance,
                              std::vector<int32_t>& out) {
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
    if (maxX_ < minX_) return;
    // Walk the cells under the ray's ground track (a 2D DDA), staying inside the occupied area.
    float dx = dir.x, dz = dir.z;
    float len2 = std::sqrt(dx * dx + dz * dz);
    int cx = (int)std::floor(origin.x / cellSize_), cz = (int)std::floor(origin.z / cellSize_);
    // A nearly vertical ray stays over one cell, and dividing by its ground length would blow up.
    if (len2 < 1e-6f) {
        Visit(cx, cz, out);
        return;
    }
    // dir is expected to be unit length. A ray of length 10 whose ground part is 0.6 covers 6
    // units of ground.
    float reach = maxDistance * len2;  // ground distance the ray covers
    float areaSpan = cellSize_ * float((maxX_ - minX_ + 2) + (maxZ_ - minZ_ + 2));
    float groundDist = std::hypot(origin.x - cellSize_ * (minX_ + maxX_) * 0.5f,
                                  origin.z - cellSize_ * (minZ_ + maxZ_) * 0.5f);
    // The distance to the middle of the occupied area plus more than its width takes the ray past
    // everything listed, so an unlimited ray ends too.
    reach = std::min(reach, groundDist + areaSpan);
    int stepX = dx > 0 ? 1 : -1, stepZ = dz > 0 ? 1 : -1;
    float inf = std::numeric_limits<float>::infinity();
    float ux = dx / len2, uz = dz / len2;  // unit ground direction
    float tDeltaX = std::abs(ux) > 1e-9f ? cellSize_ / std::abs(ux) : inf;
    float tDeltaZ = std::abs(uz) > 1e-9f ? cellSize_ / std::abs(uz) : inf;
    float nextX = (cx + (stepX > 0 ? 1 : 0)) * cellSize_, nextZ = (cz + (stepZ > 0 ? 1 : 0)) * cellSize_;
    // Ground distance to the first cell border on this axis. From x = 3 with 8-unit cells and ux =
    // 0.5 it is (8 - 3) / 0.5 = 10, and later borders follow every 16.
    float tMaxX = std::abs(ux) > 1e-9f ? (nextX - origin.x) / ux : inf;
    float tMaxZ = std::abs(uz) > 1e-9f ? (nextZ - origin.z) / uz : inf;
    float t = 0;
    for (int guard = 0; guard < 100000 && t <= reach; ++guard) {
        Visit(cx, cz, out);
        // The nearer border is crossed first. t becomes the distance at which the next cell is
        // entered, so the loop ends once that lies beyond reach.
        if (tMaxX < tMaxZ) {
            t = tMaxX;
            tMaxX += tDeltaX;
            cx += stepX;
        } else {
            t = tMaxZ;
            tMaxZ += tDeltaZ;
            cz += stepZ;
        }
    }
}

}  // namespace lumo
