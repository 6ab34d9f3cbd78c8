#pragma once
// A satellite database file for update tests: the station, renamed and
// selected by the user, and optionally the Hubble, not selected.
#include <cstring>

#include "store/element_update.h"
#include "store/sat_db.h"
#include "support/omm_fixtures.h"

namespace orbilo::test {

constexpr const char* kHstThreeLine =
    "HST\n1 20580U 90037B   26289.81451817  .00006765  00000+0  20539-3 0  9991\n"
    "2 20580  28.4738 328.5189 0002049  75.0606 285.0217 15.31972242807235\n";

// Saves it as "obSatDB.dat" in the data folder of the system services.
inline void saveStationDatabase(bool withHubble) {
    SatDB db;
    bool isNew = false;
    SatRecord iss = readSourceElements("", issForms().threeLine()).records.at(0);
    std::strcpy(iss.name, "MY STATION");
    iss.selected = 1;
    db.addOrReplace(iss, isNew, false);
    if (withHubble) db.addOrReplace(readSourceElements("", kHstThreeLine).records.at(0), isNew, false);
    db.save();
}

}  // namespace orbilo::test
