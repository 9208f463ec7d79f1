#pragma once
#include <vector>

namespace lumo {

// Distinct random indices, drawn through the game RNG so runs replay from their seed.
class RandomArray {
  public:
    // howManyToReturn distinct indices in [0, currentArrayCount), in the order drawn. Asking for
    // more than there are returns every index once (in random order) instead of never finishing.
    static std::vector<int> NonRepeating(int howManyToReturn, int currentArrayCount);
};

}  // namespace lumo
