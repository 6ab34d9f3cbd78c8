// orbilo --update as a timer runs it: against a loopback server the test
// starts, with sources that work and sources that fail in each way, alone
// and while the program is open on the folder.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "hardening/program_run.h"
#include "store/element_update.h"
#include "store/sat_db.h"
#include "support/byte_image.h"
#include "support/fake_system_services.h"
#include "support/local_http_server.h"
#include "support/omm_fixtures.h"
#include "support/station_database.h"
#include "ui/shell/commands.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;
using test::HttpAnswer;

HttpAnswer reply(int status, std::string body, std::string type = "text/plain") {
    HttpAnswer a;
    a.status = status;
    a.body = std::move(body);
    a.contentType = std::move(type);
    return a;
}

// For answers that misbehave; bytes matters to the kinds that send or announce a size.
HttpAnswer ofKind(HttpAnswer::Kind kind, uint64_t bytes = 0) {
    HttpAnswer a;
    a.kind = kind;
    a.streamBytes = bytes;
    return a;
}

// Every test gets its own data folder with two satellites and its own server with the same set of
// paths. A test picks its sources with useSources, runs the real program, then compares the
// printed lines and the database on disk.
class ElementUpdateRun : public ::testing::Test {
protected:
    void SetUp() override {
        bin_ = test::builtProgramFolder();
        // Skipping in SetUp also keeps the test body from running.
        if (!bin_ || !fs::exists(*bin_ / "orbilo")) GTEST_SKIP() << "the program is not built here";
        ASSERT_NE(server_.port(), 0);
        server_.answer("/stations.txt", reply(200, test::issOneDayLater()));
        server_.answer("/weather.json", reply(200, test::ommJson({test::goesForms().omm}), "application/json"));
        // Built in place because the redirect target needs the server's address, which is known
        // only at run time.
        server_.answer("/moved", [&] {
            HttpAnswer a = reply(302, "");
            a.location = server_.url("/weather.json");
            return a;
        }());
        server_.answer("/gone", reply(404, "not here\n"));
        server_.answer("/page", reply(200, "<!DOCTYPE html>\n<html><body>Log in first</body></html>\n", "text/html"));
        server_.answer("/silent", ofKind(HttpAnswer::Kind::Silent));
        // At that rate the body takes about 89 s, while bytes keep arriving. So the limit on the
        // whole transfer has to end it, not a limit on silence.
        HttpAnswer slow = ofKind(HttpAnswer::Kind::Trickle);  // some 890 bytes at 10 a second
        slow.body = test::issOneDayLater();
        slow.trickleMs = 100;
        server_.answer("/slow", slow);
        // 65 MiB, one more than the limit the program reports, so the cut has to come while data
        // is arriving.
        server_.answer("/huge", ofKind(HttpAnswer::Kind::Stream, (uint64_t{64} << 20) + (1 << 20)));
        // Announces 1 GiB, so the size alone is reason to refuse.
        server_.answer("/declared-huge", ofKind(HttpAnswer::Kind::Declared, uint64_t{1} << 30));
        // The tests count on what this saves: 20580, not selected, and 25544, selected and named
        // MY STATION, in that order.
        test::saveStationDatabase(true);
    }

    // Replaces the whole file; the stream closes on return, so the text is on disk before a
    // program starts. The order of paths is the order of the result lines.
    void useSources(const std::vector<std::string>& paths) {
        std::ofstream out(system_.folder() / "obSources.txt");
        out << "# test sources\n";
        for (const std::string& p : paths) out << server_.url(p) << "\n";
    }

    // Runs the command to its end. The 3 s limit keeps the silent and slow sources short and shows
    // up in their messages as "within 3 s".
    test::ProgramRun update(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--data-dir", system_.folder().string(), "--update-timeout", "3"};
        args.insert(args.end(), extra.begin(), extra.end());
        test::RunControl control;
        // A proxy set in the tester's environment could draw the requests away from the loopback
        // server.
        control.unsetEnvironment = {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"};
        return test::runProgram(*bin_ / "orbilo", args, control);
    }

    // Reads the file afresh at each call, so it shows what a program saved and not what a test
    // holds in memory.
    std::vector<SatRecord> database() const {
        SatDB db;
        db.load();
        std::vector<SatRecord> all(static_cast<size_t>(db.count()));
        for (int16_t i = 0; i < db.count(); ++i) db.getById(all[static_cast<size_t>(i)], i);
        return all;
    }

    std::string line(const std::string& path, const std::string& rest) const { return server_.url(path) + ": " + rest; }

    // Until the open program listens for updates in the folder; false when
    // it ends or does not within 30 s.
    bool waitForHandover(test::RunningProgram& open, std::optional<fs::path> folder = std::nullopt) {
        // The socket file appearing in the folder is the sign that the program is ready to be
        // handed an update.
        const fs::path socket = folder.value_or(system_.folder()) / "obUpdate.sock";
        // 1500 tries 20 ms apart make the 30 s; a program that ends early stops the wait at once.
        for (int i = 0; i < 1500 && !open.ended(); ++i) {
            if (fs::exists(socket)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    std::optional<fs::path> bin_;
    test::FakeSystemServices system_;
    test::LocalHttpServer server_;
};

TEST_F(ElementUpdateRun, GoodSourcesUpdateKnownSatellitesAndFailedOnesAreNamed) {
    useSources({"/stations.txt", "/gone", "/page", "/silent", "/slow", "/huge", "/declared-huge", "/moved"});
    const test::ProgramRun run = update({"--update"});
    ASSERT_TRUE(run.exited) << run.err;
    // Six of the eight sources fail, which makes the status 1 even though the good ones were
    // applied.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(test::linesOf(run.out),
              (std::vector<std::string>{line("/stations.txt", "1 updated, 0 added, 0 not in the database"),
                                        line("/gone", "failed: HTTP error 404 Not Found"),
                                        line("/page", "failed: an HTML page, not element data"),
                                        line("/silent", "failed: no answer within 3 s"),
                                        line("/slow", "failed: not complete within 3 s"),
                                        line("/huge", "failed: larger than 64 MiB"),
                                        line("/declared-huge", "failed: larger than 64 MiB"),
                                        line("/moved", "0 updated, 0 added, 1 not in the database")}))
        << run.err;
    const std::vector<SatRecord> db = database();
    ASSERT_EQ(db.size(), 2u);  // the weather satellite is not added
    EXPECT_EQ(db[0].elements.noradId, 20580);
    EXPECT_EQ(db[0].selected, 0);
    EXPECT_EQ(db[1].elements.noradId, 25544);
    // The update brings new elements only: the user's own name and selection stay, while the epoch
    // moves on a day.
    EXPECT_STREQ(db[1].name, "MY STATION");
    EXPECT_EQ(db[1].selected, 1);
    EXPECT_EQ(db[1].elements.epochDay, test::kIssOneDayLaterEpochDay);
}

TEST_F(ElementUpdateRun, WithAddNewSatellitesAreAddedUnselectedAndEverySourceSucceeding) {
    useSources({"/stations.txt", "/moved"});
    const test::ProgramRun run = update({"--update-add"});
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(test::linesOf(run.out),
              (std::vector<std::string>{line("/stations.txt", "1 updated, 0 added, 0 not in the database"),
                                        line("/moved", "0 updated, 1 added, 0 not in the database")}));
    const std::vector<SatRecord> db = database();
    ASSERT_EQ(db.size(), 3u);
    EXPECT_EQ(db[2].elements.noradId, 60133);
    EXPECT_STREQ(db[2].name, "GOES 19");
    EXPECT_EQ(db[2].selected, 0);
    // The redirect was followed to the data.
    const auto asked = server_.requests();
    // The result line names /moved, the address in the sources file, so only the server's record
    // shows that the second address was asked.
    EXPECT_NE(std::find(asked.begin(), asked.end(), "/weather.json"), asked.end());
}

TEST_F(ElementUpdateRun, OnlyFailingSourcesLeaveTheDatabaseFileAsItWas) {
    useSources({"/gone", "/page"});
    // Taken before the run, to compare byte for byte afterwards.
    const std::vector<uint8_t> before = test::readFile(system_.folder() / "obSatDB.dat");
    const test::ProgramRun run = update({"--update-add"});
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(test::linesOf(run.out).size(), 2u);
    EXPECT_EQ(test::readFile(system_.folder() / "obSatDB.dat"), before);
}

TEST_F(ElementUpdateRun, AnAddressThatCannotBeFetchedAndASourcesFileWithoutSources) {
    // An address that cannot be fetched fails without a connection; the file
    // is not rewritten.
    std::ofstream(system_.folder() / "obSources.txt") << "file:///etc/passwd\n";
    // The refusal is reported as a source's result on standard output, whereas a file without
    // sources gives a message on standard error.
    const test::ProgramRun refused = update({"--update"});
    ASSERT_TRUE(refused.exited);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(test::linesOf(refused.out),
              std::vector<std::string>{"file:///etc/passwd: failed: not an http:// or https:// address"});
    std::ofstream(system_.folder() / "obSources.txt", std::ios::trunc) << "# nothing\n";
    const test::ProgramRun empty = update({"--update"});
    ASSERT_TRUE(empty.exited);
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("names no source"), std::string::npos) << empty.err;
    // Covers both runs above.
    EXPECT_TRUE(server_.requests().empty());
}

// The program is open on the folder when the timer's update comes: the update
// is handed to it, so its satellites are saved at once with the update's
// choice of adding new ones, and the program's own save at its end keeps
// them instead of writing its older satellites over them.
TEST_F(ElementUpdateRun, WhileTheProgramIsOpenItTakesTheUpdateAndKeepsIt) {
    // Started without a screenshot, so it stays open until the signal below.
    test::RunningProgram open(*bin_ / "orbilo", {"--data-dir", system_.folder().string()});
    ASSERT_TRUE(waitForHandover(open)) << open.errorSoFar();
    // Written after the program has opened, so the sources have to be read when the update comes.
    useSources({"/stations.txt", "/moved"});

    const test::ProgramRun known = update({"--update"});
    ASSERT_TRUE(known.exited) << known.err;
    EXPECT_EQ(known.status, 0) << known.err;
    EXPECT_EQ(test::linesOf(known.out),
              (std::vector<std::string>{line("/stations.txt", "1 updated, 0 added, 0 not in the database"),
                                        line("/moved", "0 updated, 0 added, 1 not in the database")}));
    EXPECT_EQ(database().size(), 2u);  // saved by the open program

    const test::ProgramRun added = update({"--update-add"});
    ASSERT_TRUE(added.exited) << added.err;
    EXPECT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(test::linesOf(added.out).back(), line("/moved", "0 updated, 1 added, 0 not in the database"));

    // SIGTERM must lead to an orderly end with status 0. The database is read only after that, so
    // it includes anything the program saved on its way out.
    ASSERT_TRUE(open.signal(SIGTERM));
    const test::ProgramRun ended = open.wait(30);
    EXPECT_TRUE(ended.exited && ended.status == 0) << ended.err;
    const std::vector<SatRecord> db = database();
    ASSERT_EQ(db.size(), 3u);
    EXPECT_EQ(db[1].elements.epochDay, test::kIssOneDayLaterEpochDay);
    EXPECT_STREQ(db[1].name, "MY STATION");
    EXPECT_EQ(db[2].elements.noradId, 60133);
    EXPECT_FALSE(fs::exists(system_.folder() / "obUpdate.sock"));  // gone with the program
}

// A dialog of the open program may show or edit the satellites: the update
// waits until it has closed, and says so. Here the program ends with the
// dialog still open, so the update is never applied, and the command says
// that it was not done.
TEST_F(ElementUpdateRun, AnUpdateWaitsForTheProgramsOpenDialog) {
    // The pressed command opens the preferences dialog, which nobody closes.
    test::RunningProgram open(*bin_ / "orbilo", {"--data-dir", system_.folder().string(), "--classic", "--press",
                                                 std::to_string(kCmdPreferences)});
    ASSERT_TRUE(waitForHandover(open)) << open.errorSoFar();
    useSources({"/stations.txt", "/slow"});  // the dialog is open long before the slow source gives up
    const std::vector<uint8_t> before = test::readFile(system_.folder() / "obSatDB.dat");
    // Not run through update(), which returns only when the command has ended; here the test has
    // to act while it waits.
    test::RunningProgram waiting(*bin_ / "orbilo",
                                 {"--data-dir", system_.folder().string(), "--update", "--update-timeout", "3"});
    bool told = false;
    // The open program may be ended only once the waiting command has told of the dialog; ended
    // sooner, it would not show that the update had waited.
    for (int i = 0; i < 1500 && !told && !waiting.ended(); ++i) {
        told = waiting.errorSoFar().find("the program has a dialog open") != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(told) << waiting.errorSoFar();
    ASSERT_TRUE(open.signal(SIGTERM));
    const test::ProgramRun ended = open.wait(30);
    EXPECT_TRUE(ended.exited && ended.status == 0) << ended.err;
    const test::ProgramRun update = waiting.wait(30);
    EXPECT_TRUE(update.exited && update.status == 1) << update.err;
    EXPECT_NE(update.err.find("ended before the update was done"), std::string::npos) << update.err;
    // The orderly end of the open program must not change the satellites either.
    EXPECT_EQ(test::readFile(system_.folder() / "obSatDB.dat"), before);
}

// Another user's update is neither taken by the program nor run beside it.
TEST_F(ElementUpdateRun, AnotherUsersUpdateIsNotTaken) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run a program as another user";
    // The other user needs a folder it can enter, with the program in it; the build folder may be
    // closed to it.
    const test::SharedProgramFolder shared(*bin_ / "orbilo");
    if (!shared.made()) GTEST_SKIP() << "no folder that the user nobody can enter";
    const fs::path program = shared.program(), data = shared.folder() / "data";
    // Folder and database are opened to everyone, so that file permissions cannot be the reason
    // for the refusal.
    fs::create_directory(data);
    ::chmod(data.c_str(), 0777);
    fs::copy_file(system_.folder() / "obSatDB.dat", data / "obSatDB.dat");
    ::chmod((data / "obSatDB.dat").c_str(), 0666);
    std::ofstream(data / "obSources.txt") << server_.url("/stations.txt") << "\n";
    const std::vector<uint8_t> before = test::readFile(data / "obSatDB.dat");

    test::RunningProgram open(program, {"--data-dir", data.string()});
    // Waits on the shared folder, not the fixture's own, since that is where this program listens.
    ASSERT_TRUE(waitForHandover(open, data)) << open.errorSoFar();
    // The last argument runs the command as the unprivileged user; a special status tells that the
    // switch of user failed, which is a skip and not a failure.
    const test::ProgramRun other = test::runProgram(program, {"--data-dir", data.string(), "--update"}, true);
    if (other.exited && other.status == test::kCannotDropPrivileges) GTEST_SKIP() << "cannot become unprivileged";
    ASSERT_TRUE(other.exited) << other.err;
    EXPECT_EQ(other.status, 1);
    EXPECT_EQ(other.out, "");
    EXPECT_NE(other.err.find("is in use by"), std::string::npos) << other.err;
    // The refusal has to come before any download, and the open program must not fetch on the
    // other user's behalf.
    EXPECT_TRUE(server_.requests().empty());
    EXPECT_EQ(test::readFile(data / "obSatDB.dat"), before);
}

}  // namespace
}  // namespace orbilo
