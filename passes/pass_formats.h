#pragma once
// The texts of a pass list written out, by orbilo-cli passes and by the
// program's export: CSV rows, JSON objects and iCalendar
// events, one pass at a time, so that workers can format passes as they
// find them.
#include <cstdint>
#include <string>
#include <vector>

#include "passes/pass_record.h"
#include "passes/pass_search_settings.h"

namespace orbilo {

enum class PassFormat { Csv, Json, Ics };

// Where the pass number goes in a samples row: the pass numbers follow the
// output order, known only when the pass is written.
constexpr char kPassNumberMark = '\x01';

struct PassContext {
    std::string observerField;  // CSV field (or JSON string) of the observer's name; empty with one observer
    std::string observerName;   // as given; empty with one observer
    double latitudeDeg = 0.0, longitudeDeg = 0.0;
    size_t observerIndex = 0;
    PassMode mode = PassMode::VisibleOnly;
    bool samples = false;
    bool mergeKey = false;  // a shard's run: a merge_key column last
};

std::string passCsvHeader(const PassContext& context);
// One row, or with samples nine rows holding kPassNumberMark.
std::string passCsvRows(const PassContext& context, const std::string& nameField, uint32_t satellite,
                        const PassRecord& pass);

// One JSON object (no separator), for an array of passes.
std::string passJson(const PassContext& context, const std::string& name, const PassRecord& pass);

// iCalendar (RFC 5545): lines end in CRLF and are folded at 75 octets.
std::string icsHeader();
std::string icsFooter();
// DTSTAMP is `stamp` (the window start), so that the output depends on the
// inputs alone.
std::string icsEvent(const PassContext& context, const std::string& name, uint32_t satellite,
                     const PassRecord& pass, double stamp);

// The merge_key field (with its comma) of a pass in a shard's run: the
// observer, the start time and the satellite, each as appendHex16 writes it,
// so that keys compare as texts with the observer first.
void appendPassMergeKey(std::string& out, size_t observer, double startTime, size_t satellite);

// The text around and between the passes of a list in each format.
struct PassListFraming {
    std::string before, between, after;
    // A JSON array that holds passes ends its last one with a line end.
    std::string afterPasses(bool anyPass) const { return (anyPass && between == ",\n" ? "\n" : "") + after; }
};
PassListFraming passListFraming(PassFormat format, const PassContext& context);

// 16-point compass direction of an azimuth in degrees ("N", "NNE", ...).
const char* compassPoint(double azimuthDeg);

}  // namespace orbilo
