/*
 * Pins down the preferences file byte by byte, and how its stored numbers read as choices. A
 * hand-built image is written into the fake system's folder, loaded into a Prefs object, checked
 * field by field, then saved and compared with the expected bytes. Older, shortened and unknown
 * files are derived from that same image. The fixture sets the defaults before a test loads
 * anything, because loading overlays what the file holds and leaves the other fields alone. It
 * also collects message boxes, so tests can check what the user is told.
 */
#include "store/prefs.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/message_box.h"
#include "support/byte_image.h"
#include "support/fake_system_services.h"
#include "store/time_zones.h"

namespace orbilo {
namespace {

constexpr JulianDate kSomeTime = 2452523.0;  // 2002-09-05 12:00 UTC

using test::ByteImage;

// A preferences file as this version writes it, every field off its default,
// offsets from the file layout (record at 2).
ByteImage version7File() {
    // The version stands twice, at the head of the file and at the head of the record, so 2 + n is
    // record offset n. The last field takes 4 bytes at record offset 140, which gives 2 + 140 + 4
    // = 146 bytes.
    ByteImage f(146);
    f.i16(0, 7).i16(2, 7);
    f.i32(2 + 4, 5).i32(2 + 8, 1).i32(2 + 12, 7).i32(2 + 16, 9);
    f.i32(2 + 20, 0).i32(2 + 24, 1).i32(2 + 28, 0).i32(2 + 32, -3);
    f.i32(2 + 36, 1).i32(2 + 40, 0);
    // The window times lie 0.75 days either side of kSomeTime, so they can't pass for defaults
    // computed from that time.
    f.f64(2 + 48, 2452522.25).f64(2 + 56, 2452523.75).f64(2 + 64, 0.3);
    f.i32(2 + 72, 0).i32(2 + 76, 3).i32(2 + 80, 0).i32(2 + 84, 77);
    f.i32(2 + 88, 3).f64(2 + 96, -4.5);
    f.i32(2 + 104, 2).f64(2 + 112, 9.5);
    f.fill(2 + 120, 8, 0xA5).fill(2 + 128, 8, 0x5A);
    f.i16(2 + 136, 4).i32(2 + 140, 1);
    return f;
}

// The same with every padding byte set; loading must ignore them.
ByteImage withDirtyPadding(ByteImage f) {
    // The gaps come from alignment: the 2-byte version is followed by a 4-byte field, and the
    // 4-byte fields ending at 44, 92 and 108 by doubles that start at 48, 96 and 112. The last
    // gap, at 138, follows the 2-byte curLocation.
    for (size_t at : {2 + 2, 2 + 44, 2 + 92, 2 + 108}) f.fill(at, at == 2 + 2 ? 2 : 4, 0xEE);
    return f.fill(2 + 138, 2, 0xEE);
}

// xButton is left out because version 6 files don't hold it; callers check it themselves. The
// doubles are compared exactly, since loading must not change a bit of them.
void expectVersion7Fields(const Prefs& p) {
    EXPECT_EQ(p.reserved1, 5);
    EXPECT_EQ(p.northRef, 1);
    EXPECT_EQ(p.trackedSats, 7);
    EXPECT_EQ(p.calcInterval, 9);
    EXPECT_EQ(p.mapOrbitCurrentOnly, 0);
    EXPECT_EQ(p.mapInfoMode, 1);
    EXPECT_EQ(p.mapFootprint, 0);
    EXPECT_EQ(p.reserved2, -3);
    EXPECT_EQ(p.skyInvertEW, 1);
    EXPECT_EQ(p.skyTrackCurrentOnly, 0);
    EXPECT_EQ(p.passFrom, 2452522.25);
    EXPECT_EQ(p.passThru, 2452523.75);
    EXPECT_EQ(p.minCulmination, 0.3);
    EXPECT_EQ(p.passSearch, 0);
    EXPECT_EQ(p.twilight, 3);
    EXPECT_EQ(p.alwaysClearPasses, 0);
    EXPECT_EQ(p.reserved3, 77);
    EXPECT_EQ(p.sysTzMode, 3);
    EXPECT_EQ(p.sysTzOffset, -4.5);
    EXPECT_EQ(p.dispTzMode, 2);
    EXPECT_EQ(p.dispTzOffset, 9.5);
    EXPECT_EQ(std::vector<uint8_t>(p.reserved4, p.reserved4 + 8), std::vector<uint8_t>(8, 0xA5));
    EXPECT_EQ(std::vector<uint8_t>(p.reserved5, p.reserved5 + 8), std::vector<uint8_t>(8, 0x5A));
    EXPECT_EQ(p.curLocation, 4);
}

class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        setMessageBoxHandler([this](const MessageRequest& r) {
            messages.push_back(r);
            return MessageAnswer::Ok;
        });
        prefs.setDefaults(kSomeTime);
    }
    void TearDown() override { setMessageBoxHandler(nullptr); }

    std::filesystem::path path() const { return system.folder() / "obPrefs.dat"; }
    void writePrefsFile(const std::vector<uint8_t>& bytes) const { test::writeFile(path(), bytes); }

    test::FakeSystemServices system;
    Prefs prefs;
    std::vector<MessageRequest> messages;
};

TEST_F(PrefsFile, FirstRunKeepsDefaultsWithAnHourLongWindowFromNow) {
    system.setLocal(2002, 9, 5, 18, 30, 0);
    Observer observer;
    observer.deviceTzOffset = 2.0;  // sysTzMode 0: the device clock runs at UTC+2
    // 18:30 on a clock at UTC+2 is 16:30 UTC, hence the 16.5 / 24 day fraction expected for
    // passFrom below.
    prefs.setDefaults(deviceNow(clockZoneHours(Prefs{}, observer)));
    EXPECT_FALSE(prefs.load());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(prefs.trackedSats, 1);
    EXPECT_EQ(prefs.calcInterval, 2);
    EXPECT_NEAR(prefs.minCulmination, 10 * 0.017453292, 1e-9);
    EXPECT_EQ(prefs.passSearch, 1);
    EXPECT_EQ(prefs.twilight, 2);
    EXPECT_EQ(prefs.dispTzMode, 1);
    EXPECT_NEAR(prefs.passFrom, julianFromCalendar(5.0 + 16.5 / 24.0, 9, 2002), 1e-9);
    EXPECT_NEAR(prefs.passThru - prefs.passFrom, 1.0 / 24.0, 1e-9);
}

TEST_F(PrefsFile, Version7LoadsEveryFieldAndSavesTheSameBytes) {
    writePrefsFile(withDirtyPadding(version7File()).bytes());
    ASSERT_TRUE(prefs.load());
    expectVersion7Fields(prefs);
    EXPECT_EQ(prefs.xButton, 1);

    // Saving doesn't carry the 0xEE gap bytes over, so the result equals the image without them.
    // The second save starts from a file that is already current and must change nothing.
    ASSERT_TRUE(prefs.save());
    EXPECT_EQ(test::readFile(path()), version7File().bytes());
    ASSERT_TRUE(prefs.save());
    EXPECT_EQ(test::readFile(path()), version7File().bytes());
}

TEST_F(PrefsFile, Version6LoadsAllButXButtonAndSavesAsVersion7) {
    ByteImage v6 = version7File();
    // Version 6 ends right after curLocation, at record offset 138, so the file is 140 bytes long
    // and xButton keeps its default of 0.
    v6.i16(0, 6).i16(2, 6).resize(2 + 138);
    writePrefsFile(v6.bytes());
    ASSERT_TRUE(prefs.load());
    expectVersion7Fields(prefs);
    EXPECT_EQ(prefs.xButton, 0);

    ASSERT_TRUE(prefs.save());
    EXPECT_EQ(test::readFile(path()), version7File().i32(2 + 140, 0).bytes());
}

TEST_F(PrefsFile, ShortFileOverlaysOnlyTheWholeFieldsPresent) {
    const Prefs defaults = prefs;
    // Cut inside passThru: the fields before it load, passThru and all after keep their defaults.
    writePrefsFile(version7File().resize(2 + 60).bytes());
    ASSERT_TRUE(prefs.load());
    EXPECT_EQ(prefs.calcInterval, 9);
    EXPECT_EQ(prefs.passFrom, 2452522.25);
    EXPECT_EQ(prefs.passThru, defaults.passThru);
    EXPECT_EQ(prefs.minCulmination, defaults.minCulmination);
    EXPECT_EQ(prefs.curLocation, 0);

    // Only the file version: nothing to overlay.
    prefs.setDefaults(kSomeTime);
    writePrefsFile(version7File().resize(2).bytes());
    EXPECT_TRUE(prefs.load());
    EXPECT_EQ(prefs.trackedSats, 1);
}

TEST_F(PrefsFile, FileTooShortForAVersionGivesTheDefaults) {
    // The message list isn't cleared between the two sizes, so the single message counted below
    // belongs to the one-byte file.
    for (size_t size : {0, 1}) {
        writePrefsFile(std::vector<uint8_t>(size, 7));
        EXPECT_FALSE(prefs.load());
        EXPECT_EQ(prefs.trackedSats, 1);
    }
    // The empty file holds nothing to keep; the one byte is kept.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(system.folder() / "obPrefs.dat.damaged"));
}

TEST_F(PrefsFile, UnknownVersionIsAnnouncedOnceAndReplacedOnSave) {
    for (int16_t version : {5, 8, -1}) {
        messages.clear();
        prefs.setDefaults(kSomeTime);
        // Only the file's leading version changes; the record's own stays 7, so the leading one
        // decides.
        writePrefsFile(version7File().i16(0, version).bytes());
        EXPECT_FALSE(prefs.load()) << version;
        // The reset is announced, and the file kept before the save replaces it.
        ASSERT_EQ(messages.size(), 2u) << version;
        EXPECT_NE(messages[1].text.find("obPrefs.dat.version-" + std::to_string(version)), std::string::npos);
        EXPECT_EQ(messages[0].caption, "Preferences");
        EXPECT_EQ(messages[0].text, "Saved preferences more than 1 version out of date. Resetting.");
        EXPECT_EQ(messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(prefs.trackedSats, 1);
        EXPECT_EQ(prefs.curLocation, 0);

        ASSERT_TRUE(prefs.save());
        const auto saved = test::readFile(path());
        ASSERT_EQ(saved.size(), 146u);
        // The version is stored low byte first, so 7 reads as the bytes 7 and 0.
        EXPECT_EQ(saved[0], 7);
        EXPECT_EQ(saved[1], 0);
    }
}

TEST_F(PrefsFile, SaveThatCannotReplaceTheFileReportsFailure) {
    // A failed save must return false and leave what stands at the path untouched.
    std::filesystem::create_directory(path());  // a folder where the file should be
    EXPECT_FALSE(prefs.save());
    EXPECT_TRUE(std::filesystem::is_directory(path()));
}

// The stored choices as the interfaces read them. Values a damaged file may
// hold read as the program has always treated them.
TEST(PrefsChoices, StoredValuesReadAsTheirChoices) {
    const struct {
        int32_t stored;
        NorthRef north;
        PassMode mode;
        TimeZoneMode zone;
    } cases[] = {
        {0, NorthRef::True, PassMode::All, TimeZoneMode::SystemClock},
        {1, NorthRef::Magnetic, PassMode::VisibleOnly, TimeZoneMode::Location},
        {2, NorthRef::True, PassMode::All, TimeZoneMode::Gmt},
        {3, NorthRef::True, PassMode::All, TimeZoneMode::Manual},
        {-1, NorthRef::True, PassMode::All, TimeZoneMode::Location},
        {99, NorthRef::True, PassMode::All, TimeZoneMode::Location},
    };
    for (const auto& c : cases) {
        Prefs p;
        // One stored number goes into four fields, so each case tests four readings. Only 1 means
        // magnetic north or visible passes, while a zone mode outside 0 to 3 falls back to the
        // location's zone.
        p.northRef = p.passSearch = p.sysTzMode = p.dispTzMode = c.stored;
        EXPECT_EQ(p.northReference(), c.north) << c.stored;
        EXPECT_EQ(p.passMode(), c.mode) << c.stored;
        EXPECT_EQ(p.clockZoneMode(), c.zone) << c.stored;
        EXPECT_EQ(p.displayZoneMode(), c.zone) << c.stored;
    }
}

TEST(PrefsChoices, SettersStoreTheFileValues) {
    Prefs p;
    p.setNorthReference(NorthRef::Magnetic);
    p.setPassMode(PassMode::All);
    p.setTwilightLevel(Twilight::Astronomical);
    p.setClockZoneMode(TimeZoneMode::Manual);
    p.setDisplayZoneMode(TimeZoneMode::Gmt);
    EXPECT_EQ(p.northRef, 1);
    EXPECT_EQ(p.passSearch, 0);
    EXPECT_EQ(p.twilight, 3);
    EXPECT_EQ(p.sysTzMode, 3);
    EXPECT_EQ(p.dispTzMode, 2);
    EXPECT_EQ(p.twilightLevel(), Twilight::Astronomical);
}

}  // namespace
}  // namespace orbilo
