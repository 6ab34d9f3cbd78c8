#include "ui/pages/sat_list_logic.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/constants.h"
#include "engine/message_box.h"
#include "engine/narrow_text.h"
#include "engine/propagator.h"

namespace orbilo {

namespace {

constexpr double kApproachingFloor = -0.087266;  // 5 degrees below the horizon
constexpr double kAgeLimitDays = 1e7;

std::string formatted(const char* format, auto... values) {
    char text[64];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

bool startsWithIgnoringCase(const char* name, const std::string& prefix) {
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (name[i] == '\0') return false;
        if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

}  // namespace

int elementAgeDays(const ElementSet& elements, JulianDate nowUtc) {
    // A damaged record may carry any epoch; keep the conversion defined.
    const double days = nowUtc - elements.epochJd;
    if (!std::isfinite(days)) return 0;
    return static_cast<int>(std::clamp(days, -kAgeLimitDays, kAgeLimitDays));
}

SatListRow satListRow(const SatDBInterface& db, int16_t viewIndex, JulianDate nowUtc) {
    SatListRow row;
    SatRecord record;
    if (!db.getByView(record, viewIndex)) return row;
    const int age = elementAgeDays(record.elements, nowUtc);
    row.present = true;
    row.selected = record.selected != 0;
    row.current = viewIndex == db.current();
    row.stale = age > kStaleElementDays;
    row.name = record.name;
    row.id = formatted("%ld", static_cast<long>(record.elements.noradId));
    row.age = formatted("%d", age);
    return row;
}

RowTap tapRow(SatDBInterface& db, int16_t row, int column) {
    RowTap tap;
    if (row < 0 || row >= db.count()) return tap;
    if (row != db.current()) {
        db.setCurrent(row);
        tap.currentMoved = db.current() == row;
    }
    if (column == kColumnBox) tap.toggled = db.setSelected(row, kSelectToggle);
    return tap;
}

bool tapHeading(SatDBInterface& db, int column) {
    switch (column) {
        case kColumnName: db.viewByName(); return true;
        case kColumnId: db.viewById(); return true;
        default: return false;
    }
}

void selectEvery(SatDBInterface& db, int op) {
    const int16_t n = db.count();
    for (int16_t i = 0; i < n; ++i) db.setSelected(i, op);
}

bool selectedByHorizon(const LookAngles& look) {
    return look.elevation >= 0.0 || (look.elevation >= kApproachingFloor && look.rangeRate < 0.0);
}

void selectAboveHorizon(SatDBInterface& db, const LocationRecord& location, JulianDate t) {
    ObserverFrame frame;
    frame.latitude = location.latitude;
    frame.longitude = location.longitude;
    frame.altitude = location.altitude;
    observerEci(frame, t);

    const int16_t n = db.count();
    for (int16_t i = 0; i < n; ++i) {
        SatRecord record;
        if (!db.getByView(record, i)) continue;
        DeepState deep;
        PropState prop;
        prop.deepState = &deep;
        initPropagator(prop, record.elements);
        SatState state;
        bool above = false;
        if (propagate(record.elements, prop, state, t) == kPropagateOk) {
            LookAngles look;
            lookAngles(look, frame, state);
            above = selectedByHorizon(look);
        }
        db.setSelected(i, above ? kSelectSet : kSelectClear);
    }
}

int deleteSelected(SatDBInterface& db) {
    // The views keep showing deleted records until the rebuild, so the walk
    // runs over the count taken before it.
    const int16_t n = db.count();
    int deleted = 0;
    for (int16_t i = 0; i < n; ++i) {
        SatRecord record;
        if (db.getByView(record, i) && record.selected != 0) {
            db.deleteById(record.elements.noradId, false);
            ++deleted;
        }
    }
    db.rebuildViews();
    return deleted;
}

bool confirmDeletion() {
    MessageRequest request;
    request.caption = "Confirm";
    request.text = "Are you sure?";
    request.icon = MessageIcon::Question;
    request.buttons = MessageButtons::YesNo;
    request.defaultAnswer = MessageAnswer::No;
    return showMessage(request) == MessageAnswer::Yes;
}

bool renameSatellite(SatDBInterface& db, SatRecord record, std::u16string_view typedName) {
    char name[sizeof record.name] = {};
    toNarrowText(typedName, name, sizeof name);
    if (std::strncmp(name, record.name, sizeof name) == 0) return false;
    std::memcpy(record.name, name, sizeof name);
    bool isNew = false;
    return db.addOrReplace(record, isNew, false);
}

int16_t TypeAhead::type(char c, uint32_t nowMs, const SatDBInterface& db) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte > 126) return -1;
    // Wrapping subtraction: the counter wraps at 2^32.
    if (typed_.empty() || nowMs - lastMs_ > kWindowMs) typed_.clear();
    lastMs_ = nowMs;
    if (typed_.empty() && c == ' ') return -1;  // a leading blank finds nothing useful
    typed_.push_back(c);

    const int16_t n = db.count();
    for (int16_t i = 0; i < n; ++i) {
        SatRecord record;
        if (db.getByView(record, i) && startsWithIgnoringCase(record.name, typed_)) return i;
    }
    return -1;
}

SatDetailTexts satDetailTexts(const SatRecord& record, JulianDate nowUtc) {
    const ElementSet& e = record.elements;
    DeepState deep;
    PropState prop;
    prop.deepState = &deep;
    initPropagator(prop, e);

    char piece[sizeof e.launchPiece + 1] = {};
    for (size_t i = 0; i < sizeof e.launchPiece && e.launchPiece[i] != '\0'; ++i) piece[i] = e.launchPiece[i];

    SatDetailTexts texts;
    texts.noradId = formatted("%d", e.noradId);
    texts.designation = formatted("%d-%d%s", e.launchYear, e.launchNumber, piece);
    texts.inclination = formatted("%.15g", e.inclination * kRadian);
    texts.period = formatted("%.15g", e.meanMotion != 0.0 ? kTwoPi / e.meanMotion : 0.0);
    texts.semiMajorAxis = formatted("%.15g", prop.aodp * kEarthRadiusKm);
    texts.eccentricity = formatted("%.15g", e.eccentricity);
    texts.age = formatted("%d", elementAgeDays(e, nowUtc));
    return texts;
}

}  // namespace orbilo
