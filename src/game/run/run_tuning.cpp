#include "game/run/run_tuning.h"

#include "game/core/tuning.h"
#include "platform/core/log.h"

namespace lumo {

float RunFloat(const std::string& path, float fallback, float lo, float hi) {
    float v = Tuning::Float(path, fallback);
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

}  // namespace lumo
