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
// - A file whose first line (blank and comment lines aside) is element line 1
//   is read in groups of two lines, each satellite named by its catalogue
//   number; blank lines between groups are skipped.
// - Any other file is read in groups of three lines after any blank lines at
//   its start, strictly, with no resynchronisation on blank or extra lines.
//
// In element-line files, comment lines ('#' in the first column) are skipped
// wherever they are, and lines left over at the end that do not make up a
// whole group (a last group cut short) are handed on as a Leftover group,
// unless they are all blank. A line runs to its line feed, however long; only
// its first kElementLineKept characters are kept, so memory does not grow
// with the line or the file. A carriage return before a line feed counts as
// part of the line ending, which is not kept.
//
// Element lines are checked beyond their fields (engine/element_checks.h),
// and the values of every element set, of whatever kind of file, must lie in
// the ranges real orbits have; a group that fails says why in `problem`.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "engine/element_set.h"

namespace orbilo {

constexpr size_t kElementLineKept = 126;
constexpr size_t kSatNameMax = 23;  // bytes, without the terminator

enum class GroupKind {
    ElementSet,      // element lines with their line numbers, or an OMM record: parsed or not
    Other,           // lines that are not element lines; an OMM record with none of the known keys
    Leftover,        // lines at the end of an element-line file, too few for a group
    BrokenDocument,  // the rest of an OMM document that cannot be read, or one too large
};

// One satellite's group of lines, or one OMM record.
struct ElementGroup {
    GroupKind kind = GroupKind::ElementSet;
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
// with the reason after the name when it is known; for a document that
// cannot be read "Cannot read the elements: REASON."; for a leftover its
// reason, with the name when there is one.
std::string failedGroupMessage(const ElementGroup& group);

// Called for every group in file order; returning false stops the reading.
using ElementGroupHandler = std::function<bool(const ElementGroup&)>;

// False when the file cannot be opened or a read fails (a directory, an I/O
// error), and when a stop was requested (engine/stop_request.h) before the
// end; the groups before have been handed on.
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
