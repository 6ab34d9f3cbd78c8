#pragma once
// Which kind of element file a text is, told from its first bytes.
#include <string_view>

namespace orbilo {

enum class ElementFormat {
    ThreeLine,  // name line, line 1, line 2: everything not recognised as another kind
    TwoLine,    // line 1, line 2, without name lines
    OmmJson,
    OmmCsv,
    OmmXml,
};

// `head` is the start of the file after a byte-order mark: at least its first
// line, and up to its first character that is not white space. JSON starts
// with '{' or '[', XML with "<?xml", "<ndm" or "<omm" (after white space); a
// first line that is element line 1 makes a two-line file, one that names the
// catalogue number, epoch and mean motion columns a CSV file.
ElementFormat detectElementFormat(std::string_view head);

// The UTF-8 byte-order mark some editors put at the start of a text file.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace orbilo
