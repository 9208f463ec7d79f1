/*
 * Tests resolved world shapes against each other and against rays, and gives their bounds. Overlap
 * picks one of three helpers by the kinds of the two shapes: round shapes compare core segments, a
 * round shape and a box search for their closest points, and two boxes look for a separating axis.
 * Ray works in the box's own frame for boxes, and tries end spheres and side wall for round
 * shapes. Nothing is kept between calls, and optional outputs are written only on a hit. Box code
 * inverts the axes by transposing them, so they must be orthonormal.
 */
#include "platform/physics/shape_queries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumo {

namespace {

// Closest points between segments p1-q1 and p2-q2 (the classic clamped solution).
void ClosestSegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1,
                           Vec3& c2) {
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    const float eps = 1e-9f;
    // Segments shorter than eps count as points, so a sphere (a == b) never divides by its zero
    // length below.
    if (a <= eps && e <= eps) {
        c1 = p1;
        c2 = p2;
        return;
    }
    // Only the first is a point: project it onto the second segment, leaving s at 0.
    if (a <= eps) {
        t = Clamp01(f / e);
    } else {
        float c = glm::dot(d1, r);
        if (e <= eps) {
            s = Clamp01(-c / a);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            // For parallel segments denom is about 0 and many pairs are equally close, so s = 0 is
            // taken and t follows from it.
            s = denom > eps ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // t left its segment, so it is pinned to that end and s is solved again for the pinned
            // point; keeping the old s would give a pair that is not the closest.
            if (t < 0) {
                t = 0;
                s = Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

bool RoundRound(const WorldShape& a, const WorldShape& b, Vec3* normal, float* depth, Vec3* point) {
    Vec3 ca, cb;
    ClosestSegmentSegment(a.a, a.b, b.a, b.b, ca, cb);
    Vec3 d = ca - cb;
    float dist2 = glm::dot(d, d);
    float r = a.radius + b.radius;
    // Compared squared, so a miss costs no square root. Shapes that just touch count as
    // overlapping with depth 0.
    if (dist2 > r * r) return false;
    float dist = std::sqrt(dist2);
    // Crossing or coincident cores give no direction, so up is used and the depth becomes the full
    // r. Otherwise radii of 0.5 each with cores 0.8 apart give a depth of 0.2.
    Vec3 n = dist > 1e-6f ? d / dist : kUp;
    if (normal) *normal = n;
    if (depth) *depth = r - dist;
    if (point) *point = cb + n * b.radius;
    return true;
}

// A point inside a box leaves by the nearest face.
void InsideBoxExit(const WorldShape& box, const Vec3& p, Vec3& n, float& depth) {
    Vec3 local = glm::transpose(box.axes) * (p - box.center);
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        // Distance to the nearer of the two faces on this axis. With half (1, 2, 1) and local
        // (0.7, 0, 0) the three values are 0.3, 2 and 1, so the exit is along +x with depth 0.3.
        float pen = box.half[i] - std::abs(local[i]);
        if (pen < best) {
            best = pen;
            n = box.axes[i] * (local[i] >= 0 ? 1.0f : -1.0f);
        }
    }
    depth = best;
}

bool RoundBox(const WorldShape& round, const WorldShape& box, Vec3* normal, float* depth, Vec3* point) {
    // Alternating projection converges to the closest pair for a segment and a convex box.
    Vec3 q = ShapeQueries::ClosestOnSegment(round.a, round.b, box.center);
    Vec3 p = ShapeQueries::ClosestInBox(box, q);
    // Neither projection can increase the distance, so stopping after a fixed six rounds leaves at
    // worst a slightly long one.
    for (int i = 0; i < 6; ++i) {
        q = ShapeQueries::ClosestOnSegment(round.a, round.b, p);
        p = ShapeQueries::ClosestInBox(box, q);
    }
    Vec3 d = q - p;
    float dist2 = glm::dot(d, d);
    if (dist2 > round.radius * round.radius) return false;
    float dist = std::sqrt(dist2);
    // A gap this small means the core has reached the box, and d is too short to give a direction;
    // the nearest face decides instead.
    if (dist > 1e-6f) {
        if (normal) *normal = d / dist;
        if (depth) *depth = round.radius - dist;
    } else {
        Vec3 n;
        float pen;
        InsideBoxExit(box, q, n, pen);
        if (normal) *normal = n;
        // The core point must first reach the face and then clear it by the radius: a sphere of
        // radius 0.5 whose centre is 0.2 below the top face gets 0.7.
        if (depth) *depth = pen + round.radius;
    }
    if (point) *point = p;
    return true;
}

// Separating axis test: two boxes are apart exactly when their projections are apart on a face
// normal of either or on a cross product of their edges, 15 axes in all. The axis with the least
// overlap is the cheapest way out and becomes the normal.
bool BoxBox(const WorldShape& a, const WorldShape& b, Vec3* normal, float* depth, Vec3* point) {
    Vec3 t = a.center - b.center;
    float bestDepth = std::numeric_limits<float>::max();
    Vec3 bestAxis = kUp;
    auto test = [&](Vec3 axis) {
        float len = glm::length(axis);
        if (len < 1e-5f) return true;  // parallel edges give no new axis
        axis /= len;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += a.half[i] * std::abs(glm::dot(a.axes[i], axis));
            rb += b.half[i] * std::abs(glm::dot(b.axes[i], axis));
        }
        float dist = glm::dot(t, axis);
        // Half extents of 1 with centres 1.5 apart along x give 1 + 1 - 1.5 = 0.5 on that axis.
        float overlap = ra + rb - std::abs(dist);
        if (overlap < 0) return false;
        if (overlap < bestDepth) {
            bestDepth = overlap;
            // Turned to point from b towards a, as Overlap promises.
            bestAxis = dist >= 0 ? axis : -axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(a.axes[i]) || !test(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(a.axes[i], b.axes[j]))) return false;
    if (normal) *normal = bestAxis;
    if (depth) *depth = bestDepth;
    if (point) *point = ShapeQueries::ClosestInBox(b, a.center);
    return true;
}

// Solves t*t + 2*b*t + cc = 0, which needs d to be of unit length. From 5 away, straight at a
// sphere of radius 1: b = -5, cc = 24, disc = 1, t = 4. The caller checks the range.
bool RaySphere(const Vec3& c, float r, const Vec3& o, const Vec3& d, float& t) {
    Vec3 m = o - c;
    float b = glm::dot(m, d);
    float cc = glm::dot(m, m) - r * r;
    // Outside the sphere and heading away from it.
    if (cc > 0 && b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

}  // namespace

Vec3 ShapeQueries::ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    Vec3 ab = b - a;
    float l2 = glm::dot(ab, ab);
    if (l2 < 1e-12f) return a;
    return a + ab * Clamp01(glm::dot(p - a, ab) / l2);
}

// A point already inside comes back as itself, which is how RoundBox notices that the core has
// entered the box.
Vec3 ShapeQueries::ClosestInBox(const WorldShape& box, const Vec3& p) {
    Vec3 local = glm::transpose(box.axes) * (p - box.center);
    local = glm::clamp(local, -box.half, box.half);
    return box.center + box.axes * local;
}

Aabb ShapeQueries::Bounds(const WorldShape& s) {
    if (s.kind == WorldShape::Kind::Round) {
        Vec3 r(s.radius);
        return {glm::min(s.a, s.b) - r, glm::max(s.a, s.b) + r};
    }
    Vec3 ext(0);
    // Each axis adds its reach in absolute terms, so the result encloses the turned box: half
    // extents of 1 turned 45 degrees about y reach 1.414 along x and z.
    for (int i = 0; i < 3; ++i) ext += glm::abs(s.axes[i]) * s.half[i];
    return {s.center - ext, s.center + ext};
}

bool ShapeQueries::Overlap(const WorldShape& a, const WorldShape& b, Vec3* normal, float* depth,
                           Vec3* point) {
    using K = WorldShape::Kind;
    if (a.kind == K::Round && b.kind == K::Round) return RoundRound(a, b, normal, depth, point);
    if (a.kind == K::Round) return RoundBox(a, b, normal, depth, point);
    if (b.kind == K::Round) {
        bool hit = RoundBox(b, a, normal, depth, point);
        // RoundBox points from the box to the round shape, but here the box is a, so the direction
        // is reversed.
        if (hit && normal) *normal = -*normal;
        return hit;
    }
    return BoxBox(a, b, normal, depth, point);
}

bool ShapeQueries::Ray(const WorldShape& s, const Vec3& o, const Vec3& d, float maxDistance, float* distance,
                       Vec3* normal) {
    float t = 0;
    Vec3 n = -d;
    // A ray that starts inside a shape does not hit it: a body casting from its own feet must
    // see what lies below, not itself.
    if (s.kind == WorldShape::Kind::Box) {
        Mat3 inv = glm::transpose(s.axes);
        Vec3 lo = inv * (o - s.center), ld = inv * d;
        if (std::abs(lo.x) <= s.half.x && std::abs(lo.y) <= s.half.y && std::abs(lo.z) <= s.half.z)
            return false;
        // The ray is inside the box where its intervals between the three pairs of faces overlap;
        // tmin is the latest entry and tmax the earliest exit, starting with the allowed range.
        float tmin = 0, tmax = maxDistance;
        int axis = -1;
        float sign = 1;
        for (int i = 0; i < 3; ++i) {
            // Parallel to this pair of faces: dividing would blow up, and the ray either stays
            // between them throughout or misses.
            if (std::abs(ld[i]) < 1e-9f) {
                if (lo[i] < -s.half[i] || lo[i] > s.half[i]) return false;
                continue;
            }
            float t1 = (-s.half[i] - lo[i]) / ld[i], t2 = (s.half[i] - lo[i]) / ld[i];
            // Entry through the low face has a normal along the negative axis; a swap means entry
            // through the high one. From -3 towards +x with half 1, t1 = 2 and t2 = 4, so the
            // normal is -x.
            float sg = -1;
            if (t1 > t2) {
                std::swap(t1, t2);
                sg = 1;
            }
            if (t1 > tmin) {
                tmin = t1;
                axis = i;
                sign = sg;
            }
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        t = tmin;
        if (axis >= 0) n = s.axes[axis] * sign;
    } else {
        Vec3 inside = o - ClosestOnSegment(s.a, s.b, o);
        if (glm::dot(inside, inside) <= s.radius * s.radius) return false;
        Vec3 ab = s.b - s.a;
        float len = glm::length(ab);
        float best = std::numeric_limits<float>::max();
        float ts;
        if (RaySphere(s.a, s.radius, o, d, ts)) best = ts;
        // A sphere has no second end, so its one test above is enough.
        if (len > 1e-6f && RaySphere(s.b, s.radius, o, d, ts)) best = std::min(best, ts);
        if (len > 1e-6f) {
            // The cylinder between the caps: solve in the plane across the axis.
            Vec3 axis = ab / len;
            Vec3 m = o - s.a;
            Vec3 dp = d - axis * glm::dot(d, axis), mp = m - axis * glm::dot(m, axis);
            float A = glm::dot(dp, dp), B = glm::dot(mp, dp), C = glm::dot(mp, mp) - s.radius * s.radius;
            // An origin within the endless cylinder but beyond the segment's ends can enter the
            // capsule only through a cap, so the wall is not solved for.
            if (C <= 0) {
                float h = glm::dot(m, axis);
                if (h >= 0 && h <= len) best = 0;
            } else if (A > 1e-9f) {
                float disc = B * B - A * C;
                if (disc >= 0) {
                    float tc = (-B - std::sqrt(disc)) / A;
                    float h = glm::dot(m + d * tc, axis);
                    // Wall hits past either end belong to the caps and are dropped. The minimum
                    // matters because a cap sphere also has surface hidden inside the capsule.
                    if (tc >= 0 && h >= 0 && h <= len) best = std::min(best, tc);
                }
            }
        }
        if (best == std::numeric_limits<float>::max()) return false;
        t = best;
        Vec3 hp = o + d * t;
        Vec3 c = ClosestOnSegment(s.a, s.b, hp);
        Vec3 off = hp - c;
        float l = glm::length(off);
        n = l > 1e-6f ? off / l : -d;
    }
    // The round branch has not looked at the range until now; the box branch has it in tmax
    // already.
    if (t > maxDistance) return false;
    if (distance) *distance = t;
    if (normal) *normal = n;
    return true;
}

}  // namespace lumo
