#include "game/finishes/finish_math.h"

#include <algorithm>
#include <cmath>

namespace lumo {

namespace FinishMath {

namespace {
// A damaged multiplier (0, negative, NaN) must not turn the hearts into infinity or NaN: the
// game never stores one below 1, so anything else reads as 1 here.
float SafeMultiplier(float m) {
    return m >= 1.0f && std::isfinite(m) ? m : 1.0f;
}
// NaN and anything below zero count as no hearts; more than the economy's cap as the cap.
float SafeHearts(float h) {
    if (!(h > 0)) return 0.0f;
    return std::min(h, 2147483648.0f);
}
}  // namespace

float HeartUnits(float hearts, float heartsMultiplier) {
    return SafeHearts(hearts) / (SafeMultiplier(heartsMultiplier) * 10.0f);
}

float HeartSize(float hearts, float heartsMultiplier) {
    return std::clamp(HeartUnits(hearts, heartsMultiplier), 1.0f, 6.0f);
}

int GunBlockIndex(float hearts, float heartsMultiplier) {
    float v = SafeHearts(hearts) / SafeMultiplier(heartsMultiplier) / 10.0f;
    return int(std::clamp(v, 1.0f, 9.0f));
}

float GunJourneyTime(int blockIndex) {
    return float(std::clamp(blockIndex / 3, 2, 4));
}

float BalloonFlightTime(float hearts, float heartsMultiplier) {
    return std::clamp(SafeHearts(hearts) / (SafeMultiplier(heartsMultiplier) * 15.0f), 2.0f, 9.5f);
}

bool ParseBlockMultiplier(const std::string& name, int& out) {
    if (name.empty() || name.size() > 10) return false;
    long long v = 0;
    for (char ch : name) {
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + (ch - '0');
    }
    if (v < 1 || v > 2147483647LL) return false;
    out = int(v);
    return true;
}

int BlockNumber(int index) {
    int n = 1;
    for (int i = 0; i < index; ++i) n += n % 10 == 0 ? 10 : 1;
    return n;
}

}  // namespace FinishMath

}  // namespace lumo
