#include "engine/element_age.h"

#include <algorithm>
#include <cmath>

namespace orbilo {

namespace {
constexpr double kAgeLimitDays = 1e7;
}

int elementAgeDays(const ElementSet& elements, JulianDate nowUtc) {
    // A damaged record may carry any epoch; keep the conversion defined.
    const double days = nowUtc - elements.epochJd;
    if (!std::isfinite(days)) return 0;
    return static_cast<int>(std::clamp(days, -kAgeLimitDays, kAgeLimitDays));
}

}  // namespace orbilo
