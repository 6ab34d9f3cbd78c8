// "Update Elements..." in the program: the downloads with their progress and
// cancel, the question whether to add new satellites, and what the frame's
// database holds and saves afterwards.
#include <gtest/gtest.h>

#include <optional>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QCheckBox>
#include <QMenuBar>
#include <QTimer>
#include <QEventLoop>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/message_box.h"
#include "store/element_update.h"
#include "support/fake_system_services.h"
#include "support/local_http_server.h"
#include "support/omm_fixtures.h"
#include "support/station_database.h"
#include "ui/dialogs/update_dlg.h"
#include "ui/pages/page_factory.h"
#include "ui/platform/help_window.h"
#include "ui/shell/commands.h"
#include "ui/platform/element_download.h"
#include "ui/shell/program_options.h"
#include "ui/support/shell_qt_app.h"
#include "ui/support/shell_test_support.h"

namespace orbilo {
namespace {

using test::HttpAnswer;

// Runs the real menu command against a local server. A test writes its source list with
// useSources(), opens the window with makeFrame(), chooses the answers with answerDialogs() and
// then calls triggerUpdate().
class ElementUpdateDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApp();
        // The three answers play different parts: newer elements for the station in the database,
        // a satellite the database lacks, and a download that is still under way when a test
        // cancels it. A path without an answer, such as "/gone", gives a 404.
        HttpAnswer stations;
        stations.body = test::issOneDayLater();
        server.answer("/stations.txt", stations);
        HttpAnswer weather;
        weather.body = test::ommCsv({test::goesForms().omm});
        server.answer("/weather.csv", weather);
        HttpAnswer silent;
        silent.kind = HttpAnswer::Kind::Silent;
        server.answer("/silent", silent);
        setMessageBoxHandler([this](const MessageRequest& r) {
            messages.push_back(r);
            // Boxes are closed with their default answer and recorded, so the tests can check the
            // closing report.
            return r.defaultAnswer;
        });
    }
    // The handlers go first, as they capture the fixture. The deferred deletes run after the
    // window is gone, so objects left to deleteLater() disappear while the server and the system
    // services still exist.
    void TearDown() override {
        setModalDialogHandler({});
        setMessageBoxHandler({});
        frame.reset();
        test::runDeferredDeletes();
    }

    // The list has one address per line. It is written by each test because the addresses come
    // from the server started for that test.
    void useSources(const std::vector<std::string>& paths) {
        std::ofstream out(system.folder() / "obSources.txt");
        for (const std::string& p : paths) out << server.url(p) << "\n";
    }

    // A frame whose database holds the station, renamed and selected by the user.
    void makeFrame() {
        test::saveStationDatabase(false);
        test::startClassicWindow(state, frame, createProgramPage);
        // The counter needs an existing window, hence the optional. It is set after the start, so
        // it counts only what a test triggers.
        rebuilds.emplace(*frame);
    }

    // Answers the question (OK with the box as given, or Cancel) and lets
    // the progress dialog run; `during` is called on it as it starts.
    void answerDialogs(bool ok, bool addNew, std::function<void(CUpdateProgressDlg&)> during = {}) {
        // The arguments are copied into the handler because it runs long after answerDialogs() has
        // returned; references to them would dangle.
        setModalDialogHandler([=, this](ModalDialog& d) {
            if (d.dialogId() == CUpdateDlg::kDialogId) {
                questions++;
                static_cast<CUpdateDlg&>(d).setAddNewSatellites(addNew);
                return ok ? kResultOk : kResultCancel;
            }
            if (d.dialogId() == CUpdateProgressDlg::kDialogId) {
                // `during` runs before exec(), when the dialog's event loop has not started. It
                // can only prepare something for later, such as a timer.
                if (during) during(static_cast<CUpdateProgressDlg&>(d));
                // exec() runs a real event loop, which the downloads need to make progress. The
                // question above is answered without one.
                return d.exec();
            }
            // A dialog that is not expected here is cancelled, so that it cannot block the test.
            return kResultCancel;
        });
    }

    // Takes the same way as a user's click. trigger() returns only when the dialogs it opened have
    // closed, so the tests can check the outcome on the next line.
    void triggerUpdate() {
        // The menu's actions carry their command number as object name, which is how the action is
        // found.
        QAction* action = frame->menuBar()->findChild<QAction*>(QString::number(kCmdUpdateElements));
        // A failed ASSERT leaves only this function; the test that called it goes on.
        ASSERT_NE(action, nullptr);
        action->trigger();
    }

    // Returns a copy, so a record fetched before an update would not show the change; the tests
    // fetch it again for each check. If the record cannot be read, the expectation fails and an
    // empty one comes back.
    SatRecord byId(int32_t id) const {
        SatRecord r;
        EXPECT_TRUE(frame->satDb()->getById(r, frame->satDb()->findById(id)));
        return r;
    }

    // Members are destroyed in reverse order, so the window goes before the program state it was
    // started with, and both go before the server and the system services.
    test::FakeSystemServices system;
    test::LocalHttpServer server;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<CMainFrame> frame;
    std::optional<test::RebuildCount> rebuilds;
    std::vector<MessageRequest> messages;
    int questions = 0;
};

TEST_F(ElementUpdateDialogsTest, EveryPageOffersTheCommandInItsToolsMenu) {
    // The four menus are checked separately, and the failure message gives the number of the menu
    // without the command.
    for (const int menu : {kMenuSatList, kMenuMap, kMenuSky, kMenuPassList}) {
        bool found = false;
        for (const Menu& m : pageMenus(menu))
            for (const MenuItem& item : m.items)
                found = found || (m.title == "Tools" && item.text == "Update Elements..." && item.command == kCmdUpdateElements);
        EXPECT_TRUE(found) << menu;
    }
}

TEST_F(ElementUpdateDialogsTest, AddsNewSatellitesUnselectedWhenAskedAndSavesAtOnce) {
    // One source of each outcome: an update, an addition and a failure. The failure must not stop
    // the other two from being stored.
    useSources({"/stations.txt", "/weather.csv", "/gone"});
    makeFrame();
    answerDialogs(true, true);
    triggerUpdate();
    EXPECT_EQ(questions, 1);
    ASSERT_EQ(frame->satDb()->count(), 2);
    // The name and the selection are the user's and must survive, while the elements are replaced.
    EXPECT_STREQ(byId(25544).name, "MY STATION");
    EXPECT_EQ(byId(25544).selected, 1);
    EXPECT_EQ(byId(25544).elements.epochDay, test::kIssOneDayLaterEpochDay);
    EXPECT_EQ(byId(60133).selected, 0);
    // One rebuild for the whole update, not one for each source.
    EXPECT_EQ(rebuilds->rebuilds, 1);
    // The file already holds the update.
    SatDB saved;
    // Loads a second database from disk, independent of the one in the window.
    saved.load();
    EXPECT_EQ(saved.count(), 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Update Elements");
    EXPECT_EQ(messages[0].icon, MessageIcon::Warning);  // one source failed
    // The report has one line for each source, in the order of the list, with either the counts or
    // the reason of the failure.
    EXPECT_EQ(messages[0].text, server.url("/stations.txt") + ": 1 updated, 0 added, 0 not in the database\n" +
                                    server.url("/weather.csv") + ": 0 updated, 1 added, 0 not in the database\n" +
                                    server.url("/gone") + ": failed: HTTP error 404 Not Found");
}

TEST_F(ElementUpdateDialogsTest, WithoutTheBoxOnlyKnownSatellitesChange) {
    useSources({"/stations.txt", "/weather.csv"});
    makeFrame();
    answerDialogs(true, false);
    triggerUpdate();
    // The weather source holds only an unknown satellite, so it is downloaded but changes nothing.
    EXPECT_EQ(frame->satDb()->count(), 1);
    EXPECT_EQ(byId(25544).elements.epochDay, test::kIssOneDayLaterEpochDay);
    ASSERT_EQ(messages.size(), 1u);
    // Satellites that are not in the database are no failure, so the icon stays Information.
    EXPECT_EQ(messages[0].icon, MessageIcon::Information);
}

TEST_F(ElementUpdateDialogsTest, CancellingTheQuestionDownloadsNothing) {
    useSources({"/stations.txt"});
    makeFrame();
    // The box for new satellites is ticked on purpose: Cancel must win over it.
    answerDialogs(false, true);
    triggerUpdate();
    // Checked on the server's side, so a download whose result was thrown away would be noticed
    // too.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(byId(25544).elements.epochDay, 314.17503267);
}

TEST_F(ElementUpdateDialogsTest, F1InTheQuestionShowsItsHelp) {
    // The temporary stream is closed at the end of this statement, so the page is complete on disk
    // before the help window opens it.
    std::ofstream(system.folder() / "OrbiloRezi.htm") << "<html><body><a name=\"update\">Update</a></body></html>";
    makeFrame();
    setModalDialogHandler([](ModalDialog& d) {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // sendEvent() delivers the key before it returns, so the help has been asked for by the
        // time the dialog is cancelled.
        QApplication::sendEvent(&d, &f1);
        return kResultCancel;
    });
    triggerUpdate();
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_EQ(helpWindow()->source().fragment(), "update");
    // The help window does not belong to the fixture and would otherwise stay open for the next
    // test.
    closeHelpWindow();
}

TEST_F(ElementUpdateDialogsTest, CancelInTheMiddleKeepsWhatCameBeforeAndNothingAfter) {
    // The silent source stands in the middle, so there is one source that finished before the
    // cancel and one that had not begun.
    useSources({"/stations.txt", "/silent", "/weather.csv"});
    makeFrame();
    QString shownWhenCancelled;
    answerDialogs(true, true, [&](CUpdateProgressDlg& progress) {
        // Cancel once the silent source is under way.
        auto* poll = new QTimer(&progress);
        // The dialog is both the timer's parent and the connection's context, so the polling ends
        // with the dialog and never touches one that is gone.
        QObject::connect(poll, &QTimer::timeout, &progress, [&progress, &shownWhenCancelled] {
            // Source numbers in the text start at 1, so this waits for "/silent". By then the
            // first source is done.
            if (!progress.sourceText().startsWith("Source 2 of 3")) return;
            shownWhenCancelled = progress.sourceText();
            progress.cancelDownloads();
        });
        poll->start(5);
    });
    triggerUpdate();
    EXPECT_EQ(shownWhenCancelled, "Source 2 of 3:\n" + QString::fromStdString(server.url("/silent")));
    EXPECT_EQ(frame->satDb()->count(), 1);  // the weather satellite never came
    EXPECT_EQ(byId(25544).elements.epochDay, test::kIssOneDayLaterEpochDay);
    ASSERT_EQ(messages.size(), 1u);
    // The source under way and the one never begun are reported alike. Only this part of the text
    // is compared, as the line before it belongs to the first source.
    EXPECT_NE(messages[0].text.find(server.url("/silent") + ": failed: cancelled\n" + server.url("/weather.csv") +
                                    ": failed: cancelled"),
              std::string::npos)
        << messages[0].text;
}

// Tests the downloader without dialogs. The third source is a good one again, so it would succeed
// if the cancel stopped only the download under way.
TEST(ElementDownloader, CancelStopsTheDownloadUnderWayAndTheRest) {
    test::qtApp();
    test::LocalHttpServer server;
    HttpAnswer good;
    good.body = test::issForms().threeLine();
    server.answer("/good", good);
    HttpAnswer silent;
    silent.kind = HttpAnswer::Kind::Silent;
    server.answer("/silent", silent);
    DownloadLimits limits;
    // Far longer than the 50 ms until the cancel, so that a timeout cannot be what ends the silent
    // download.
    limits.timeoutMs = 20000;
    ElementDownloader downloader(limits);
    int finishedSignals = 0;
    QObject::connect(&downloader, &ElementDownloader::finished, [&] { ++finishedSignals; });
    QObject::connect(&downloader, &ElementDownloader::sourceStarted, [&](int index, const QString&) {
        // The index starts at 0 here, so 1 is the silent source. The timer lets cancel() run from
        // the event loop and not inside the signal, when the download is really under way.
        if (index == 1) QTimer::singleShot(50, &downloader, [&] { downloader.cancel(); });
    });
    QEventLoop loop;
    // quit() does nothing on a loop that is not running yet, so this relies on `finished` arriving
    // after exec() has begun.
    QObject::connect(&downloader, &ElementDownloader::finished, &loop, &QEventLoop::quit);
    downloader.start({server.url("/good"), server.url("/silent"), server.url("/good")});
    loop.exec();
    // Even with two sources cancelled, the end is announced once.
    EXPECT_EQ(finishedSignals, 1);
    // Each source has a result, including the one never begun, so the results can be matched to
    // the addresses by position.
    ASSERT_EQ(downloader.results().size(), 3u);
    EXPECT_TRUE(downloader.results()[0].succeeded());
    EXPECT_EQ(downloader.results()[1].error, "cancelled");
    EXPECT_EQ(downloader.results()[2].error, "cancelled");
    EXPECT_FALSE(downloader.running());
}

TEST(ProgramOptions, TheElementUpdateOptions) {
    // The plain option updates known satellites only and waits 300 seconds unless told otherwise.
    const ProgramOptions plain = parseProgramOptions({"--update"}).options;
    EXPECT_TRUE(plain.update);
    EXPECT_FALSE(plain.updateAdd);
    EXPECT_EQ(plain.updateTimeoutSeconds, 300.0);
    // "--update-add" is enough alone: it switches the update on as well.
    const ParsedOptions add = parseProgramOptions({"--data-dir=/tmp/d", "--update-add", "--update-timeout=0.5"});
    ASSERT_EQ(add.error, "");
    EXPECT_TRUE(add.options.update);
    EXPECT_TRUE(add.options.updateAdd);
    EXPECT_EQ(add.options.updateTimeoutSeconds, 0.5);
    // Refused are a timeout without an update, a timeout of zero or one that is not a number, an
    // update combined with a screenshot, and adding satellites combined with an import.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--update-timeout", "5"}, {"--update", "--update-timeout", "0"}, {"--update", "--update-timeout", "x"},
             {"--update", "--screenshot", "s.png"}, {"--import", "a.tle", "--update-add"}})
        EXPECT_NE(parseProgramOptions(bad).error, "") << bad.back();
}

}  // namespace
}  // namespace orbilo
