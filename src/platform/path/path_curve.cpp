/*
 * Samples a Catmull-Rom spline into a polyline with a running length for each sample, and answers
 * lookups by distance along it. Build has to run first, since with no samples the lookups return
 * fixed defaults. SpanAt turns a distance into a chord and a fraction of it, which the position
 * and direction lookups share, and RotationAt flattens that direction into a level frame.
 */
#include "platform/path/path_curve.h"

#include <algorithm>

namespace lumo {

namespace {

Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace

void PathCurve::Build(const std::vector<Vec3>& pts, int first, int last, int samplesPerSpan) {
    samples_.clear();
    cumulative_.clear();
    int n = (int)pts.size();
    if (n == 0) return;
    first = std::clamp(first, 0, n - 1);
    last = std::clamp(last, first, n - 1);
    samplesPerSpan = std::max(1, samplesPerSpan);
    // Indices past either end repeat the end point, so the first and last spans still have four
    // points to work from.
    auto at = [&](int i) { return pts[std::clamp(i, 0, n - 1)]; };
    // Only the first point is added here. Each span then adds its samples from s = 1, as its start
    // is the previous span's end: 3 spans of 6 samples give 1 + 18 = 19 points.
    samples_.push_back(pts[first]);
    for (int i = first; i < last; ++i)
        for (int s = 1; s <= samplesPerSpan; ++s)
            samples_.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), float(s) / samplesPerSpan));
    // A Catmull-Rom curve runs through each control point along the line between its neighbours.
    auto tangent = [&](int i) {
        Vec3 d = at(i + 1) - at(i - 1);
        return glm::length(d) > 1e-6f ? glm::normalize(d) : kForward;
    };
    startDirection_ = tangent(first);
    endDirection_ = tangent(last);
    cumulative_.resize(samples_.size());
    cumulative_[0] = 0;
    for (size_t i = 1; i < samples_.size(); ++i)
        cumulative_[i] = cumulative_[i - 1] + glm::length(samples_[i] - samples_[i - 1]);
}

int PathCurve::SpanAt(float d, float& t) const {
    if (samples_.size() < 2) {
        t = 0;
        return 0;
    }
    d = std::clamp(d, 0.0f, length());
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    // upper_bound finds the first sample beyond d, so the chord starts one earlier. With running
    // lengths 0, 2, 5 and d = 3 this gives chord 1 and t = 1/3. At the full length it runs off the
    // end, and the clamp picks the last chord with t = 1.
    int i = std::clamp(int(it - cumulative_.begin()) - 1, 0, int(samples_.size()) - 2);
    float span = cumulative_[i + 1] - cumulative_[i];
    t = span > 1e-6f ? (d - cumulative_[i]) / span : 0.0f;
    return i;
}

Vec3 PathCurve::PositionAt(float d) const {
    if (samples_.empty()) return Vec3(0);
    if (samples_.size() == 1) return samples_[0];
    float t;
    int i = SpanAt(d, t);
    return glm::mix(samples_[i], samples_[i + 1], t);
}

Vec3 PathCurve::DirectionAt(float d) const {
    if (samples_.size() < 2) return kForward;
    float t;
    int i = SpanAt(d, t);
    Vec3 dir = samples_[i + 1] - samples_[i];
    float l = glm::length(dir);
    return l > 1e-6f ? dir / l : kForward;
}

Quat PathCurve::RotationAt(float d) const {
    Vec3 dir = DirectionAt(d);
    dir.y = 0;
    // A vertical direction has nothing left once y is dropped, and normalizing it would divide by
    // zero.
    if (glm::length(dir) < 1e-6f) dir = kForward;
    return LookRotation(glm::normalize(dir), kUp);
}

}  // namespace lumo
