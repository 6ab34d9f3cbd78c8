/*
 * Checks the positions computed for a whole catalogue against a single SatPropagator run on the
 * same elements and time, and a catalogue with four threads against one with a single thread.
 * These points have to match bit for bit. The tests follow one order of calls: setSatellites(),
 * update() for a time, then positions(), whose entries carry the satellite's place in the input as
 * index.
 */
#include "tracking/catalogue_positions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/element_fixtures.h"
#include "sample_satellites.h"
#include "store/sat_db.h"

namespace orbilo {
namespace {

constexpr JulianDate kT = test::kTestEpoch + 0.4;

SatRecord recordOf(const ElementSet& elements) {
    SatRecord r;
    r.elements = elements;
    return r;
}

// A spread of low, medium and synchronous orbits, numbered from 1.
std::vector<SatRecord> spreadCatalogue(int n) {
    std::vector<SatRecord> records;
    for (int i = 0; i < n; ++i) {
        // i % 10 is tested before i % 7, so i = 70 gets 1.0027 and i = 7 gets 2.005. The others
        // run from 14.0 up to 15.44 revolutions a day, reached at i = 12.
        const double revPerDay = i % 10 == 0 ? 1.0027 : (i % 7 == 0 ? 2.005 : 14.0 + (i % 13) * 0.12);
        ElementSet e = test::makeElements({revPerDay, 0.001 + (i % 5) * 0.002, 20.0 + (i % 80), i * 7.3, i * 3.1,
                                           i * 11.7, 1e-4});
        e.noradId = i + 1;
        records.push_back(recordOf(e));
    }
    return records;
}

// Compares the raw bytes, so a difference in the last bit of a coordinate already fails.
void expectSamePoint(const GeoPoint& a, const GeoPoint& b) {
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a.latitudeRad << " " << b.latitudeRad;
}

TEST(CataloguePositions, GivesEachSatellitesPointBelowIt) {
    const std::vector<SatRecord> records = {test::recordOf(test::kIss, "ISS", 25544),
                                            test::recordOf(test::kGoes19, "GOES", 60133),
                                            test::recordOf(test::kNoaa19, "NOAA", 33591)};
    CataloguePositions catalogue(1);
    catalogue.setSatellites(records);
    // Setting the satellites gives no positions yet; they come with the first update().
    EXPECT_TRUE(catalogue.positions().empty());
    catalogue.update(kT);
    ASSERT_EQ(catalogue.positions().size(), 3u);
    EXPECT_EQ(catalogue.time(), kT);
    for (int i = 0; i < 3; ++i) {
        const CataloguePosition& p = catalogue.positions()[i];
        EXPECT_EQ(p.index, i);
        EXPECT_EQ(p.noradId, records[i].elements.noradId);
        EXPECT_EQ(p.orbitClass, orbitClassOf(records[i].elements));
        // The reference is a fresh propagator given the same elements, time and sidereal angle, so
        // an exact match can be asked for.
        SatPropagator alone(records[i].elements);
        SatState state;
        ASSERT_EQ(alone.propagate(kT, state), kPropagateOk);
        GeoPoint expected;
        geodeticFromEciClosedForm(expected, state, siderealAngle(kT));
        expectSamePoint(p.subPoint, expected);
    }
    EXPECT_EQ(catalogue.positions()[1].orbitClass, OrbitClass::Geosynchronous);
}

TEST(CataloguePositions, ThreadsGiveTheSameAnswerAsOne) {
    const std::vector<SatRecord> records = spreadCatalogue(6000);
    CataloguePositions one(1), four(4);
    one.setSatellites(records);
    four.setSatellites(records);
    for (const JulianDate t : {kT, kT + 0.01, kT - 2.0}) {
        one.update(t);
        four.update(t);
        ASSERT_EQ(one.positions().size(), records.size());
        ASSERT_EQ(four.positions().size(), records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            // Whichever thread worked out an entry, it has to stand at its satellite's place in
            // the input.
            EXPECT_EQ(four.positions()[i].index, static_cast<int32_t>(i));
            expectSamePoint(four.positions()[i].subPoint, one.positions()[i].subPoint);
        }
    }
}

TEST(CataloguePositions, LeavesOutSatellitesWithoutAPosition) {
    ElementSet decaying = test::makeElements({16.25, 0.0, 51.6, 120.0, 90.0, 30.0, 1e-3});  // down within days
    decaying.noradId = 2;
    ElementSet broken = test::makeElements({});
    broken.noradId = 3;
    // An eccentricity of 1 or more is no ellipse, so this one has no position at either time.
    broken.eccentricity = 1.2;
    const std::vector<SatRecord> records = {recordOf(test::elementsOf(test::kIss)), recordOf(decaying),
                                            recordOf(broken), recordOf(test::elementsOf(test::kHst))};
    CataloguePositions catalogue(2);
    catalogue.setSatellites(records);
    // 0.01 day is about 14 minutes, too short for the decay to matter; the 30 days below are
    // enough.
    catalogue.update(decaying.epochJd + 0.01);
    ASSERT_EQ(catalogue.positions().size(), 3u);  // the broken one has no position
    catalogue.update(decaying.epochJd + 30.0);
    ASSERT_EQ(catalogue.positions().size(), 2u);  // and the decaying one has come down
    // The indices keep the gaps: entries 0 and 1 belong to records 0 and 3, so a record is looked
    // up by index and not by the entry's place.
    EXPECT_EQ(catalogue.positions()[0].index, 0);
    EXPECT_EQ(catalogue.positions()[1].index, 3);
    EXPECT_EQ(catalogue.positions()[1].noradId, 20580);
}

TEST(CataloguePositions, NewElementsForASatelliteReplaceItsPropagator) {
    std::vector<SatRecord> records = spreadCatalogue(3);
    CataloguePositions catalogue(1);
    catalogue.setSatellites(records);
    catalogue.update(kT);
    const GeoPoint before = catalogue.positions()[1].subPoint;

    records[1].elements.meanAnomaly += 0.5;  // same satellite, new elements
    std::swap(records[0], records[2]);       // and a new order
    catalogue.setSatellites(records);
    catalogue.update(kT);
    ASSERT_EQ(catalogue.positions().size(), 3u);
    EXPECT_EQ(catalogue.positions()[0].noradId, 3);
    // Record 1 kept its place through the swap and the time is the same, so only the new mean
    // anomaly can move its point.
    EXPECT_NE(catalogue.positions()[1].subPoint.longitudeRad, before.longitudeRad);
    SatPropagator alone(records[1].elements);
    SatState state;
    alone.propagate(kT, state);
    GeoPoint expected;
    geodeticFromEciClosedForm(expected, state, siderealAngle(kT));
    expectSamePoint(catalogue.positions()[1].subPoint, expected);
}

TEST(CataloguePositions, TakesTheDatabaseInCatalogueNumberOrder) {
    SatDB db;
    bool isNew = false;
    // The higher number is added first, so the order checked below cannot come from the order of
    // adding.
    for (const auto& [tle, id] : {std::pair{test::kNoaa19, 33591}, std::pair{test::kIss, 25544}})
        db.addOrReplace(test::recordOf(tle, "X", id), isNew, false);
    CataloguePositions catalogue;
    EXPECT_GE(catalogue.threads(), 1u);
    EXPECT_LE(catalogue.threads(), CataloguePositions::kMaxThreads);
    catalogue.setSatellites(db);
    catalogue.update(kT);
    ASSERT_EQ(catalogue.satelliteCount(), 2);
    EXPECT_EQ(catalogue.positions()[0].noradId, 25544);
    EXPECT_EQ(catalogue.positions()[1].noradId, 33591);

    // An empty database must clear the two earlier satellites and not leave their old positions
    // behind.
    catalogue.setSatellites(SatDB{});
    catalogue.update(kT);
    EXPECT_TRUE(catalogue.positions().empty());
}

}  // namespace
}  // namespace orbilo
