#pragma once
// Orbit Mean-Elements Messages in JSON: a list of record objects, or one
// record object. Each object's known keys are read as text (strings and
// numbers alike, numbers as they are written); nested values make the key
// unusable. The document is parsed as a stream of events, so memory holds
// one record, and nesting deeper than a few levels is refused.
#include <string_view>

#include "engine/omm_record.h"

namespace orbilo {

OmmDocumentError readOmmJson(std::string_view text, const OmmRecordHandler& onRecord);

}  // namespace orbilo
