#include "engine/element_file.h"

#include <cstring>

#include "engine/two_line_elements.h"

namespace orbilo {

namespace {

// Reads the file in reads of at most kElementFileReadMax characters, each
// ending after a line feed or when it is full, and counts the file's lines.
class LineReader {
public:
    explicit LineReader(std::FILE* file) : file_(file) {}

    // False at the end of the file (nothing read) or on a read error.
    bool next(std::string& line, long& lineNumber) {
        line.clear();
        lineNumber = nextLine_;
        while (line.size() < kElementFileReadMax) {
            int c = std::getc(file_);
            if (c == EOF) break;
            if (c == '\r') {
                const int after = std::getc(file_);
                if (after == '\n') c = '\n';
                else if (after != EOF) std::ungetc(after, file_);
            }
            line.push_back(static_cast<char>(c));
            if (c == '\n') {
                ++nextLine_;
                break;
            }
        }
        return !line.empty() && !failed();
    }

    bool failed() const { return std::ferror(file_) != 0; }

private:
    std::FILE* file_;
    long nextLine_ = 1;
};

bool isBlank(std::string_view line) {
    for (const char c : line)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

}  // namespace

void satNameFromLine(std::string_view line, char (&name)[kSatNameMax + 1]) {
    if (line.substr(0, 2) == "0 ") line.remove_prefix(2);
    size_t n = 0;
    while (n < line.size() && n < kSatNameMax) {
        const auto c = static_cast<unsigned char>(line[n]);
        if (c < 32 || c > 126) break;
        ++n;
    }
    while (n > 0 && line[n - 1] == ' ') --n;
    std::memcpy(name, line.data(), n);
    name[n] = '\0';
}

bool readElementStream(std::FILE* file, const ElementGroupHandler& onGroup) {
    LineReader reader(file);
    std::string nameLine, line1, line2;
    long nameLineNumber = 0, unused = 0;
    while (reader.next(nameLine, nameLineNumber)) {
        ElementGroup group;
        group.lineNumber = nameLineNumber;
        satNameFromLine(nameLine, group.name);
        const bool hasLine1 = reader.next(line1, unused);
        if (!hasLine1 || !reader.next(line2, unused)) {
            if (!reader.failed() && (!isBlank(nameLine) || (hasLine1 && !isBlank(line1)))) onGroup(group);
            break;
        }
        group.parsed = parseTwoLineElements(group.elements, line1, line2) == 1;
        group.checksumsMatch = elementLineChecksumMatches(line1) && elementLineChecksumMatches(line2);
        if (!onGroup(group)) break;
    }
    return !reader.failed();
}

bool elementLineChecksumMatches(std::string_view line) {
    constexpr size_t kChecksumColumn = 68;
    if (line.size() <= kChecksumColumn) return false;
    int sum = 0;
    for (size_t i = 0; i < kChecksumColumn; ++i) {
        if (line[i] >= '0' && line[i] <= '9') sum += line[i] - '0';
        else if (line[i] == '-') sum += 1;
    }
    return line[kChecksumColumn] == static_cast<char>('0' + sum % 10);
}

bool readElementFile(const std::string& path, const ElementGroupHandler& onGroup) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return false;
    const bool ok = readElementStream(file, onGroup);
    std::fclose(file);
    return ok;
}

}  // namespace orbilo
