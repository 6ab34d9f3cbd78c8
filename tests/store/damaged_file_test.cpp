// A data file that does not load whole is copied beside itself before the
// program writes over it, and the user is told once.
#include "store/damaged_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/message_box.h"
#include "store/loc_db.h"
#include "store/prefs.h"
#include "store/sat_db.h"
#include "support/byte_image.h"
#include "support/fake_system_services.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;

// The loaders take no path, yet read what write() puts in the folder of system, so that object has
// to exist while they run.
class DamagedDataFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Answers at once and keeps the request, so a test can count the announcements and read
        // their text.
        setMessageBoxHandler([this](const MessageRequest& r) {
            messages.push_back(r);
            return MessageAnswer::Ok;
        });
    }
    // The handler captures this fixture and must not outlive it.
    void TearDown() override { setMessageBoxHandler(nullptr); }

    fs::path file(const std::string& name) const { return system.folder() / name; }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const { test::writeFile(file(name), bytes); }

    test::FakeSystemServices system;
    std::vector<MessageRequest> messages;
};

// Header of a record file: version, count.
std::vector<uint8_t> header(int16_t version, int16_t count) {
    // Low byte first, negative numbers in two's complement: a count of -4 becomes FC FF.
    return {static_cast<uint8_t>(version), static_cast<uint8_t>(version >> 8), static_cast<uint8_t>(count),
            static_cast<uint8_t>(count >> 8)};
}

// The database is dropped after loading; the tests look only at the folder and the messages.
void loadSatellites() {
    SatDB db;
    db.load();
}
void loadLocations() {
    FileLocDB db;
    db.load();
}
void loadPrefs() {
    Prefs p;
    p.load();
}

// One file content, the loader that reads it, and the name of the copy expected beside it.
struct Case {
    const char* label;
    const char* fileName;
    std::vector<uint8_t> bytes;
    std::function<void()> load;
    const char* copy;  // nullptr: nothing kept
};

TEST_F(DamagedDataFile, IsKeptBesideItselfAndAnnouncedOnce) {
    std::vector<uint8_t> twoOfThree = header(1, 3);  // satellite records of 144 bytes
    // 392 bytes: the header, two whole records and 100 of the third's 144 bytes.
    twoOfThree.resize(4 + 2 * 144 + 100, 0);
    std::vector<uint8_t> locations = header(3, 2);
    // 114 bytes hold one record of 96 bytes but not the two that are counted.
    locations.resize(8 + 96 + 10, 0);  // one of two records whole
    std::vector<uint8_t> sixCountedAsTwo = header(1, 2);
    for (int id = 1; id <= 6; ++id) {
        sixCountedAsTwo.resize(4 + 144 * id, 0);
        // Record 3 starts at 4 + 288 = 292, so its number goes to byte 316. Distinct numbers keep
        // this case apart from the one with a repeated satellite.
        sixCountedAsTwo[4 + 144 * (id - 1) + 24] = static_cast<uint8_t>(id);  // the catalogue number
    }
    std::vector<uint8_t> oneSatelliteTwice = header(1, 2);
    // Count and size agree here; both records are all zeros and so share catalogue number 0.
    oneSatelliteTwice.resize(4 + 2 * 144, 0);
    std::vector<uint8_t> locationsCountedAsNone = header(3, 0);
    locationsCountedAsNone.resize(16 + 2 * 96, 0);
    // An unknown version is kept under its number even when the file counts no records, whereas an
    // empty file or a current one with no records leaves nothing to keep.
    const std::vector<Case> cases = {
        {"satellites read in part", "obSatDB.dat", twoOfThree, loadSatellites, "obSatDB.dat.damaged"},
        {"satellites, more than counted", "obSatDB.dat", sixCountedAsTwo, loadSatellites, "obSatDB.dat.damaged"},
        {"satellites, one of them twice", "obSatDB.dat", oneSatelliteTwice, loadSatellites, "obSatDB.dat.damaged"},
        {"satellites of another version", "obSatDB.dat", header(9, 0), loadSatellites, "obSatDB.dat.version-9"},
        {"satellites with a negative count", "obSatDB.dat", header(1, -4), loadSatellites, "obSatDB.dat.damaged"},
        {"satellites, one byte", "obSatDB.dat", {1}, loadSatellites, "obSatDB.dat.damaged"},
        {"satellites, empty", "obSatDB.dat", {}, loadSatellites, nullptr},
        {"satellites, none stored", "obSatDB.dat", header(1, 0), loadSatellites, nullptr},
        {"locations read in part", "obLocDB.dat", locations, loadLocations, "obLocDB.dat.damaged"},
        {"locations counted as none", "obLocDB.dat", locationsCountedAsNone, loadLocations, "obLocDB.dat.damaged"},
        {"locations of another version", "obLocDB.dat", header(2, 1), loadLocations, "obLocDB.dat.version-2"},
        {"preferences cut short", "obPrefs.dat", header(7, 0), loadPrefs, "obPrefs.dat.damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one folder, and a copy left by the case before would push the next one
        // to a numbered name.
        for (const auto& entry : fs::directory_iterator(system.folder())) fs::remove(entry.path());
        messages.clear();
        write(c.fileName, c.bytes);
        c.load();
        if (!c.copy) {
            EXPECT_TRUE(messages.empty());
            // One entry means the data file stands alone, with no copy under any name.
            EXPECT_EQ(std::distance(fs::directory_iterator(system.folder()), fs::directory_iterator()), 1);
            continue;
        }
        ASSERT_TRUE(fs::exists(file(c.copy)));
        // The copy has to match the bytes as written, before any loader or save changed them.
        EXPECT_EQ(test::readFile(file(c.copy)), c.bytes);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "Data File");
        EXPECT_NE(messages[0].text.find(c.copy), std::string::npos) << messages[0].text;
    }
}

TEST_F(DamagedDataFile, EarlierCopiesAreNotOverwritten) {
    // The counts differ only to make the three contents distinguishable, so each copy can be
    // traced to its load.
    const std::vector<uint8_t> first = header(1, -1), second = header(1, -2), third = header(1, -3);
    for (const auto& bytes : {first, second, third}) {
        write("obSatDB.dat", bytes);
        loadSatellites();
    }
    EXPECT_EQ(test::readFile(file("obSatDB.dat.damaged")), first);
    EXPECT_EQ(test::readFile(file("obSatDB.dat.damaged.2")), second);
    EXPECT_EQ(test::readFile(file("obSatDB.dat.damaged.3")), third);
    // Announced once means once for each damaged load, not once for the whole program run.
    EXPECT_EQ(messages.size(), 3u);
}

TEST_F(DamagedDataFile, WithoutAMessageBoxItIsOneLineOnStandardError) {
    // SetUp installed a handler, which has to go before the load for the message to take the other
    // way out.
    setMessageBoxHandler(nullptr);
    write("obSatDB.dat", header(1, -1));
    ::testing::internal::CaptureStderr();
    loadSatellites();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // A single newline shows that the message was neither repeated nor spread over several lines.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("obSatDB.dat.damaged"), std::string::npos) << err;
}

}  // namespace
}  // namespace orbilo
