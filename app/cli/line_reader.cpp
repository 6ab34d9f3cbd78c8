/*
 * Reads a file byte by byte into lines of bounded length, counting them and noting whether each
 * had a line end. For "a\nb" next gives a with a line end, b without one, then End.
 */
#include "app/cli/line_reader.h"

#include <sys/stat.h>

namespace orbilo::cli {

LineReader::LineReader(const std::string& path, size_t maxBytes)
    : file_(std::fopen(path.c_str(), "rb")), maxBytes_(maxBytes) {}

LineReader::~LineReader() {
    if (file_) std::fclose(file_);
}

LineReader::Result LineReader::next(std::string& line) {
    line.clear();
    if (!file_) return Result::Failed;
    for (;;) {
        const int c = getc_unlocked(file_);
        if (c == EOF) {
            if (std::ferror(file_)) return Result::Failed;
            if (line.empty()) return Result::End;
            ended_ = false;
            ++number_;
            return Result::Line;
        }
        if (c == '\n') {
            ended_ = true;
            ++number_;
            return Result::Line;
        }
        // Tested before the byte is added, so a line of exactly maxBytes_ bytes still passes.
        if (line.size() == maxBytes_) return Result::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

bool LineReader::endsWithLineEnd() {
    struct stat st {};
    if (!file_ || ::fstat(fileno(file_), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return true;
    const long at = std::ftell(file_);
    if (at < 0 || std::fseek(file_, -1, SEEK_END) != 0) return true;
    const int last = getc_unlocked(file_);
    // Goes back to the saved position, so that next continues where it was.
    std::fseek(file_, at, SEEK_SET);
    return last == '\n';
}

}  // namespace orbilo::cli
