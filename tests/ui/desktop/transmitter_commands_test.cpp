// Import Transmitters and Update Transmitters: files and downloads merged
// into the list with entries edited by hand kept, the list saved at once,
// a source that is no list or fails changing nothing, and one line a source
// in the summary.
#include "ui/desktop/transmitter_commands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/message_box.h"
#include "store/transmitter_sources.h"
#include "support/fake_system_services.h"
#include "support/local_http_server.h"
#include "support/transmitter_fixtures.h"
#include "ui/dialogs/update_dlg.h"
#include "ui/platform/file_dialog.h"
#include "ui/support/shell_qt_app.h"

namespace orbilo {
namespace {

using test::HttpAnswer;

// Merges downloaded and imported transmitter lists into a database that already holds one entry
// edited by hand, and checks the return value, the single summary message and the list read back
// from disk. The fixture saves that entry first and replaces message boxes, dialogs and the file
// chooser with handlers, so nothing waits for a user. Downloads come from a local server, whose
// addresses each test writes into the sources file before updating. This list holds the same ISS
// entry, which must be kept as it is, and one new entry.
constexpr const char* kTwoTransmitters =
    R"([{"uuid":"iss-fm","norad_cat_id":25544,"description":"FM repeater","type":"Transceiver",)"
    R"("uplink_low":145990000,"uplink_high":null,"downlink_low":437800000,"downlink_high":null,"mode":"FM",)"
    R"("uplink_mode":null,"invert":false,"alive":true,"status":"active"},)"
    R"({"uuid":"so50","norad_cat_id":27607,"description":"FM repeater","type":"Transceiver",)"
    R"("uplink_low":145850000,"uplink_high":null,"downlink_low":436795000,"downlink_high":null,"mode":"FM",)"
    R"("uplink_mode":null,"invert":false,"alive":true,"status":"active"}])";

class TransmitterCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApp();
        // Records each message and gives its default answer, so a test can check the text
        // afterwards.
        setMessageBoxHandler([this](const MessageRequest& r) {
            messages.push_back(r);
            return r.defaultAnswer;
        });
        setModalDialogHandler([](ModalDialog& d) { return d.exec(); });  // the progress runs until done
        // The user gave the ISS repeater its tone by hand.
        Transmitter mine = test::issFmRepeater();
        mine.description = "FM repeater, my tone";
        // put() returns a problem text, which is empty when the entry was accepted. The entry is
        // also saved, so the file starts out the same as the list in memory.
        ASSERT_EQ(db.put(mine), "");
        ASSERT_TRUE(db.save());
    }
    void TearDown() override {
        setMessageBoxHandler({});
        setModalDialogHandler({});
        setFileOpenHandler({});
    }

    // Reads the list into a fresh database, so the tests see what reached the disk and not what is
    // in memory. The load is checked with EXPECT because a fatal assertion cannot be used in a
    // function that returns a value.
    static TransmitterDB saved() {
        TransmitterDB db;
        std::string problem;
        EXPECT_TRUE(db.load(problem)) << problem;
        return db;
    }

    // Declared before the database, so the fake services exist before it is built and are
    // destroyed after it.
    test::FakeSystemServices system;
    TransmitterDB db;
    std::vector<MessageRequest> messages;
};

TEST_F(TransmitterCommandsTest, UpdateMergesEachSourceThatIsAListAndNamesTheOthers) {
    test::LocalHttpServer server;
    HttpAnswer list;
    list.contentType = "application/json";
    list.body = kTwoTransmitters;
    server.answer("/transmitters.json", list);
    HttpAnswer page;
    page.contentType = "text/html";
    page.body = "<html><body>Maintenance</body></html>";
    server.answer("/page", page);
    HttpAnswer missing;
    missing.status = 404;
    server.answer("/missing", missing);
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // update reads it. Lines that start with # are comments; the others name one source each.
    std::ofstream(system.folder() / kTransmitterSourcesFileName)
        << "# mine\n" << server.url("/transmitters.json") << "\n" << server.url("/page") << "\n" << server.url("/missing") << "\n";

    // One added entry is enough for true, even though two of the three sources fail.
    EXPECT_TRUE(updateTransmittersWithMessages(nullptr, db, DownloadLimits{}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Update Transmitters");
    EXPECT_EQ(messages[0].icon, MessageIcon::Warning);  // not every source was read
    // One line a source, in the order of the file. The web page arrives without an HTTP error and
    // is turned down for its content.
    EXPECT_EQ(messages[0].text,
              server.url("/transmitters.json") + ": 1 added, 0 updated, 0 unchanged, 1 edited by hand kept\n" +
                  server.url("/page") + ": failed: an HTML page, not a transmitter list\n" +
                  server.url("/missing") + ": failed: HTTP error 404 Not Found");
    // Saved at once, the hand-edited entry as the user left it.
    const TransmitterDB file = saved();
    ASSERT_EQ(file.all().size(), 2u);
    // The downloaded entry carries no tone, so 67.0 can only be the user's own.
    EXPECT_EQ(file.find("iss-fm")->ctcssHz, 67.0);
    EXPECT_EQ(file.find("so50")->downlinkLowHz, 436.795e6);
}

TEST_F(TransmitterCommandsTest, UpdateWithoutASourceSaysSoAndChangesNothing) {
    std::ofstream(system.folder() / kTransmitterSourcesFileName) << "# every source commented out\n";
    EXPECT_FALSE(updateTransmittersWithMessages(nullptr, db, DownloadLimits{}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "obTransmitterSources.txt names no source.");
    EXPECT_EQ(db.all().size(), 1u);
}

TEST_F(TransmitterCommandsTest, TheSourcesFileIsWrittenWithThePublicListOnFirstUse) {
    // No sources file has been written in this test, so loading has to create it; the text is then
    // read back from disk as it stands.
    const ElementSources sources = loadTransmitterSources();
    EXPECT_EQ(sources.urls, std::vector<std::string>{defaultTransmitterSource()});
    std::ifstream written(system.folder() / kTransmitterSourcesFileName);
    const std::string text((std::istreambuf_iterator<char>(written)), {});
    EXPECT_EQ(text, defaultTransmitterSourcesText());
}

TEST_F(TransmitterCommandsTest, ImportReadsJsonAndCsvFilesAndNamesOneThatCannotBeRead) {
    const auto json = system.folder() / "export.json";
    std::ofstream(json) << kTwoTransmitters;
    const auto csv = system.folder() / "mine.csv";
    std::ofstream(csv) << "uuid,norad_cat_id,description,downlink_low,uplink_low,mode,ctcss_hz\n"
                          "ao91,43017,FM repeater,145960000,435250000,FM,67.0\n";
    std::string chosen;
    // The chosen path is captured by reference, so each case below can set its own file with the
    // same handler.
    setFileOpenHandler([&](const std::string& filter) {
        EXPECT_NE(filter.find("*.json;*.csv"), std::string::npos);
        return std::optional<std::string>(chosen);
    });
    struct Case {
        std::string path, summary;
        bool changed;
    };
    // The cases build on one another, so their order matters. The CSV file adds its entry the
    // first time and finds it unchanged the second, when nothing changes and the result is false.
    // The part about entries edited by hand appears only when some were kept, so the CSV lines
    // lack it.
    const Case cases[] = {
        {json.string(), json.string() + ": 1 added, 0 updated, 0 unchanged, 1 edited by hand kept", true},
        {csv.string(), csv.string() + ": 1 added, 0 updated, 0 unchanged", true},
        {csv.string(), csv.string() + ": 0 added, 0 updated, 1 unchanged", false},
        {"/no/such/file.json", "/no/such/file.json: failed: no such file", false},
    };
    for (const Case& c : cases) {
        messages.clear();
        chosen = c.path;
        EXPECT_EQ(importTransmittersWithMessages(nullptr, db), c.changed) << c.path;
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.summary);
    }
    const TransmitterDB file = saved();
    // The hand-edited ISS entry, the one from the JSON file and the one from the CSV file; the
    // repeated import and the failed one added nothing.
    EXPECT_EQ(file.all().size(), 3u);
    EXPECT_EQ(file.find("ao91")->ctcssHz, 67.0);
}

}  // namespace
}  // namespace orbilo
