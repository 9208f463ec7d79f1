#include "game/core/format_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lumo {

const char* const FormatNumber::prefixes[kPrefixCount] = {"f", "a",  "p",  "n",  "\xCE\xBC" /* μ */,
                                                          "m", "",   "k",  "M",  "B",
                                                          "T", "q",  "Q",  "s",  "S",
                                                          "o", "n",  "d",  "u",  "D",
                                                          "T", "Qt", "Qd", "Sd", "St",
                                                          "O", "N",  "v",  "c"};

namespace {
// ln(v) / ln(10) rather than log10: the ratio lands just below 3 for 1000 and just below 6 for
// 1000000, which is what keeps those values at the lower power (1000, 1000k) as players know them.
double Log10ByRatio(double v) {
    return std::log(v) / std::log(10.0);
}

// The plain text of a number: the shortest form that reads back to the same value.
std::string DefaultText(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    if (x == 0) return "0";
    char buf[48];
    int digits = 17;
    for (int p = 1; p <= 17; ++p) {
        std::snprintf(buf, sizeof buf, "%.*g", p, x);
        if (std::strtod(buf, nullptr) == x) {
            digits = p;
            break;
        }
    }
    // Everyday magnitudes are written out in full (1500, not 1.5e+03).
    int exp10 = int(std::floor(std::log10(std::fabs(x))));
    if (exp10 >= -5 && exp10 < 15) {
        int decimals = digits - 1 - exp10;
        std::snprintf(buf, sizeof buf, "%.*f", decimals > 0 ? decimals : 0, x);
    }
    return buf;
}

// "%.*f" of c, written without printf for the everyday case: printf of a double costs more than
// the whole rest of the format, and coin labels call this on every change. Rounds the exact
// binary value half to even, as printf does. Returns false where c·10^n is not small enough to
// round exactly in doubles; the caller then falls back to printf.
bool FixedText(double c, int n, std::string& out) {
    static constexpr double kPow10[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (n < 0 || n > 15) return false;
    const double scale = kPow10[n];
    const double p = c * scale;
    if (!(p >= 1.0 && p < 4503599627370496.0)) return false;  // [1, 2^52)
    const double err = std::fma(c, scale, -p);                // c·scale == p + err exactly
    const double whole = std::floor(p);
    const double halfGap = (p - whole) - 0.5;  // exact in this range
    auto k = static_cast<unsigned long long>(whole);
    if (halfGap > -err || (halfGap == -err && (k & 1u))) ++k;

    char digits[24];
    int len = 0;
    do {
        digits[len++] = char('0' + k % 10);
        k /= 10;
    } while (k != 0);
    while (len < n + 1) digits[len++] = '0';
    for (int i = len - 1; i >= 0; --i) {
        if (i == n - 1) out += '.';
        out += digits[i];
    }
    return true;
}
}  // namespace

std::string FormatNumber::numberFormat(double x, int significant_digits) {
    if (!std::isfinite(x) || significant_digits <= 0 || x == 0) return DefaultText(x);
    const bool negative = x < 0;
    const double v = std::fabs(x);

    const int d = 3 * int(std::floor(Log10ByRatio(v) / 3.0));
    const double c = v * std::pow(10.0, -d);
    const int e = c == 0 ? 0 : int(std::floor(Log10ByRatio(c))) + 1;
    int n = significant_digits - e;
    if (n > 15) n = 15;
    if (n < 0) n = 0;

    // The exact binary value is rounded and exact halves go to even (999.5 -> 1000).
    std::string result;
    if (negative) result += '-';
    if (!FixedText(c, n, result)) {
        char out[96];
        int len = std::snprintf(out, sizeof out, "%.*f", n, c);
        if (len < 0 || len >= int(sizeof out)) return DefaultText(x);
        result.append(out, size_t(len));
    }
    if (d != 0) {
        const int index = d / 3 + 6;
        if (d >= -20 && index < kPrefixCount) {
            result += prefixes[index];
        } else {
            result +=
                "\xC2\xB7"
                "10^";  // ·10^
            result += std::to_string(d);
        }
    }
    return result;
}

}  // namespace lumo
