#include "store/element_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/fake_system_services.h"

namespace orbilo {
namespace {

const char* const kIss1 = "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996";
const char* const kIss2 = "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382";
const char* const kHst1 = "1 20580U 90037B   26289.81451817  .00006765  00000+0  20539-3 0  9991";
const char* const kHst2 = "2 20580  28.4738 328.5189 0002049  75.0606 285.0217 15.31972242807235";

class ElementImportTest : public ::testing::Test {
protected:
    std::string write(const std::vector<std::string>& lines) {
        const std::string path = (system.folder() / "in.tle").string();
        std::ofstream out(path);
        for (const auto& l : lines) out << l << "\n";
        return path;
    }
    test::FakeSystemServices system;
    SatDB db;
};

TEST_F(ElementImportTest, ImportsSelectedAndCountsFailedGroups) {
    std::vector<std::string> failed;
    const auto r = importElementFile(db, write({"ISS (ZARYA)", kIss1, kIss2, "BROKEN", "1 garbage", "2 garbage",
                                                "HST  ", kHst1, kHst2}),
                                     [&](const ElementGroup& g) { failed.push_back(g.name); });
    EXPECT_TRUE(r.opened);
    EXPECT_EQ(r.imported, 3);
    EXPECT_EQ(failed, std::vector<std::string>{"BROKEN"});
    ASSERT_EQ(db.count(), 2);
    EXPECT_EQ(db.countSelected(), 2);
    SatRecord rec;
    ASSERT_TRUE(db.getById(rec, 0));
    EXPECT_STREQ(rec.name, "HST");  // trailing blanks removed, id order
    EXPECT_EQ(rec.elements.noradId, 20580);
}

TEST_F(ElementImportTest, ReimportKeepsTheUsersNameAndSelectsAgain) {
    importElementFile(db, write({"ISS", kIss1, kIss2}), nullptr);
    SatRecord rec;
    ASSERT_TRUE(db.getById(rec, 0));
    std::strcpy(rec.name, "Station");
    rec.selected = 0;
    bool isNew = true;
    db.addOrReplace(rec, isNew, false);
    importElementFile(db, write({"ISS (ZARYA)", kIss1, kIss2}), nullptr);
    ASSERT_TRUE(db.getById(rec, 0));
    EXPECT_STREQ(rec.name, "Station");
    EXPECT_EQ(rec.selected, 1);
}

TEST_F(ElementImportTest, AFullDatabaseSaysHowManySatellitesWereNotAdded) {
    SatRecord filler;
    bool isNew = false;
    for (int32_t id = 1; id < SatDB::kMaxRecords; ++id) {  // one place left
        filler.elements.noradId = id + 30000;
        ASSERT_TRUE(db.addOrReplace(filler, isNew, false));
    }
    struct Recorder : ImportMessages {
        std::vector<std::string> texts;
        void decodingFailed(const ElementGroup&, const std::string& t) override { texts.push_back(t); }
        void finished(const ImportResult&, const std::string& t) override { texts.push_back(t); }
        void databaseFull(const ImportResult&, const std::string& t) override { texts.push_back(t); }
    } messages;
    const auto r = importElementFile(
        db, write({"ISS", kIss1, kIss2, "HST", kHst1, kHst2, "BROKEN", "1 x", "2 x", "ISS AGAIN", kIss1, kIss2}),
        messages);
    EXPECT_EQ(db.count(), SatDB::kMaxRecords);
    EXPECT_EQ(r.notAdded, 2);  // HST, and the ISS once more after the database filled up
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{"Error decoding TLE for BROKEN.", "2 records imported",
                                        "2 satellites were not added: the satellite database is full (32767 "
                                        "satellites)."}));
}

TEST_F(ElementImportTest, UnreadableFileImportsNothing) {
    const auto r = importElementFile(db, (system.folder() / "missing.tle").string(), nullptr);
    EXPECT_FALSE(r.opened);
    EXPECT_EQ(r.imported, 0);
    EXPECT_EQ(importElementFile(db, system.folder().string(), nullptr).opened, false);  // a directory
}

}  // namespace
}  // namespace orbilo
