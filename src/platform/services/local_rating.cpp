/*
 * Counts each rating request and logs it, showing no prompt.
 */
#include "platform/services/local_rating.h"

#include "platform/core/log.h"

namespace lumo {

void LocalRating::Request() {
    ++requests_;
    LogInfo("rating: the store's rating prompt was requested");
}

}  // namespace lumo
