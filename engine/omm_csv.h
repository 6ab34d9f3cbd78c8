#pragma once
// Orbit Mean-Elements Messages in CSV: a header line naming the columns
// (OBJECT_NAME, EPOCH, MEAN_MOTION, ...), then one record per line. Fields
// may be quoted ("..." with "" for a quote inside); a line ending inside
// quotes is not supported, as no element data needs one. Blank lines are
// skipped; either line ending is taken.
#include <string>
#include <string_view>
#include <vector>

#include "engine/omm_record.h"

namespace orbilo {

OmmDocumentError readOmmCsv(std::string_view text, const OmmRecordHandler& onRecord);

// The fields of one CSV line, unquoted. False when a quote is left open.
bool splitCsvLine(std::string_view line, std::vector<std::string>& fields);

// True when the line is a header naming at least the catalogue number, the
// epoch and the mean motion among its columns.
bool isOmmCsvHeader(std::string_view line);

}  // namespace orbilo
