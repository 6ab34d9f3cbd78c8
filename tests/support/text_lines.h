#pragma once
// The lines of a program's output, without their line ends.
#include <sstream>
#include <string>
#include <vector>

namespace orbilo::test {

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

}  // namespace orbilo::test
