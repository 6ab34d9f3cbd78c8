/*
 * Builds the whole export as one string: the framing's opening text, one entry per pass in the
 * given order, and the closing text. The observer's radians become degrees once, in the context
 * shared by the framing and the entries.
 */
#include "passes/upcoming_export.h"

#include "engine/constants.h"
#include "engine/csv_field.h"

namespace orbilo {

std::string upcomingPassesText(const std::vector<UpcomingPass>& passes, PassFormat format, const GeoPoint& observer,
                               PassMode mode, JulianDate stamp) {
    PassContext context;
    context.latitudeDeg = observer.latitudeRad * kRadian;
    context.longitudeDeg = observer.longitudeRad * kRadian;
    context.mode = mode;
    const PassListFraming framing = passListFraming(format, context);
    std::string out = framing.before;
    for (size_t i = 0; i < passes.size(); ++i) {
        const UpcomingPass& p = passes[i];
        if (i) out += framing.between;
        switch (format) {
        case PassFormat::Csv: out += passCsvRows(context, csvField(p.name), p.satellite, p.pass); break;
        // Only the CSV name goes through csvField; the other two writers get it as it is.
        case PassFormat::Json: out += passJson(context, p.name, p.pass); break;
        case PassFormat::Ics: out += icsEvent(context, p.name, p.satellite, p.pass, stamp); break;
        }
    }
    return out + framing.afterPasses(!passes.empty());
}

}  // namespace orbilo
