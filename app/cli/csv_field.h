#pragma once
// A text as one CSV field: quoted, with quotes doubled, when it holds a comma
// or a quote.
#include <string>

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

}  // namespace orbilo::cli
