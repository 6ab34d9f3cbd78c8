#include "engine/element_format.h"

#include "engine/omm_csv.h"
#include "engine/two_line_elements.h"

namespace orbilo {

ElementFormat detectElementFormat(std::string_view head) {
    const size_t first = head.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos) {
        const std::string_view start = head.substr(first);
        if (start[0] == '{' || start[0] == '[') return ElementFormat::OmmJson;
        for (const std::string_view tag : {"<?xml", "<ndm", "<omm"})
            if (start.substr(0, tag.size()) == tag) return ElementFormat::OmmXml;
    }
    std::string_view line = head.substr(0, head.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (isElementLine1(line)) return ElementFormat::TwoLine;
    if (isOmmCsvHeader(line)) return ElementFormat::OmmCsv;
    return ElementFormat::ThreeLine;
}

}  // namespace orbilo
