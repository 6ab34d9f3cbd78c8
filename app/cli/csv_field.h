#pragma once
// CSV fields as the tool writes and reads them: a field is quoted, with
// quotes doubled, when it holds a comma or a quote.
#include <string>
#include <vector>

namespace orbilo::cli {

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
inline std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else
                quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else if (!(c == '\r' && i + 1 == line.size())) {
            fields.back() += c;
        }
    }
    return fields;
}

}  // namespace orbilo::cli
