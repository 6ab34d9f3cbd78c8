#pragma once
// Conversion of UTF-16 text to the 8-bit text stored in fixed-size fields.
#include <cstddef>
#include <string_view>

namespace orbilo {

// Converts the text to the 8-bit text of the system code page (UTF-8 here)
// and terminates it, using at most capacity bytes including the terminator.
// A text that does not fit is cut after its last whole character that does;
// the result says whether the whole text fitted. Nothing is written when
// capacity is 0. Unpaired surrogates become '?'.
bool toNarrowText(std::u16string_view text, char* out, size_t capacity);

}  // namespace orbilo
