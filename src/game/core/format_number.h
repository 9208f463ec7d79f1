#pragma once
#include <string>

namespace lumo {

// The game's short number text for prices, coin totals, love points and prizes: three
// significant digits and a suffix per power of a thousand (1.50k, 12.3k, 2.15B, 500m).
class FormatNumber {
  public:
    static constexpr int kPrefixCount = 29;
    // Index i stands for 10^(3 * (i - 6)). "n" and "T" appear twice; both stay, so an index
    // always maps to its own power.
    static const char* const prefixes[kPrefixCount];

    static std::string numberFormat(double x, int significant_digits);
};

}  // namespace lumo
