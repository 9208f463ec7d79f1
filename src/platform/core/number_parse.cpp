#include "platform/core/number_parse.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace lumo {
namespace {
// from_chars takes no leading '+', but people write "+5"; one plus is allowed before a digit or a
// point, never before another sign.
bool StripPlus(std::string_view& text) {
    if (text.empty()) return false;
    if (text[0] == '+') {
        text.remove_prefix(1);
        if (text.empty() || text[0] == '+' || text[0] == '-') return false;
    }
    return true;
}

template <typename T>
bool WholeText(std::string_view text, T& v) {
    if (!StripPlus(text)) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size();
}

// The browser build's C++ library has no floating-point from_chars, so decimals go through strtod
// with the same rule: no leading space, no hexadecimal, nothing after the number.
bool WholeText(std::string_view text, double& v) {
    if (!StripPlus(text)) return false;
    if (std::isspace(static_cast<unsigned char>(text[0]))) return false;
    std::string_view digits = text[0] == '-' ? text.substr(1) : text;
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
    std::string copy(text);
    char* end = nullptr;
    v = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
}
}  // namespace

namespace detail {
bool ParseSigned(std::string_view text, long long& out) {
    return WholeText(text, out);
}

bool ParseUnsigned(std::string_view text, unsigned long long& out) {
    // from_chars reads no minus sign for an unsigned type, but say so plainly: "-0" is not a count.
    if (!text.empty() && text[0] == '-') return false;
    return WholeText(text, out);
}
}  // namespace detail

bool ParseDouble(std::string_view text, double& out, double min, double max) {
    double v = 0;
    // from_chars reads "inf" and "nan" too; they are refused with every other non-finite value.
    if (!WholeText(text, v) || !std::isfinite(v) || v < min || v > max) return false;
    out = v;
    return true;
}

bool ParseFloat(std::string_view text, float& out, float min, float max) {
    double v = 0;
    if (!ParseDouble(text, v, min, max)) return false;
    return DoubleToFloat(v, out);
}

bool DoubleToFloat(double v, float& out) {
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) return false;
    out = float(v);
    return true;
}

}  // namespace lumo
