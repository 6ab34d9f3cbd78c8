/*
 * UTF-16 text must come out as UTF-8 in a bounded buffer, cut between whole characters. Cases run
 * through convert, which fills its buffer with a marker before the call. The marker just past the
 * capacity then shows whether the conversion wrote too far.
 */
#include "engine/narrow_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace orbilo {
namespace {

struct Converted {
    std::string text;
    bool fitted;
    bool overrun;  // a byte past the capacity was touched
};

Converted convert(std::u16string_view text, size_t capacity) {
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    const bool fitted = toNarrowText(text, buffer, capacity);
    // At capacity 0 the buffer holds no terminator, so reading it as a C string would run off its
    // end.
    return {capacity ? std::string(buffer) : std::string(), fitted, buffer[capacity] != '#'};
}

TEST(NarrowText, ConvertsAndCutsOnWholeCharacters) {
    struct Case {
        std::u16string_view in;
        size_t capacity;
        const char* out;
        bool fitted;
    };
    // Capacity counts the terminating zero: "exactly8" needs 9 bytes, so 8 keep only seven
    // letters. The surrogate pair takes 4 bytes, which with x and the zero fills 6 exactly.
    const Case cases[] = {
        {u"ISS (ZARYA)", 24, "ISS (ZARYA)", true},
        {u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 24, "ABCDEFGHIJKLMNOPQRSTUVW", false},
        {u"exactly7", 9, "exactly7", true},
        {u"exactly8", 8, "exactly", false},
        {u"\u0158e\u017E", 24, "\xC5\x98" "e" "\xC5\xBE", true},
        {u"a\u0158", 3, "a", false},                       // the two-byte letter does not fit
        {u"\U0001F6F0x", 6, "\xF0\x9F\x9B\xB0x", true},    // surrogate pair
        {u"a\xD800" "b", 8, "a?b", true},                  // unpaired surrogate
        {u"", 1, "", true},
    };
    for (const Case& c : cases) {
        const Converted r = convert(c.in, c.capacity);
        EXPECT_EQ(r.text, c.out) << c.out;
        EXPECT_EQ(r.fitted, c.fitted) << c.out;
        EXPECT_FALSE(r.overrun) << c.out;
    }
}

TEST(NarrowText, ZeroCapacityWritesNothing) {
    const Converted r = convert(u"abc", 0);
    EXPECT_FALSE(r.fitted);
    EXPECT_FALSE(r.overrun);
}

}  // namespace
}  // namespace orbilo
