/*
 * Both functions just write the name to the debug log; the std::string copy gives %s its
 * terminated string.
 */
#include "game/pickups/pickup_sound.h"

#include <string>

#include "platform/core/log.h"

namespace lumo {

void PickupSound(std::string_view name, float, float) {
    LogDebug("pickups: sound %s", std::string(name).c_str());
}

void PickupFeedbacks(GameObject*, std::string_view sequenceName) {
    LogDebug("pickups: feedbacks %s", std::string(sequenceName).c_str());
}

}  // namespace lumo
