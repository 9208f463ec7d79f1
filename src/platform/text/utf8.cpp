/*
 * Checks, repairs and decodes UTF-8 byte by byte. Valid and Repaired walk the string with
 * ValidSequence, which judges one sequence at a time. Decode has its own walk, which looks at the
 * lead byte, the remaining length and the continuation bytes. Each walk moves on by at least one
 * byte or stops, so broken input cannot hang it.
 */
#include "platform/text/utf8.h"

namespace lumo {

namespace {
// Length of the valid sequence starting at s[i], or 0 when the byte there starts none.
size_t ValidSequence(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    size_t len = 0;
    // min is the smallest code point that needs this length, which exposes overlong forms: C0 80
    // decodes to 0, below 0x80, and is refused.
    uint32_t cp = 0, min = 0;
    if ((c >> 5) == 0x6)
        len = 2, cp = c & 0x1F, min = 0x80;
    else if ((c >> 4) == 0xE)
        len = 3, cp = c & 0x0F, min = 0x800;
    else if ((c >> 3) == 0x1E)
        len = 4, cp = c & 0x07, min = 0x10000;
    else
        return 0;
    // Must come before the loop, which reads up to s[i + len - 1].
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}
}  // namespace

bool Utf8::Valid(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        size_t len = ValidSequence(s, i);
        if (!len) return false;
        i += len;
    }
    return true;
}

std::string Utf8::Repaired(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t len = ValidSequence(s, i);
        if (len) {
            out.append(s, i, len);
            i += len;
        } else {
            // U+FFFD in UTF-8, three bytes for one bad byte, so the result can be longer than s.
            // Moving on by one byte lets a valid sequence right after it survive.
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

std::vector<uint32_t> Utf8::Decode(const std::string& s, std::vector<uint32_t>* offsets) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // These defaults stand for a byte that cannot start a sequence, such as a stray
        // continuation byte.
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            len = 2;
        } else if ((c >> 4) == 0xE) {
            len = 3;
        } else if ((c >> 3) == 0x1E) {
            len = 4;
        }
        if (len > 1) {
            bool ok = i + len <= s.size();
            // Keeps the payload bits of the lead byte; for length 3 the mask is 0xFF >> 4 = 0x0F.
            // E0 B8 81 gives 0, then 0x38, then 0xE01.
            uint32_t v = c & (0xFF >> (len + 1));
            for (size_t k = 1; ok && k < len; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + k]);
                if ((cc & 0xC0) != 0x80)
                    ok = false;
                else
                    v = (v << 6) | (cc & 0x3F);
            }
            // On failure the length falls back to 1, so the bytes after the lead are looked at
            // again on their own.
            if (ok)
                cp = v;
            else
                len = 1;
        }
        // Offsets are appended in step with the code points, and the vector is not cleared, so the
        // caller should pass an empty one.
        if (offsets) offsets->push_back(uint32_t(i));
        out.push_back(cp);
        i += len;
    }
    return out;
}

}  // namespace lumo
