#include "engine/element_format.h"

#include "engine/omm_csv.h"
#include "engine/two_line_elements.h"

namespace orbilo {

namespace {

// The first line that is neither blank nor a comment, without its line ending.
std::string_view firstContentLine(std::string_view text) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!isBlankLine(line) && !isCommentLine(line)) return line;
        // A last line without a newline ends the search: npos + 1 wraps to 0, so remove_prefix
        // would drop nothing and the loop would never finish.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return {};
}

}  // namespace

bool isBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool isCommentLine(std::string_view line) { return !line.empty() && line[0] == '#'; }

ElementFormat detectElementFormat(std::string_view head) {
    const size_t first = head.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos) {
        const std::string_view start = head.substr(first);
        if (start[0] == '{' || start[0] == '[') return ElementFormat::OmmJson;
        for (const std::string_view tag : {"<?xml", "<ndm", "<omm"})
            if (start.substr(0, tag.size()) == tag) return ElementFormat::OmmXml;
    }
    const std::string_view line = firstContentLine(head);
    if (isElementLine1(line)) return ElementFormat::TwoLine;
    if (isOmmCsvHeader(line)) return ElementFormat::OmmCsv;
    return ElementFormat::ThreeLine;
}

}  // namespace orbilo
