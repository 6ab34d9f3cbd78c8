// OMM documents from outside: any bytes given to the JSON, CSV and XML
// readers end without fault, every record's elements are finite and in the
// ranges the readers promise when they are read, and the first of them pass
// the propagation checks.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/omm_csv.h"
#include "engine/omm_json.h"
#include "engine/omm_record.h"
#include "engine/omm_xml.h"
#include "fuzz/orbit_checks.h"

using namespace orbilo;

namespace {

constexpr int kCheckedSatellites = 4;

void checkRecord(const OmmRecord& record, int& checked) {
    ElementSet el;
    std::string problem;
    const bool read = elementsFromOmm(record, el, problem);
    if (read != problem.empty()) fuzz::fuzzFailure("omm: a record was read and refused at once");
    char name[kSatNameMax + 1];
    ommSatName(record, name);
    if (std::memchr(name, '\0', sizeof name) == nullptr) fuzz::fuzzFailure("omm: a name without its end");
    if (!read) return;
    for (const double v : {el.epochJd, el.meanMotionDot, el.meanMotionDDot, el.bstar, el.inclination, el.raan,
                           el.eccentricity, el.argPerigee, el.meanAnomaly, el.meanMotion})
        if (!std::isfinite(v)) fuzz::fuzzFailure("omm: elements that are not finite");
    if (el.eccentricity < 0.0 || el.eccentricity >= 1.0 || el.meanMotion <= 0.0)
        fuzz::fuzzFailure("omm: elements outside their range");
    if (checked++ < kCheckedSatellites) fuzz::checkPropagation(el);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int checked = 0;
    const OmmRecordHandler onRecord = [&](const OmmRecord& record) {
        checkRecord(record, checked);
        return true;
    };
    readOmmJson(text, onRecord);
    readOmmCsv(text, onRecord);
    readOmmXml(text, onRecord);
    return 0;
}
