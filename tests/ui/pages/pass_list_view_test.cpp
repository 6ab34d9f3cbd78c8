// The pass list page in the frame: the calculation run with its progress
// dialog, the questions it asks, leaving during a run, the window buttons,
// "Sync", the list's rows, and the plot and details it opens.
#include <gtest/gtest.h>

#include <optional>

#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/constants.h"
#include "engine/iso_time.h"
#include "engine/message_box.h"
#include "passes/pass_db.h"
#include "ui/support/shell_qt_app.h"
#include "ui/support/shell_test_support.h"
#include "ui/shell/import_command.h"
#include "store/sat_db.h"
#include "support/cli_process.h"
#include "support/fake_system_services.h"
#include "ui/dialogs/pass_det_dlg.h"
#include "ui/dialogs/pass_plot_dlg.h"
#include "ui/dialogs/pass_time_dlg.h"
#include "ui/pages/pass_list_logic.h"
#include "ui/pages/page_factory.h"
#include "ui/pages/pass_list_view.h"
#include "ui/platform/controls.h"
#include "ui/platform/modal_dialog.h"
#include "ui/platform/report_list.h"
#include "ui/platform/tab_control.h"
#include "ui/shell/main_frame.h"

namespace orbilo {
namespace {

const std::string kSampleElements = std::string(ORBILO_TEST_DATA_DIR) + "/sample.tle";
const JulianDate kNov10 = *parseIsoTime("2026-11-10T00:00:00Z");
// One hour as a fraction of a day, 1/24 rounded to nine decimals, since Julian dates count in
// days.
constexpr double kHour = 0.041666667;

// Runs the real frame and page on fake system services. Message boxes and modal dialogs go to
// handlers, so no test waits for a user, and time passes for the page only when a test calls
// tick().
class PassListPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApp();
        // Records the request before answering, so a test can check both the wording and the
        // number of questions. Without an answer function the box gets its own default answer.
        setMessageBoxHandler([this](const MessageRequest& r) {
            messages.push_back(r);
            return answer ? answer(r) : r.defaultAnswer;
        });
        test::startClassicWindow(state, frame, createProgramPage);
        // The counter needs an existing frame, which is why it is an optional filled here and not
        // a plain member.
        rebuilds.emplace(*frame);
        frame->show();
        Prefs& p = frame->prefs();
        p.passFrom = kNov10;
        p.passThru = kNov10 + 1;
        p.passSearch = 0;  // all passes: the built-in location sees no visible ones that day
    }
    void TearDown() override {
        // The message handler captures this fixture and the modal ones may capture a test's
        // locals, so both are removed before the frame goes. The deferred deletes then run while
        // the fixture's members still exist.
        setModalDialogHandler({});
        setMessageBoxHandler({});
        frame.reset();
        test::runDeferredDeletes();
    }

    // The sample satellites, all selected, or only those named.
    void importSatellites(const std::vector<std::string>& keep = {}) {
        ASSERT_TRUE(importElementFileFromCommandLine(frame->state(), kSampleElements).opened);
        SatDB& sats = *frame->satDb();
        // The loop below reads and selects satellites by view index, so the views must be rebuilt
        // after the import has changed the database.
        sats.rebuildViews();
        if (keep.empty()) return;
        for (int16_t i = 0; i < sats.count(); ++i) {
            SatRecord r;
            ASSERT_TRUE(sats.getByView(r, i));
            // A name that matches no satellite, such as "none" in some tests, therefore clears the
            // whole selection.
            const bool wanted = std::find(keep.begin(), keep.end(), r.name) != keep.end();
            sats.setSelected(i, wanted ? SelectOp::Set : SelectOp::Clear);
        }
    }
    // Looks the number up by name, so the tests need not repeat the contents of the sample file.
    // An unknown name marks the test as failed and gives 0.
    int32_t idOf(const char* name) {
        SatDB& sats = *frame->satDb();
        for (int16_t i = 0; i < sats.count(); ++i) {
            SatRecord r;
            if (sats.getById(r, i) && std::strcmp(r.name, name) == 0) return r.elements.noradId;
        }
        ADD_FAILURE() << name;
        return 0;
    }

    CPassListView* openPage() {
        frame->switchPage(PageId::PassList);
        // The page that was left is deleted later, not at once; running the deletes here leaves
        // just the new page for the test to look at. The cast gives null if another kind of page
        // came up.
        test::runDeferredDeletes();
        return dynamic_cast<CPassListView*>(frame->curPage());
    }
    void click(int id) {
        auto* button = findControl<QPushButton>(frame->curPage(), id);
        // A failed ASSERT leaves this helper alone: the test is marked as failed but goes on after
        // the click.
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    // Calls the timer handler directly, so a test decides when results are collected and needs no
    // event loop.
    void tick() { frame->onTimer(CMainFrame::kTimerId); }
    // Ticks, each once the search has found something, until the run has ended.
    void runToEnd(CPassListView* page) {
        // The limit of 10000 ticks turns a run that never ends into a failure at the check below
        // instead of a hanging test.
        for (int ticks = 0; page->calculation().running() && ticks < 10000; ++ticks) {
            page->calculation().waitForResults(std::chrono::seconds(1));
            tick();
        }
        EXPECT_FALSE(page->calculation().running());
    }
    // A month of all passes of every sample satellite: a run that does not
    // end by itself while the test looks, since the search waits a few
    // batches ahead of the ticks that collect them.
    void longWindow() { frame->prefs().passThru = kNov10 + 30; }
    std::vector<PassRecord> storedPasses() const {
        const PassDB& db = *frame->passDb();
        std::vector<PassRecord> list(db.count());
        for (int16_t i = 0; i < db.count(); ++i) EXPECT_TRUE(db.getAt(list[i], i));
        return list;
    }
    // A symmetric pass: elevations 0, 10, 20, 30, 40, 30, 20, 10, 0 degrees, highest at sample 4.
    // The samples are 0.002 days apart, so the pass lasts 0.016 days, about 23 minutes.
    static PassRecord passOf(int32_t noradId, JulianDate start) {
        PassRecord p;
        p.noradId = noradId;
        for (int i = 0; i < kPassSamples; ++i) {
            p.samples[i].time = start + i * 0.002;
            p.samples[i].elevation = (i < 4 ? i : 8 - i) * 10 * kDegree;
        }
        return p;
    }

    // Members are destroyed in reverse order, so the fake services, declared first, outlive the
    // state and the frame that run on them.
    test::FakeSystemServices system;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<CMainFrame> frame;
    std::optional<test::RebuildCount> rebuilds;
    std::vector<MessageRequest> messages;
    std::function<MessageAnswer(const MessageRequest&)> answer;
};

// The nine samples of a pass as the command-line tool prints them, without
// the name and the pass number.
std::string sampleLines(const PassRecord& p) {
    // Angles are compared as text with two decimals, so differences too small to change the
    // printed digits do not count.
    std::string out;
    for (int i = 0; i < kPassSamples; ++i) {
        const PassSample& s = p.samples[i];
        char line[160];
        std::snprintf(line, sizeof line, "%d,%d,%s,%.2f,%.2f,%d,%d\n", p.noradId, i, formatIsoTime(s.time).c_str(),
                      s.elevation * kRadian, s.azimuth * kRadian, s.daylight, s.sunlit);
        out += line;
    }
    return out;
}

// The passes of orbilo-cli passes --samples in the same form: its fields
// after the name, the pass number left out.
std::vector<std::string> cliPasses(const std::string& out) {
    std::vector<std::string> passes;
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);  // header
    int sample = 0;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        size_t end = line.size();
        // The eight fields taken are the catalogue number, the pass number, the sample number, the
        // time, elevation, azimuth, daylight and sunlit. Whatever is left of them is the name,
        // with any commas it holds.
        for (int k = 0; k < 8; ++k) {  // from the right: the name may hold commas
            const size_t comma = line.rfind(',', end - 1);
            fields.insert(fields.begin(), line.substr(comma + 1, end - comma - 1));
            end = comma;
        }
        // The sample counter wraps after kPassSamples lines, so a new pass starts at each line
        // where it is 0. The tool must print complete passes, or all later ones would be cut at
        // the wrong lines.
        if (sample == 0) passes.emplace_back();
        // fields[1], the pass number, is skipped because a stored pass has no such number to
        // compare with.
        passes.back() += fields[0] + "," + fields[2] + "," + fields[3] + "," + fields[4] + "," + fields[5] + "," +
                         fields[6] + "," + fields[7] + "\n";
        sample = (sample + 1) % kPassSamples;
    }
    return passes;
}

TEST_F(PassListPageTest, ARunStoresExactlyThePassesTheCommandLineToolPrints) {
    importSatellites();
    CPassListView* page = openPage();
    ASSERT_NE(page, nullptr);
    click(CPassListView::kIdCalcButton);
    ASSERT_TRUE(page->calculation().running());
    // The run switches the frame to its own timer interval, and its end must bring back the normal
    // 100 ms.
    EXPECT_EQ(frame->timerIntervalMs(), CPassListView::kRunTimerMs);
    runToEnd(page);
    EXPECT_EQ(frame->timerIntervalMs(), 100);

    const std::vector<PassRecord> stored = storedPasses();
    // Guards the comparison below: two empty or nearly empty lists would agree without proving
    // anything.
    ASSERT_GT(stored.size(), 6u);
    for (size_t i = 1; i < stored.size(); ++i) EXPECT_LE(stored[i - 1].samples[0].time, stored[i].samples[0].time);

    const Observer& o = frame->observer();
    char lat[32], lon[32], alt[32];
    // Degrees that the tool turns back into the same radians (it multiplies
    // by kDegree, which kRadian does not undo to the last digits).
    std::snprintf(lat, sizeof lat, "%.17g", o.location.place.latitudeRad / kDegree);
    std::snprintf(lon, sizeof lon, "%.17g", o.location.place.longitudeRad / kDegree);
    // The altitude is stored in kilometres and handed to the tool in metres.
    std::snprintf(alt, sizeof alt, "%.10g", o.location.place.altitudeKm * 1000);
    const test::CliResult cli = test::runCli({"passes", kSampleElements, "--lat", lat, "--lon", lon, "--alt", alt,
                                              "--from", "2026-11-10T00:00:00Z", "--to", "2026-11-11T00:00:00Z",
                                              "--mode", "all", "--samples"});
    ASSERT_EQ(cli.status, 0) << cli.err;
    std::vector<std::string> printed = cliPasses(cli.out);
    std::vector<std::string> ours;
    for (const PassRecord& p : stored) ours.push_back(sampleLines(p));
    // Passes starting at the same moment may come in another order (view
    // order against file order); every pass is there once.
    std::sort(printed.begin(), printed.end());
    std::sort(ours.begin(), ours.end());
    EXPECT_EQ(ours, printed);
}

TEST_F(PassListPageTest, ProgressDialogNamesTheSatellitesSearchedAndGrowsToTheEnd) {
    // The names the dialog may show. The other satellites of the file are not selected, so seeing
    // one of them would mean the search ignored the selection.
    const std::vector<QString> selected{"HST", "ISS (ZARYA)", "NOAA 19"};
    importSatellites({"ISS (ZARYA)", "HST", "NOAA 19"});
    CPassListView* page = openPage();
    click(CPassListView::kIdCalcButton);
    CCalcProgressDlg* progress = page->progressDialog();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), "Calculation Progress");
    EXPECT_EQ(findControl<QPushButton>(page, CPassListView::kIdCalcButton)->text(), "Stop");

    int last = progress->percent();
    while (page->calculation().running()) {
        page->calculation().waitForResults(std::chrono::seconds(1));
        tick();
        // The tick that ends the run can also take the dialog away, and then there is nothing left
        // to compare.
        if (!page->progressDialog()) break;
        EXPECT_NE(std::find(selected.begin(), selected.end(), progress->satelliteName()), selected.end())
            << progress->satelliteName().toStdString();
        // The percentage may stand still between two ticks but must not go back.
        EXPECT_GE(progress->percent(), last);
        last = progress->percent();
        EXPECT_EQ(last, page->calculation().percent());
    }
    test::runDeferredDeletes();
    EXPECT_EQ(page->progressDialog(), nullptr);
    EXPECT_EQ(page->calculation().percent(), 100);
    EXPECT_EQ(findControl<QPushButton>(page, CPassListView::kIdCalcButton)->text(), "Calc");
}

TEST_F(PassListPageTest, CancelAndStopEndTheRunKeepingWhatWasFound) {
    importSatellites();
    longWindow();
    CPassListView* page = openPage();
    // The second round starts a new run on the same page, so it also shows that a cancelled run
    // leaves the page ready for another.
    for (const bool byCancel : {true, false}) {
        SCOPED_TRACE(byCancel ? "Cancel" : "Stop");
        click(CPassListView::kIdCalcButton);
        // Waits until the search has found something and collects it, so that there are passes to
        // keep when the run is stopped.
        page->calculation().waitForResults(std::chrono::seconds(10));
        tick();
        if (byCancel)
            findControl<QPushButton>(page->progressDialog(), CCalcProgressDlg::kIdCancel)->click();
        else
            click(CPassListView::kIdCalcButton);  // "Stop"
        EXPECT_FALSE(page->calculation().running());
        EXPECT_EQ(frame->timerIntervalMs(), 100);
        const std::vector<PassRecord> found = storedPasses();
        EXPECT_GT(found.size(), 0u);
        // The window is 30 days long and the list is sorted by start, so a last pass starting
        // before day 20 shows that the run was cut short.
        EXPECT_LT(found.back().samples[0].time, kNov10 + 20) << "the run went on to the end";
        for (size_t i = 1; i < found.size(); ++i)
            EXPECT_LE(found[i - 1].samples[0].time, found[i].samples[0].time);
        // A tick after the end must not bring in results that the stopped search still held.
        tick();
        EXPECT_EQ(frame->passDb()->count(), static_cast<int16_t>(found.size()));
        test::runDeferredDeletes();
        EXPECT_EQ(page->progressDialog(), nullptr);
    }
    // The second round began with passes in the list, so this also shows that the default
    // preferences start a run without the question about clearing it.
    EXPECT_EQ(messages.size(), 0u);
}

TEST_F(PassListPageTest, NoSatelliteSelectedAsksNothingAndChangesOnlyTheCurrentPass) {
    importSatellites({"none"});
    ASSERT_TRUE(frame->passDb()->insertSorted(passOf(idOf("HST"), kNov10)));
    ASSERT_TRUE(frame->passDb()->insertSorted(passOf(idOf("HST"), kNov10 + 0.5)));
    // Made the second pass on purpose, so that the return to 0 checked below is a visible change.
    frame->passDb()->setCurrent(1);
    CPassListView* page = openPage();
    click(CPassListView::kIdCalcButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "No satellites selected");
    EXPECT_EQ(messages[0].caption, "Orbilo+");
    EXPECT_EQ(messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(messages[0].buttons, MessageButtons::Ok);
    EXPECT_FALSE(page->calculation().running());
    EXPECT_EQ(page->progressDialog(), nullptr);
    EXPECT_EQ(frame->timerIntervalMs(), 100);
    // The warning comes instead of a run, so the passes already stored must survive it.
    EXPECT_EQ(frame->passDb()->count(), 2);
    EXPECT_EQ(frame->passDb()->current(), 0);
    EXPECT_EQ(findControl<QPushButton>(page, CPassListView::kIdCalcButton)->text(), "Calc");
}

TEST_F(PassListPageTest, NoToClearPassListAddsTheSamePassesAgain) {
    frame->prefs().alwaysClearPasses = 0;
    importSatellites({"ISS (ZARYA)"});
    // Gives the list something to lose: the question is about a list that holds passes.
    ASSERT_TRUE(frame->passDb()->insertSorted(passOf(idOf("HST"), kNov10)));
    CPassListView* page = openPage();

    answer = [](const MessageRequest&) { return MessageAnswer::Yes; };
    click(CPassListView::kIdCalcButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Clear Pass List?");
    EXPECT_EQ(messages[0].caption, "Orbilo");
    EXPECT_EQ(messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(frame->passDb()->count(), 0);  // Yes empties the list before the run
    runToEnd(page);
    const std::vector<PassRecord> once = storedPasses();
    ASSERT_GT(once.size(), 2u);

    answer = [](const MessageRequest&) { return MessageAnswer::No; };
    click(CPassListView::kIdCalcButton);
    EXPECT_EQ(messages.size(), 2u);
    runToEnd(page);
    const std::vector<PassRecord> twice = storedPasses();
    // The second run searches the same window for the same satellite, and with No its passes join
    // the old ones, which doubles the list.
    ASSERT_EQ(twice.size(), 2 * once.size());
    // Copies with the same start time end up side by side, so pass i of the first run is found at
    // 2i and 2i + 1. With three passes the list reads 0, 0, 1, 1, 2, 2. The comparison is
    // bytewise, so the second search must repeat the first exactly.
    for (size_t i = 0; i < once.size(); ++i)
        for (size_t copy : {2 * i, 2 * i + 1})
            EXPECT_EQ(std::memcmp(&twice[copy], &once[i], sizeof(PassRecord)), 0) << i;
}

TEST_F(PassListPageTest, AlwaysClearPassesEmptiesTheListWithoutAsking) {
    frame->prefs().alwaysClearPasses = 1;
    importSatellites({"HST"});
    // A pass of a satellite outside the selection: if it were still there after the run, the loop
    // at the end would find it.
    ASSERT_TRUE(frame->passDb()->insertSorted(passOf(idOf("NOAA 19"), kNov10)));
    CPassListView* page = openPage();
    click(CPassListView::kIdCalcButton);
    EXPECT_TRUE(messages.empty());
    // The list is empty right after the click because passes enter it on ticks, and none has come
    // yet.
    EXPECT_EQ(frame->passDb()->count(), 0);
    runToEnd(page);
    for (const PassRecord& p : storedPasses()) EXPECT_EQ(p.noradId, idOf("HST"));
}

TEST_F(PassListPageTest, LeavingDuringARunKeepsThePassesAndTheNormalTimer) {
    importSatellites();
    longWindow();
    CPassListView* page = openPage();
    click(CPassListView::kIdCalcButton);
    for (int i = 0; i < 3; ++i) {
        page->calculation().waitForResults(std::chrono::seconds(10));
        tick();
    }
    // If the run had already ended, leaving the page would test nothing, so this stops the test
    // early.
    ASSERT_TRUE(page->calculation().running());
    ASSERT_GT(frame->passDb()->count(), 0);

    TabControl* tabs = findControl<TabControl>(page, kIdTabStrip);
    test::tapAt(tabs, tabs->itemRect(static_cast<int>(PageId::SatList)).center());
    // This destroys the page that was left, so the page pointer must not be used from here on; the
    // checks go through the frame.
    test::runDeferredDeletes();
    EXPECT_EQ(frame->page(), PageId::SatList);
    EXPECT_EQ(frame->timerIntervalMs(), 100);
    const std::vector<PassRecord> found = storedPasses();
    EXPECT_LT(found.back().samples[0].time, kNov10 + 20) << "the run went on to the end";
    // Late ticks must neither add passes nor touch the stored ones once the page is gone; the two
    // copies are compared byte by byte.
    for (int i = 0; i < 5; ++i) tick();
    const std::vector<PassRecord> kept = storedPasses();
    ASSERT_EQ(kept.size(), found.size());
    EXPECT_EQ(std::memcmp(kept.data(), found.data(), found.size() * sizeof(PassRecord)), 0);
}

// Closing the program during a run saves the passes found so far with the list.
TEST_F(PassListPageTest, ClosingDuringARunSavesWhatWasFound) {
    importSatellites();
    longWindow();
    CPassListView* page = openPage();
    click(CPassListView::kIdCalcButton);
    page->calculation().waitForResults(std::chrono::seconds(10));
    // The passes found so far are still with the search and not in the list, so closing has to
    // collect them before it saves.
    frame->close();  // no tick has collected anything
    ASSERT_TRUE(frame->isShutDown());
    // A second database, loaded from the data folder, shows what reached the disk and not what the
    // frame holds in memory.
    PassDB saved;
    saved.load();
    EXPECT_GT(saved.count(), 0);
}

// A list with room for one more pass: the run stores one and says how many
// did not fit, once.
TEST_F(PassListPageTest, PassesBeyondTheListsLimitAreCountedInAMessage) {
    frame->prefs().alwaysClearPasses = 0;
    importSatellites({"ISS (ZARYA)"});
    // The copies start a day before the window, so they cannot be confused with passes the run
    // finds, and they leave exactly one place free.
    std::vector<PassRecord> old(PassDB::kMaxRecords - 1, passOf(idOf("ISS (ZARYA)"), kNov10 - 1));
    ASSERT_EQ(frame->passDb()->insertBatch(old), static_cast<int>(old.size()));
    CPassListView* page = openPage();
    answer = [](const MessageRequest&) { return MessageAnswer::No; };  // keep the old passes
    click(CPassListView::kIdCalcButton);
    runToEnd(page);
    EXPECT_EQ(frame->passDb()->count(), PassDB::kMaxRecords);
    // The first message is the question about clearing the list, the second the report of passes
    // that did not fit.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].caption, "Orbilo+");
    EXPECT_EQ(messages[1].icon, MessageIcon::Warning);
    EXPECT_EQ(messages[1].text, droppedPassesText(page->calculation().droppedPasses()));
    EXPECT_GT(page->calculation().droppedPasses(), 0);
    tick();
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(PassListPageTest, FromAfterThruMovesThruToAnHourLater) {
    CPassListView* page = openPage();
    // The window runs from day 0 to day 1, so the chosen start is about 03:00 on day 1, after the
    // old end. The end must then follow to about 04:00.
    const JulianDate chosen = frame->prefs().passThru + 3 * kHour;
    setModalDialogHandler([chosen](ModalDialog& d) {
        auto* dialog = dynamic_cast<CPassTimeDlg*>(&d);
        // An ASSERT cannot be used in a function that returns a value, so the null pointer is
        // checked again before it is used.
        EXPECT_NE(dialog, nullptr);
        if (dialog) dialog->editTime = chosen;
        return kResultOk;
    });
    click(CPassListView::kIdFromButton);
    EXPECT_DOUBLE_EQ(frame->prefs().passFrom, chosen);
    EXPECT_DOUBLE_EQ(frame->prefs().passThru, chosen + kHour);
    EXPECT_EQ(findControl<QPushButton>(page, CPassListView::kIdThruButton)->text(),
              QString::fromStdString(passWindowText(chosen + kHour, frame->state().displayZone())));

    // Cancel leaves the window as it was.
    setModalDialogHandler([](ModalDialog& d) {
        // A value far from the real window, so that taking it over in spite of Cancel could not go
        // unnoticed. The cast to a reference throws if another dialog opens.
        dynamic_cast<CPassTimeDlg&>(d).editTime = 0;
        return kResultCancel;
    });
    click(CPassListView::kIdThruButton);
    EXPECT_DOUBLE_EQ(frame->prefs().passThru, chosen + kHour);
}

TEST_F(PassListPageTest, SyncFreezesProgramTimeAtTheHighestPrincipalSample) {
    importSatellites({"none"});
    const int32_t noaa = idOf("NOAA 19");
    // Cut by the window end: still rising at sample 8.
    PassRecord cut = passOf(noaa, kNov10);
    // Elevations rise from 0 to 40 degrees. Of samples 0, 4 and 8, at 0, 20 and 40 degrees, the
    // last is the highest, so it is the one to sync to.
    for (int i = 0; i < kPassSamples; ++i) cut.samples[i].elevation = i * 5 * kDegree;
    ASSERT_TRUE(frame->passDb()->insertSorted(cut));
    openPage();
    click(CPassListView::kIdSyncButton);
    EXPECT_DOUBLE_EQ(frame->state().now(), cut.samples[8].time);
    // The system clock moves on by a minute while program time has to stay where it was put.
    system.advanceSeconds(60);
    EXPECT_DOUBLE_EQ(frame->state().now(), cut.samples[8].time);  // rate 0
    SatDB& sats = *frame->satDb();
    SatRecord current;
    ASSERT_TRUE(sats.getByView(current, sats.current()));
    EXPECT_EQ(current.elements.noradId, noaa);
    EXPECT_EQ(current.selected, 1);
    // No satellite was selected before, so the single one now is the satellite of the pass, which
    // "Sync" also made the current one.
    EXPECT_EQ(sats.countSelected(), 1);
    EXPECT_EQ(rebuilds->rebuilds, 1);

    frame->passDb()->clear();  // nothing to sync to
    click(CPassListView::kIdSyncButton);
    // Still 1: with an empty list the click must not cause another rebuild.
    EXPECT_EQ(rebuilds->rebuilds, 1);
}

TEST_F(PassListPageTest, OpeningPurgesPassesOfDeletedSatellites) {
    importSatellites();
    ASSERT_TRUE(frame->passDb()->insertSorted(passOf(idOf("HST"), kNov10)));
    // No satellite of this number is expected in the sample file, so its pass counts as belonging
    // to a deleted one.
    ASSERT_TRUE(frame->passDb()->insertSorted(passOf(99999, kNov10)));
    openPage();
    ASSERT_EQ(frame->passDb()->count(), 1);
    auto* list = findControl<ReportList>(frame->curPage(), CPassListView::kIdList);
    ASSERT_NE(list, nullptr);
    // The rows must match the list after the purge, not before it.
    EXPECT_EQ(list->itemCount(), 1);
}

TEST_F(PassListPageTest, TheCurrentRowIsDrawnInvertedAndATapMovesIt) {
    importSatellites();
    // The passes start a day apart, so row i shows pass i.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(frame->passDb()->insertSorted(passOf(idOf("HST"), kNov10 + i)));
    openPage();
    auto* list = findControl<ReportList>(frame->curPage(), CPassListView::kIdList);
    // A pixel inside the "Sat" cell, right of its text.
    auto cellPixel = [list](int row) {
        const QImage shot = list->viewport()->grab().toImage();
        const QRect r = list->rowRect(row);
        return QColor(shot.pixel(64 + 100, r.center().y()));
    };
    // Lightness runs from 0 to 255: below 64 is the dark, inverted row, above 192 a normal light
    // one. The wide gap leaves room for shades of the colour scheme.
    EXPECT_LT(cellPixel(0).lightness(), 64);
    EXPECT_GT(cellPixel(1).lightness(), 192);
    test::tapAt(list->viewport(), list->rowRect(2).center());
    EXPECT_EQ(frame->passDb()->current(), 2);
    EXPECT_GT(cellPixel(0).lightness(), 192);
    EXPECT_LT(cellPixel(2).lightness(), 64);
}

TEST_F(PassListPageTest, PlotTakesTheTicksAndArrowKeysWhileItIsOpen) {
    importSatellites();
    // These passes start one to three days before the search window, so they keep rows 0 to 2 when
    // the run adds its own after them.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(frame->passDb()->insertSorted(passOf(idOf("HST"), kNov10 - 3 + i)));
    frame->prefs().alwaysClearPasses = 0;
    answer = [](const MessageRequest&) { return MessageAnswer::No; };
    CPassListView* page = openPage();
    click(CPassListView::kIdCalcButton);  // a run, whose passes wait while the plot is open
    int opened = 0;
    // The handler runs while the click on "Plot" is still waiting for the dialog, so everything in
    // it happens with the plot open.
    setModalDialogHandler([&](ModalDialog& d) {
        ++opened;
        EXPECT_NE(dynamic_cast<CPassPlotDlg*>(&d), nullptr);
        EXPECT_EQ(page->plotDialog(), &d);
        for (int i = 0; i < 5; ++i) {
            // Lets the search find something before the tick, so that an unchanged count means the
            // results were held back and not that there were none.
            page->calculation().waitForResults(std::chrono::seconds(1));
            tick();
            EXPECT_EQ(frame->passDb()->count(), 3) << "the list changed under the plot";
        }
        page->onHotKey(40);  // down: the next pass
        page->onHotKey(40);
        return kResultOk;
    });
    click(CPassListView::kIdPlotButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(page->plotDialog(), nullptr);
    // Two presses of the down key moved the current pass from 0 to 2, although the page itself was
    // behind the dialog.
    EXPECT_EQ(frame->passDb()->current(), 2);
    EXPECT_TRUE(page->calculation().running());
    runToEnd(page);  // the run goes on
    EXPECT_GT(frame->passDb()->count(), 3);
}

TEST_F(PassListPageTest, DetailsAndPlotNeedAPass) {
    importSatellites();
    openPage();
    int opened = 0;
    // Counts the dialogs and closes them at once. With an empty list neither button may open one;
    // with a pass stored, the same two clicks must open two.
    setModalDialogHandler([&](ModalDialog&) {
        ++opened;
        return kResultOk;
    });
    click(CPassListView::kIdDetailsButton);
    click(CPassListView::kIdPlotButton);
    EXPECT_EQ(opened, 0);
    ASSERT_TRUE(frame->passDb()->insertSorted(passOf(idOf("HST"), kNov10)));
    click(CPassListView::kIdDetailsButton);
    click(CPassListView::kIdPlotButton);
    EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace orbilo
