#pragma once
// Reading two-line element files: groups of a name line and two element
// lines. Every reader of such files (the import of the satellite list, the
// command-line tool) goes through readElementFile, so all read them alike.
//
// The file is read strictly in groups of three lines, with no
// resynchronisation on blank or extra lines. Lines left over at the end that
// do not make up a whole group (a last group cut short) are handed on as one
// group that did not parse, unless they are all blank. Each read takes at most
// kElementFileReadMax characters, the line ending included, so a longer line
// counts as several. A carriage return before a line feed counts as part of
// the line ending. Memory use does not grow with the file.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "engine/element_set.h"

namespace orbilo {

constexpr size_t kElementFileReadMax = 126;
constexpr size_t kSatNameMax = 23;  // bytes, without the terminator

// One three-line group.
struct ElementGroup {
    long lineNumber = 0;             // 1-based line of the name line in the file
    char name[kSatNameMax + 1] = {};  // NUL-terminated
    bool parsed = false;             // the two element lines parsed
    bool checksumsMatch = false;     // both lines end in the right checksum digit
    ElementSet elements;             // complete only when parsed
};

// Called for every group in file order; returning false stops the reading.
using ElementGroupHandler = std::function<bool(const ElementGroup&)>;

// False when the file cannot be opened or a read fails (a directory, an I/O
// error); the groups before the failure have been handed on.
bool readElementFile(const std::string& path, const ElementGroupHandler& onGroup);
bool readElementStream(std::FILE* file, const ElementGroupHandler& onGroup);

// The satellite name of a name line: its first 23 characters after a leading
// "0 " (the catalogues' name-line prefix), cut at the first byte outside the
// printable range 32..126 (the line ending included), trailing blanks removed.
void satNameFromLine(std::string_view line, char (&name)[kSatNameMax + 1]);

// True when column 69 of an element line holds the checksum of columns 1-68
// (the sum of the digits, each minus sign counting 1, modulo 10).
bool elementLineChecksumMatches(std::string_view line);

}  // namespace orbilo
