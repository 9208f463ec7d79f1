/*
 * Reads one tuning value by its path, checks it, and returns either that value or the caller's
 * fallback, logging a warning when a value is turned down. The fallback itself is not checked, so
 * callers must pass one that is already in range.
 */
#include "game/run/run_tuning.h"

#include "game/core/tuning.h"
#include "platform/core/log.h"

#include <cmath>

namespace lumo {

float RunFloat(const std::string& path, float fallback, float lo, float hi) {
    float v = Tuning::Float(path, fallback);
    // Both ends are allowed. NaN fails both comparisons and so also ends at the fallback.
    if (v >= lo && v <= hi) return v;
    LogWarn("tuning.json: %s = %g lies outside %g to %g; using %g", path.c_str(), double(v), double(lo),
            double(hi), double(fallback));
    return fallback;
}

int RunInt(const std::string& path, int fallback, int lo, int hi) {
    int v = Tuning::Int(path, fallback);
    if (v >= lo && v <= hi) return v;
    LogWarn("tuning.json: %s = %d lies outside %d to %d; using %d", path.c_str(), v, lo, hi, fallback);
    return fallback;
}

Vec3 RunVec3(const std::string& path, Vec3 fallback, float limit) {
    const nlohmann::json* j = Tuning::Find(path);
    // A missing entry is normal and returns the default with no warning; only a malformed one is
    // logged.
    if (!j) return fallback;
    bool ok = j->is_array() && j->size() == 3;
    Vec3 v(0);
    for (size_t i = 0; ok && i < 3; ++i) {
        ok = (*j)[i].is_number() && std::abs((*j)[i].get<double>()) <= double(limit);
        if (ok) v[int(i)] = (*j)[i].get<float>();
    }
    if (ok) return v;
    LogWarn("tuning.json: %s must be three numbers within %g of 0; using [%g, %g, %g]", path.c_str(),
            double(limit), double(fallback.x), double(fallback.y), double(fallback.z));
    return fallback;
}

}  // namespace lumo
