#pragma once
// The horizon mask dialog without the toolkit: the mask as rows of text to
// edit, and the rows read back into a mask or the message to show.
#include <string>
#include <vector>

#include "store/horizon_mask.h"

namespace orbilo {

struct MaskRowText {
    std::string azimuth, elevation;
    bool operator==(const MaskRowText&) const = default;
};

// "120", "12.5": numbers as the file writes them, without trailing zeros.
std::vector<MaskRowText> maskRows(const HorizonMask& mask);

struct MaskEdit {
    HorizonMask mask;
    std::string error;  // empty when every row was good
};
// Rows with both fields blank are skipped; the first bad row is named
// ("Row 2: the elevation must be a number from 0 to 90.").
MaskEdit readMaskRows(const std::vector<MaskRowText>& rows);

}  // namespace orbilo
