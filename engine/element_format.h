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

// `head` is the start of the file after a byte-order mark: at least up to the
// end of its first line that is neither blank nor a comment. JSON starts with
// '{' or '[', XML with "<?xml", "<ndm" or "<omm" (after white space); a first
// such line that is element line 1 makes a two-line file, one that names the
// catalogue number, epoch and mean motion columns a CSV file.
ElementFormat detectElementFormat(std::string_view head);

// Nothing but blanks, tabs and line-ending characters.
bool isBlankLine(std::string_view line);
// A line of notes in an element-line file: '#' in its first column.
bool isCommentLine(std::string_view line);

// The UTF-8 byte-order mark some editors put at the start of a text file.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace orbilo
