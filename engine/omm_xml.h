#pragma once
// Orbit Mean-Elements Messages in the CCSDS NDM/XML layout: an <ndm> holding
// one or many <omm> elements, or a lone <omm>. The known keys are read from
// the text of the elements of those names anywhere inside an <omm>
// (<metadata>, <meanElements>, <tleParameters>). Namespace prefixes are
// ignored. No document type, entity or external reference is processed.
#include <string_view>

#include "engine/omm_record.h"

namespace orbilo {

OmmDocumentError readOmmXml(std::string_view text, const OmmRecordHandler& onRecord);

}  // namespace orbilo
