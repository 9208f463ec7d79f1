#pragma once
#include <string>

#include "platform/core/math.h"

namespace lumo {

// The run's settings from tuning.json, kept inside the range the run works in: a value outside
// it (a zero point spacing, a negative speed) would lay a level of nothing or stop the runner,
// so it is reported and the default used instead.
float RunFloat(const std::string& path, float fallback, float lo, float hi);
int RunInt(const std::string& path, int fallback, int lo, int hi);
// A point or offset written as three numbers, each within +-limit.
Vec3 RunVec3(const std::string& path, Vec3 fallback, float limit);

}  // namespace lumo
