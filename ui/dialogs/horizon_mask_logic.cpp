/*
 * Turns mask points into short text for editing and reads edited rows back. Reading trims both
 * fields, skips blank rows and stops at the first row readMaskPoint refuses.
 */
#include "ui/dialogs/horizon_mask_logic.h"

#include "engine/fixed_text.h"

namespace orbilo {
namespace {

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    // Covers empty text as well as all blanks; past this line the search for the last non-blank
    // must succeed.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The two decimals put a point in the text that stops the stripping of zeros: 120 goes from
// "120.00" to "120." to "120", not "12".
std::string shortNumber(double value) {
    std::string out;
    appendFixed(out, value, 2);
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

}  // namespace

std::vector<MaskRowText> maskRows(const HorizonMask& mask) {
    std::vector<MaskRowText> rows;
    for (const MaskPoint& p : mask.points()) rows.push_back({shortNumber(p.azimuthDeg), shortNumber(p.elevationDeg)});
    return rows;
}

MaskEdit readMaskRows(const std::vector<MaskRowText>& rows) {
    MaskEdit edit;
    std::vector<MaskPoint> points;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string az = trimmed(rows[i].azimuth), el = trimmed(rows[i].elevation);
        if (az.empty() && el.empty()) continue;
        MaskPoint p;
        std::string problem;
        if (!readMaskPoint(az, el, p, problem)) {
            // Skipped blank rows count too; the mask in edit is still the default one here.
            edit.error = "Row " + std::to_string(i + 1) + ": " + problem + ".";
            return edit;
        }
        points.push_back(p);
    }
    edit.mask = HorizonMask(std::move(points));
    return edit;
}

}  // namespace orbilo
