#include "ui/state/program_state.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/constants.h"
#include "engine/magnetic_model.h"
#include "support/fake_system_services.h"

namespace orbilo {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

class ProgramStateTest : public ::testing::Test {
protected:
    void SetUp() override { system.setLocal(2026, 11, 10, 12, 0, 0); }

    test::FakeSystemServices system;
    ProgramState state;
};

// A new data folder's pass window is the hour from program time, also when
// the command line moves program time away from the device clock.
TEST_F(ProgramStateTest, DefaultPassWindowFollowsTheStartingProgramTime) {
    state.load();
    const JulianDate chosen = 2461000.25;
    state.startClock(0.0, chosen);
    EXPECT_DOUBLE_EQ(state.prefs.passFrom, chosen);
    EXPECT_NEAR(state.prefs.passThru - state.prefs.passFrom, kOneHour, 1e-9);
}

TEST_F(ProgramStateTest, StoredPassWindowStaysWhereverProgramTimeStarts) {
    Prefs stored;
    stored.setDefaults(2460000.5);
    ASSERT_TRUE(stored.save());
    state.load();
    state.startClock(0.0, 2461000.25);
    EXPECT_EQ(state.prefs.passFrom, 2460000.5);
    EXPECT_EQ(state.prefs.passThru, 2460000.5 + kOneHour);
}

TEST_F(ProgramStateTest, ProgramTimeReadsTheClockZoneOnEveryReading) {
    state.prefs.sysTzMode = 2;  // the device clock runs at UTC
    const JulianDate utc = state.now();
    EXPECT_NEAR(utc, 2461355.0, 1e-9);
    state.prefs.sysTzMode = 3;
    state.prefs.sysTzOffset = 3.0;
    EXPECT_NEAR(state.now(), utc - 3.0 / 24.0, 1e-9);
    state.setTime(1.0, utc);
    system.advanceSeconds(10);
    EXPECT_NEAR(state.now(), utc + 10 * kSecond, 1e-9);
}

TEST_F(ProgramStateTest, ShutDownSavesOnceAndReleasesTheMagneticModel) {
    state.load();
    EXPECT_TRUE(magneticModelReady());
    state.shutDown();
    EXPECT_TRUE(state.isShutDown());
    EXPECT_FALSE(magneticModelReady());
    EXPECT_TRUE(std::filesystem::exists(system.folder() / "obPrefs.dat"));
    std::filesystem::remove(system.folder() / "obPrefs.dat");
    state.shutDown();
    EXPECT_FALSE(std::filesystem::exists(system.folder() / "obPrefs.dat"));
}

// Whether shut-down reports the run unsaved: only when satellites that an
// import or an update brought never reached the disk. The save is made to
// fail by a folder in the satellite file's place.
TEST_F(ProgramStateTest, ShutDownFailsOnlyWhenAnImportNeverReachedTheDisk) {
    namespace fs = std::filesystem;
    const fs::path file = system.folder() / "obSatDB.dat";
    const auto setBlocked = [&](bool blocked) {
        if (blocked == fs::is_directory(file)) return;
        fs::remove_all(file);
        if (blocked) fs::create_directories(file / "in-the-way");
    };
    const struct {
        const char* what;
        bool import, blockedAtImport, blockedAtShutDown;
        bool saved;
    } cases[] = {
        {"no import, the shut-down save fails", false, false, true, true},
        {"an import saved at once, the shut-down save fails", true, false, true, true},
        {"an import not saved, nor at shut-down", true, true, true, false},
        {"an import not saved at once, saved at shut-down", true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setBlocked(false);
        SatRecord record;
        bool isNew = false;
        {
            SatDB stored;
            record.elements.noradId = 25544;
            ASSERT_TRUE(stored.addOrReplace(record, isNew, false));
            ASSERT_TRUE(stored.save());
        }
        ProgramState run;
        run.load();
        ASSERT_EQ(run.satDb().count(), 1);
        setBlocked(c.blockedAtImport);
        if (c.import) {
            record.elements.noradId = 20580;
            ASSERT_TRUE(run.satDb().addOrReplace(record, isNew, false));
            EXPECT_EQ(run.saveSatellites(), !c.blockedAtImport);
        }
        setBlocked(c.blockedAtShutDown);
        EXPECT_EQ(run.shutDown(), c.saved);
        EXPECT_EQ(run.shutDown(), c.saved);  // later calls answer as the first did
    }
}

}  // namespace
}  // namespace orbilo
