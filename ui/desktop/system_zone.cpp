/*
 * Gives the system time zone's offset from UTC in hours at the given instant, so daylight saving
 * follows that date.
 */
#include "ui/desktop/system_zone.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>

namespace orbilo {

double localOffsetHours(JulianDate utc) {
    const qint64 ms = std::llround((utc - 2440587.5) * 86400000.0);
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    return QTimeZone::systemTimeZone().offsetFromUtc(when) / 3600.0;
}

}  // namespace orbilo
