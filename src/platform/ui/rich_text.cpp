/*
 * Turns text with colour tags into plain runs of one colour each. ParseRichText walks the string
 * once, asks ReadTag at each '<', and keeps a stack of colours whose top applies to the characters
 * being collected. StripRichText goes through the same parser, so both agree on what counts as a
 * tag.
 */
#include "platform/ui/rich_text.h"

namespace lumo {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Tries to read a colour tag at text[i]; on success sets len to the tag's length.
enum class Tag { None, Open, Close };
// On None, len and color stay untouched and the caller keeps the '<' as text.
Tag ReadTag(const std::string& text, size_t i, size_t& len, Vec4& color) {
    if (text.compare(i, 8, "</color>") == 0) {
        len = 8;
        return Tag::Close;
    }
    // start lands on the '#' in both forms: "<#FF0000>" at i = 0 gives start 1, end 8 and len 9.
    size_t start;
    if (text.compare(i, 7, "<color=") == 0)
        start = i + 7;
    else if (text.compare(i, 2, "<#") == 0)
        start = i + 1;
    else
        return Tag::None;
    size_t end = text.find('>', start);
    // Nine characters is the longest value, '#' plus eight digits.
    if (end == std::string::npos || end - start > 9) return Tag::None;
    std::string value = text.substr(start, end - start);
    // ParseHexColor accepts a bare number, so this check is what keeps "<color=FF0000>" literal.
    if (value.empty() || value[0] != '#') return Tag::None;
    if (!ParseHexColor(value, color)) return Tag::None;
    len = end + 1 - i;
    return Tag::Open;
}
}  // namespace

bool ParseHexColor(const std::string& hex, Vec4& out) {
    size_t p = (!hex.empty() && hex[0] == '#') ? 1 : 0;
    size_t n = hex.size() - p;
    if (n != 6 && n != 8) return false;
    // Six digits leave alpha at 1.
    float c[4] = {0, 0, 0, 1};
    for (size_t k = 0; k < n / 2; ++k) {
        int hi = HexDigit(hex[p + 2 * k]), lo = HexDigit(hex[p + 2 * k + 1]);
        if (hi < 0 || lo < 0) return false;
        c[k] = float(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

std::vector<TextRun> ParseRichText(const std::string& text, Vec4 baseColor) {
    std::vector<TextRun> runs;
    // The base colour at the bottom is never popped, so stack.back() is always valid.
    std::vector<Vec4> stack{baseColor};
    std::string current;
    auto flush = [&] {
        if (!current.empty()) runs.push_back({current, stack.back()});
        current.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            size_t len = 0;
            Vec4 color;
            Tag t = ReadTag(text, i, len, color);
            if (t == Tag::Open) {
                // Text collected so far belongs to the outer colour, so it must go out before the
                // push.
                flush();
                // Tags tint but never make text more opaque than the label itself.
                color.a *= baseColor.a;
                stack.push_back(color);
                i += len;
                continue;
            }
            if (t == Tag::Close) {
                flush();
                // A surplus closing tag vanishes from the text but changes no colour.
                if (stack.size() > 1) stack.pop_back();
                i += len;
                continue;
            }
        }
        current += text[i++];
    }
    flush();
    return runs;
}

std::string StripRichText(const std::string& text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text, Vec4(1))) out += r.text;
    return out;
}

}  // namespace lumo
