/*
 * Keeps key frames in time-sorted lists and turns a time into a full pose. The builder calls
 * insert each key in order, and the binary search during sampling relies on that order. Sample
 * first wraps or clamps the time, then runs each track that has keys through one shared curve
 * routine.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace lumo {

namespace {

// Cubic Hermite through the keys with Catmull-Rom tangents scaled for uneven key spacing. A loop
// wraps its keys around the clip length; a one-shot has flat tangents at its first and last key so
// poses settle instead of overshooting.
template <typename Key, typename Get>
Vec3 SampleTrack(const std::vector<Key>& keys, float t, float length, bool loop, Get get) {
    // Needs at least one key, since front() and back() are undefined on an empty vector; Sample
    // checks for that first.
    const int n = int(keys.size());
    if (n == 1) return get(keys[0]);
    if (!loop) {
        if (t <= keys.front().time) return get(keys.front());
        if (t >= keys.back().time) return get(keys.back());
    }
    // Virtual key j: for loops, key j mod n shifted by whole clip lengths.
    auto keyTime = [&](int j) {
        if (!loop) return keys[size_t(Clamp(float(j), 0.0f, float(n - 1)))].time;
        // With 3 keys and a 2 s loop, j = -1 gives the last key minus 2 s and j = 3 the first key
        // plus 2 s. j never drops below -2 and n is at least 2 here, so one wrap back is enough.
        int wraps = j < 0 ? -1 : j / n;
        int k = ((j % n) + n) % n;
        return keys[size_t(k)].time + float(wraps) * length;
    };
    auto keyValue = [&](int j) {
        int k = loop ? ((j % n) + n) % n : int(Clamp(float(j), 0.0f, float(n - 1)));
        return get(keys[size_t(k)]);
    };
    // Key i starts the segment holding t. The values -1 and n - 1 occur only for loops, where the
    // segment bridges the last key and the first key of the next cycle.
    int i;
    if (t < keys.front().time)
        i = -1;
    else if (t >= keys.back().time)
        i = n - 1;
    else {
        auto it =
            std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
        i = int(it - keys.begin()) - 1;
    }
    float t1 = keyTime(i), t2 = keyTime(i + 1);
    Vec3 p1 = keyValue(i), p2 = keyValue(i + 1);
    float span = t2 - t1;
    // Keys this close would make the division below blow up, so the later value is taken as is.
    if (span <= 1e-6f) return p2;
    float u = Clamp01((t - t1) / span);
    Vec3 m1(0), m2(0);
    // For one-shot keys at 0, 1 and 3 s with values 0, 10 and 20, the segment from 1 to 3 s has m1
    // = 20 * 2/3, about 13.3, and m2 stays 0 at the last key.
    if (loop || i > 0) {
        float dt = t2 - keyTime(i - 1);
        if (dt > 1e-6f) m1 = (p2 - keyValue(i - 1)) * (span / dt);
    }
    if (loop || i + 1 < n - 1) {
        float dt = keyTime(i + 2) - t1;
        if (dt > 1e-6f) m2 = (keyValue(i + 2) - p1) * (span / dt);
    }
    float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * p1 + (u3 - 2 * u2 + u) * m1 + (-2 * u3 + 3 * u2) * p2 + (u3 - u2) * m2;
}

template <typename Key>
void InsertSorted(std::vector<Key>& v, Key k) {
    // A key at an already used time goes after the existing one, so events at equal times keep the
    // order they were added in.
    auto it = std::upper_bound(v.begin(), v.end(), k.time, [](float t, const Key& e) { return t < e.time; });
    v.insert(it, std::move(k));
}

}  // namespace

AnimationClip& AnimationClip::Key(HumanBone bone, float time, const Vec3& eulerDeg) {
    size_t i = static_cast<size_t>(bone);
    // A bone index outside the track array is silently ignored.
    if (i < tracks_.size()) InsertSorted(tracks_[i], EulerKey{time, eulerDeg});
    return *this;
}

AnimationClip& AnimationClip::Hips(float time, const Vec3& offset) {
    InsertSorted(hips_, VectorKey{time, offset});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, const std::string& function) {
    InsertSorted(events_, ClipEvent{time, function});
    return *this;
}

float AnimationClip::WrapTime(float time) const {
    if (!std::isfinite(time)) return 0;
    // A zero length would make fmod return NaN.
    if (length <= 1e-6f) return 0;
    if (loop) {
        // fmod keeps the sign of its input: -0.5 s in a 2 s loop gives -0.5, which becomes 1.5.
        float t = std::fmod(time, length);
        return t < 0 ? t + length : t;
    }
    return Clamp(time, 0.0f, length);
}

void AnimationClip::Sample(float time, Pose& out) const {
    float t = WrapTime(time);
    for (size_t b = 0; b < tracks_.size(); ++b) {
        const auto& keys = tracks_[b];
        if (keys.empty()) {
            // Written rather than skipped, so a rotation left in a reused pose does not show
            // through.
            out.rotations[b] = Quat(1, 0, 0, 0);
            continue;
        }
        // The curve runs on the Euler angles themselves, so keys at 350 and 10 degrees turn back
        // through 180 instead of taking the short way.
        Vec3 e = SampleTrack(keys, t, length, loop, [](const EulerKey& k) { return k.euler; });
        out.rotations[b] = QuatFromEuler(e);
    }
    out.hipsOffset = hips_.empty()
                         ? Vec3(0)
                         : SampleTrack(hips_, t, length, loop, [](const VectorKey& k) { return k.value; });
}

}  // namespace lumo
