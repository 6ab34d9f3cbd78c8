/*
 * Walks the text one code point at a time, joining surrogate pairs, encoding each result into a
 * four-byte scratch buffer and copying that group out only if all of it still fits, so a cut never
 * splits a multi-byte character.
 */
#include "engine/narrow_text.h"

#include <cstring>

namespace orbilo {

namespace {

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The code point starting at text[i]; i moves past it.
char32_t nextCodePoint(std::u16string_view text, size_t& i) {
    const char32_t u = text[i++];
    if (isHighSurrogate(u) && i < text.size() && isLowSurrogate(text[i])) {
        // Each half carries ten bits of the value above 0x10000: D83D DE00 gives 0x10000 + (0x3D
        // << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((u - 0xD800) << 10) + (text[i++] - 0xDC00);
    }
    if (isHighSurrogate(u) || isLowSurrogate(u)) return U'?';
    return u;
}

size_t encodeUtf8(char32_t cp, char (&bytes)[4]) {
    auto byte = [](char32_t v) { return static_cast<char>(v); };
    if (cp < 0x80) {
        bytes[0] = byte(cp);
        return 1;
    }
    if (cp < 0x800) {
        bytes[0] = byte(0xC0 | (cp >> 6));
        bytes[1] = byte(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        bytes[0] = byte(0xE0 | (cp >> 12));
        bytes[1] = byte(0x80 | ((cp >> 6) & 0x3F));
        bytes[2] = byte(0x80 | (cp & 0x3F));
        return 3;
    }
    bytes[0] = byte(0xF0 | (cp >> 18));
    bytes[1] = byte(0x80 | ((cp >> 12) & 0x3F));
    bytes[2] = byte(0x80 | ((cp >> 6) & 0x3F));
    bytes[3] = byte(0x80 | (cp & 0x3F));
    return 4;
}

}  // namespace

bool toNarrowText(std::u16string_view text, char* out, size_t capacity) {
    // There is no byte even for the terminator here, so only an empty text counts as fitted.
    if (out == nullptr || capacity == 0) return text.empty();
    const size_t room = capacity - 1;  // the terminator's byte is kept free
    size_t used = 0;
    bool fitted = true;
    for (size_t i = 0; i < text.size();) {
        char bytes[4];
        const size_t n = encodeUtf8(nextCodePoint(text, i), bytes);
        // used never exceeds room, so this unsigned subtraction cannot wrap.
        if (n > room - used) {
            fitted = false;
            break;
        }
        std::memcpy(out + used, bytes, n);
        used += n;
    }
    out[used] = '\0';
    return fitted;
}

}  // namespace orbilo
