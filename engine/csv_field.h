#pragma once
// CSV fields as the tool writes and reads them: a field is quoted, with
// quotes doubled, when it holds a comma or a quote.
#include <string>
#include <string_view>
#include <vector>

#include "engine/omm_csv.h"

namespace orbilo {

inline std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// The fields of one line, unquoted; a carriage return at the end is dropped.
inline std::vector<std::string> csvFields(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string> fields;
    splitCsvLine(line, fields);
    return fields;
}

}  // namespace orbilo
