// The pass list drops the passes of deleted satellites when it opens, but
// not when the satellite file did not load whole: the satellites missing
// from the database were then lost by the load, not deleted by the user.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/message_box.h"
#include "passes/pass_db.h"
#include "store/sat_db.h"
#include "support/byte_image.h"
#include "support/fake_system_services.h"
#include "ui/pages/page_factory.h"
#include "ui/shell/main_frame.h"
#include "ui/support/shell_qt_app.h"
#include "ui/support/shell_test_support.h"

namespace orbilo {
namespace {

constexpr int kPassesPerSatellite = 7;

// A satellite file announcing `announced` records and holding those of the
// catalogue numbers given.
std::vector<uint8_t> satelliteFile(int16_t announced, const std::vector<int32_t>& ids) {
    test::ByteImage file(4 + ids.size() * kSatRecordFileSize);
    file.i16(0, 1).i16(2, announced);
    for (size_t i = 0; i < ids.size(); ++i) file.i32(4 + i * kSatRecordFileSize + 24, ids[i]);
    return file.bytes();
}

// Passes of satellites 1 to 5, saved as the program saves them.
void savePassesOfFiveSatellites() {
    PassDB db;
    for (int32_t id = 1; id <= 5; ++id) {
        for (int k = 0; k < kPassesPerSatellite; ++k) {
            PassRecord p;
            p.noradId = id;
            for (int s = 0; s < kPassSamples; ++s) p.samples[s].time = 2461000.5 + 0.1 * k + 0.01 * id + 0.0005 * s;
            db.insertSorted(p);
        }
    }
    db.save();
}

std::set<int32_t> satellitesWithPasses() {
    PassDB db;
    db.load();
    std::set<int32_t> ids;
    PassRecord p;
    for (int16_t i = 0; db.getAt(p, i); ++i) ids.insert(p.noradId);
    return ids;
}

TEST(PassListPurge, KeepsThePassesWhenTheSatelliteFileDidNotLoadWhole) {
    struct Case {
        const char* what;
        std::vector<uint8_t> satellites;
        std::set<int32_t> passesAfter;
    };
    const Case cases[] = {
        {"a whole file of three", satelliteFile(3, {1, 2, 3}), {1, 2, 3}},
        {"three of five read", satelliteFile(5, {1, 2, 3}), {1, 2, 3, 4, 5}},
        {"another version", [] {
             auto bytes = satelliteFile(3, {1, 2, 3});
             bytes[0] = 2;
             return bytes;
         }(), {1, 2, 3, 4, 5}},
    };
    test::qtApp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeSystemServices system;
        setMessageBoxHandler([](const MessageRequest& r) { return r.defaultAnswer; });
        test::writeFile(system.folder() / "obSatDB.dat", c.satellites);
        savePassesOfFiveSatellites();
        {
            std::unique_ptr<ProgramState> state;
            std::unique_ptr<CMainFrame> frame;
            test::startClassicWindow(state, frame, createProgramPage);
            frame->switchPage(PageId::PassList);
            test::runDeferredDeletes();
            frame->shutDown();
            frame.reset();
            test::runDeferredDeletes();
        }
        setMessageBoxHandler({});
        EXPECT_EQ(satellitesWithPasses(), c.passesAfter);
    }
}

}  // namespace
}  // namespace orbilo
