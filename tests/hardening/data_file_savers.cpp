/*
 * Fills each data file with one of two contents through the store classes and reads back a number
 * that tells which content is there. The table at the end ties a file name to its save function,
 * its load function and the two numbers to expect. Those numbers come from the same constants that
 * drive the save functions, so a changed size stays in step on both sides. Nothing is kept between
 * calls except what lies in the data folder.
 */
#include "hardening/data_file_savers.h"

#include <string>

#include "passes/pass_db.h"
#include "store/loc_db.h"
#include "store/prefs.h"
#include "store/sat_db.h"

namespace orbilo::test {

namespace {

// Content 1 is much longer than content 0 for the three lists, so that a
// save cut short could not pass for either.
constexpr int kSatellites[2] = {2, 300};
constexpr int kLocations[2] = {1, 60};
constexpr int kPasses[2] = {1, 200};
constexpr int kTrackedSats[2] = {3, 17};

// Preferences hold no list to count, so trackedSats, 3 or 17, plays the part of the entry count.
void savePrefs(int content) {
    Prefs p;
    p.trackedSats = kTrackedSats[content];
    p.passFrom = 2461000.5 + content;
    p.passThru = p.passFrom + 0.25;
    p.save();
}

int loadedPrefs() {
    Prefs p;
    // Zero is neither 3 nor 17, so a value that load leaves alone cannot pass for a saved one.
    p.trackedSats = 0;
    p.load();
    return p.trackedSats;
}

void saveSatellites(int content) {
    SatDB db;
    for (int i = 0; i < kSatellites[content]; ++i) {
        SatRecord r;
        // Numbers run without repeats, 10000 to 10299 in content 1, so no satellite stands in for
        // another and the count comes out at 300.
        r.elements.noradId = 10000 + i;
        r.elements.meanMotion = 0.0675 - content * 0.01;
        r.selected = (i + content) % 2;
        const std::string name = "SAT " + std::to_string(i);
        // copy writes no terminator; the bound keeps it off the last byte of the field.
        name.copy(r.name, sizeof r.name - 1);
        bool isNew = false;
        db.addOrReplace(r, isNew, false);
    }
    db.save();
}

int loadedSatellites() {
    SatDB db;
    db.load();
    return db.count();
}

void saveLocations(int content) {
    FileLocDB db;
    // Starts from the stored list, cuts it to one entry and overwrites that one, so the result
    // does not depend on the earlier content.
    db.load();
    while (db.count() > 1) db.deleteAt(0);
    db.set(0, builtInLocation());
    for (int i = 1; i < kLocations[content]; ++i) {
        LocationRecord r;
        // Letters come round again after 26: places 1 and 27 are both "Place B" and differ only in
        // position and zone. All 60 must still be kept.
        setLocationName(r, u"Place " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
        r.place.latitudeRad = 0.01 * i;
        r.place.longitudeRad = -0.02 * i;
        r.tzOffset = i % 13;
        db.insertSorted(r);
    }
    db.save();
}

int loadedLocations() {
    FileLocDB db;
    db.load();
    return db.count();
}

void savePasses(int content) {
    PassDB db;
    for (int i = 0; i < kPasses[content]; ++i) {
        PassRecord p;
        p.noradId = 25544 + content;
        // Passes start 0.07 days (about 101 minutes) apart, and samples within one are 0.0007 days
        // (about a minute) apart.
        for (int s = 0; s < kPassSamples; ++s) p.samples[s].time = 2461000.5 + 0.07 * i + 0.0007 * s;
        db.insertSorted(p);
    }
    db.save();
}

int loadedPasses() {
    PassDB db;
    db.load();
    return db.count();
}

}  // namespace

const std::vector<DataFileSaver>& dataFileSavers() {
    static const std::vector<DataFileSaver> savers = {
        {kPrefsFileName, savePrefs, loadedPrefs, {kTrackedSats[0], kTrackedSats[1]}},
        {"obSatDB.dat", saveSatellites, loadedSatellites, {kSatellites[0], kSatellites[1]}},
        {kLocDBFileName, saveLocations, loadedLocations, {kLocations[0], kLocations[1]}},
        {"obPassDB.dat", savePasses, loadedPasses, {kPasses[0], kPasses[1]}},
    };
    return savers;
}

// Cuts at the first dot, since test names may not contain one; a name without a dot is kept whole.
std::string saverName(const DataFileSaver& saver) { return saver.fileName.substr(0, saver.fileName.find('.')); }

void PrintTo(const DataFileSaver& saver, std::ostream* out) { *out << saver.fileName; }

}  // namespace orbilo::test
