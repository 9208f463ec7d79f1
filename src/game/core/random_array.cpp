/*
 * Picks by rejection: each draw is compared with the indices already picked and repeated until it
 * is new, so the number of RNG draws can exceed the number of picks.
 */
#include "game/core/random_array.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/rng.h"

namespace lumo {

std::vector<int> RandomArray::NonRepeating(int howManyToReturn, int currentArrayCount) {
    std::vector<int> picked;
    if (howManyToReturn <= 0 || currentArrayCount <= 0) return picked;
    if (howManyToReturn > currentArrayCount) {
        LogWarn("NonRepeating: %d distinct picks asked from %d; returning %d", howManyToReturn,
                currentArrayCount, currentArrayCount);
        // The redraw loop relies on this cap: with 5 asked from 3, the fourth pick would find no
        // unused index.
        howManyToReturn = currentArrayCount;
    }
    picked.reserve(size_t(howManyToReturn));
    for (int i = 0; i < howManyToReturn; ++i) {
        int r = Rng::Game().Range(0, currentArrayCount);
        while (std::find(picked.begin(), picked.end(), r) != picked.end())
            r = Rng::Game().Range(0, currentArrayCount);
        picked.push_back(r);
    }
    return picked;
}

}  // namespace lumo
