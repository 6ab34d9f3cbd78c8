#pragma once
// Reading element files. Every reader of such files (the import of the
// satellite list, the command-line tool, the element update) goes through
// readElementFile, so all read them alike. The kind of file is told from its
// content (engine/element_format.h); a UTF-8 byte-order mark at the start is
// skipped:
//
// - OMM JSON, CSV and XML documents are read whole, up to kOmmDocumentMax
//   bytes (a larger file is one group that did not parse), and every record
//   is one group, numbered by its record number. A document that breaks off
//   or is not well formed ends in one group that did not parse, naming the
//   problem and its line; the records before it have been handed on.
// - A file whose first line is element line 1 is read in groups of two lines,
//   each satellite named by its catalogue number; blank lines between groups
//   are skipped.
// - Any other file is read strictly in groups of three lines, with no
//   resynchronisation on blank or extra lines.
//
// In element-line files, lines left over at the end that do not make up a
// whole group (a last group cut short) are handed on as one group that did
// not parse, unless they are all blank. Each read takes at most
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

// One satellite's group of lines, or one OMM record.
struct ElementGroup {
    long lineNumber = 0;             // 1-based line of its first line in the file; 0 when not known
    long recordNumber = 0;           // 1-based record number of an OMM record; 0 for element lines
    char name[kSatNameMax + 1] = {};  // NUL-terminated
    bool parsed = false;             // the elements were read
    bool checksumsMatch = false;     // both element lines end in the right checksum digit (OMM: always)
    std::string problem;             // why it did not parse, when that is known
    ElementSet elements;             // complete only when parsed
};

// Where the group is, for a message: "record 3" for an OMM record, else
// "line 12"; "the file" when neither is known.
std::string groupPlace(const ElementGroup& group);
// The message for a group that did not parse: "Error decoding TLE for NAME."
// with the reason after the name when it is known, or only the reason when
// the group has no name (a document that cannot be read).
std::string failedGroupMessage(const ElementGroup& group);

// Called for every group in file order; returning false stops the reading.
using ElementGroupHandler = std::function<bool(const ElementGroup&)>;

// False when the file cannot be opened or a read fails (a directory, an I/O
// error); the groups before the failure have been handed on.
bool readElementFile(const std::string& path, const ElementGroupHandler& onGroup);
bool readElementStream(std::FILE* file, const ElementGroupHandler& onGroup);
// The same for a text in memory (a download).
bool readElementText(std::string_view text, const ElementGroupHandler& onGroup);

// The satellite name of a name line: its first 23 characters after a leading
// "0 " (the catalogues' name-line prefix), cut at the first byte outside the
// printable range 32..126 (the line ending included), trailing blanks removed.
void satNameFromLine(std::string_view line, char (&name)[kSatNameMax + 1]);

// The name of a satellite known only by its catalogue number: the number.
void satNameFromNumber(long long catalogueNumber, char (&name)[kSatNameMax + 1]);

// True when column 69 of an element line holds the checksum of columns 1-68
// (the sum of the digits, each minus sign counting 1, modulo 10).
bool elementLineChecksumMatches(std::string_view line);

}  // namespace orbilo
