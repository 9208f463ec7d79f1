#pragma once
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

namespace lumo {

// Every number typed by a player, a script or a data file is read by these, so "5", " 5", "5x",
// "nan" and "1e999" mean the same thing everywhere: the whole text must be one decimal number (an
// optional sign, no spaces, no hex), finite, and inside the range the caller names. On failure
// `out` is left as it was.
bool ParseDouble(std::string_view text, double& out, double min = -std::numeric_limits<double>::max(),
                 double max = std::numeric_limits<double>::max());
bool ParseFloat(std::string_view text, float& out, float min = -std::numeric_limits<float>::max(),
                float max = std::numeric_limits<float>::max());

namespace detail {
bool ParseSigned(std::string_view text, long long& out);
bool ParseUnsigned(std::string_view text, unsigned long long& out);
}  // namespace detail

// A whole number; "5.0" and "5e2" are not whole numbers here.
template <std::integral Int>
bool ParseInt(std::string_view text, Int& out, Int min = std::numeric_limits<Int>::min(),
              Int max = std::numeric_limits<Int>::max()) {
    if constexpr (std::is_signed_v<Int>) {
        long long v = 0;
        if (!detail::ParseSigned(text, v) || v < min || v > max) return false;
        out = Int(v);
    } else {
        unsigned long long v = 0;
        if (!detail::ParseUnsigned(text, v) || v < min || v > max) return false;
        out = Int(v);
    }
    return true;
}

// The checked way from a double to an integer: the value is cut toward zero, and one outside the
// type's range (or NaN) is refused instead of cast, which would be undefined.
template <std::integral Int>
bool DoubleToInt(double v, Int& out) {
    if (!std::isfinite(v)) return false;
    double t = std::trunc(v);
    // 2^digits is exact in a double; the largest value of a 64-bit type is not.
    constexpr double kAbove = double(std::uintmax_t(1) << (std::numeric_limits<Int>::digits - 1)) * 2.0;
    constexpr double kLowest = std::is_signed_v<Int> ? -kAbove : 0.0;
    if (t < kLowest || t >= kAbove) return false;
    out = Int(t);
    return true;
}

// The same for a float: refused when the double is not finite or is too large for a float.
bool DoubleToFloat(double v, float& out);

}  // namespace lumo
