#pragma once
// Text files read line by line with a bound on the length of a line, so that
// a file without line ends (/dev/zero, a binary file) costs no more memory
// than one line may take.
#include <cstddef>
#include <cstdio>
#include <string>

namespace orbilo::cli {

// Longer than any line the tool's own outputs or a stations file hold.
constexpr size_t kMaxLineBytes = 64 * 1024;

class LineReader {
public:
    enum class Result { Line, End, TooLong, Failed };

    explicit LineReader(const std::string& path, size_t maxBytes = kMaxLineBytes);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool opened() const { return file_ != nullptr; }
    // The next line into line, without its line end. TooLong when it runs
    // past the bound (the reader stops there), Failed on a read error.
    Result next(std::string& line);
    // Whether the line just read ended with a line end, rather than with
    // the end of the file.
    bool lineEnded() const { return ended_; }
    // Lines read so far.
    long lineNumber() const { return number_; }
    size_t maxBytes() const { return maxBytes_; }
    // Whether the file, when it can be looked at from its end (a regular
    // file), ends with a line end or is empty; true when it cannot be told.
    bool endsWithLineEnd();

private:
    std::FILE* file_ = nullptr;
    size_t maxBytes_;
    bool ended_ = true;
    long number_ = 0;
};

}  // namespace orbilo::cli
