// The passes view holds what `orbilo-cli passes` prints for the same
// satellites, observer, settings and window, after each kind of change, and
// exports it byte for byte as the tool writes it; its countdown and the pass
// under way follow program time.
#include "ui/desktop/passes_table_model.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/command_line.h"
#include "engine/constants.h"
#include "engine/iso_time.h"
#include "store/element_import.h"
#include "store/loc_db.h"
#include "support/cli_process.h"
#include "support/fake_system_services.h"
#include "ui/state/program_state.h"
#include "ui/support/draw_test_app.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;

// Julian days begin at noon, so the fraction .25 is six hours after 12:00.
constexpr JulianDate kNov10At18 = 2461355.25;  // 2026-11-10 18:00 UTC

// The sample file's satellites by catalogue number: name and element lines.
std::map<int32_t, std::string> sampleGroups() {
    // Reads three lines at a time and stops at the first incomplete group, so the file may hold no
    // blank or extra lines between satellites. The key is the five characters from index 2 of the
    // first element line.
    std::ifstream in(ORBILO_TEST_DATA_DIR "/sample.tle");
    std::map<int32_t, std::string> groups;
    for (std::string name, l1, l2; std::getline(in, name) && std::getline(in, l1) && std::getline(in, l2);)
        groups[std::stoi(l1.substr(2, 5))] = name + "\n" + l1 + "\n" + l2 + "\n";
    return groups;
}

// TLE line checksum: digits summed, a minus sign counts one.
char checksum(const std::string& line) {
    // The loop stops before the last character, because that is the checksum itself. The line must
    // therefore come without its line end.
    int sum = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(line[i]))) sum += line[i] - '0';
        if (line[i] == '-') ++sum;
    }
    return static_cast<char>('0' + sum % 10);
}

// What the tool prints less the passes over before now: rows, JSON objects
// (one a line) or calendar events whose end lies before it.
std::string withoutEndedPasses(const std::string& out, PassFormat format, JulianDate now) {
    // These times have a fixed width with the largest unit first, so comparing them as text is the
    // same as comparing them in time.
    const std::string nowText = formatIsoTime(now);
    std::istringstream in(out);
    std::string kept, line;
    if (format == PassFormat::Ics) {
        std::string event;
        bool inEvent = false, ended = false;
        std::string compact;  // "20261110T180000Z"
        for (const char c : nowText)
            if (c != '-' && c != ':') compact += c;
        while (std::getline(in, line)) {
            line += '\n';
            // Each event is collected whole before it is judged, since its end time is known only
            // partway through; lines outside events are passed on at once.
            if (line.rfind("BEGIN:VEVENT", 0) == 0) inEvent = true, ended = false, event.clear();
            if (!inEvent) {
                kept += line;
                continue;
            }
            event += line;
            // Strictly earlier: an event ending in the very second of now is kept. The 16
            // characters are the length of the compact form.
            if (line.rfind("DTEND:", 0) == 0) ended = line.substr(6, 16) < compact;
            if (line.rfind("END:VEVENT", 0) == 0) {
                if (!ended) kept += event;
                inEvent = false;
            }
        }
        return kept;
    }
    std::vector<std::string> objects;
    while (std::getline(in, line)) {
        if (format == PassFormat::Csv) {
            // Looks for the third ",20" in the row, the start of a field with a year. A line with
            // no ",20" at all is kept: npos + 1 is 0, so each search starts again at the front and
            // again finds nothing.
            const size_t endField = line.find(",20", line.find(",20", line.find(",20") + 1) + 1);
            if (endField == std::string::npos || line.substr(endField + 1, 20) >= nowText) kept += line + "\n";
            continue;
        }
        if (line == "[" || line == "]") continue;
        // The comma is taken off here and put back when the objects are joined, because dropping
        // passes can change which object is last.
        if (line.back() == ',') line.pop_back();
        const size_t end = line.find("\"end_utc\":\"");
        // 11 is the length of the key with its colon and opening quote, so the 20 characters after
        // it are the time.
        if (line.substr(end + 11, 20) >= nowText) objects.push_back(line);
    }
    if (format == PassFormat::Csv) return kept;
    kept = "[\n";
    for (size_t i = 0; i < objects.size(); ++i) kept += objects[i] + (i + 1 < objects.size() ? ",\n" : "\n");
    return kept + "]\n";
}

// Keeps the inputs of the model and of the command line tool in step. The model reads the program
// state; the tool gets an element file and options built from selected, groups, place and the
// preferences. A test that changes one side has to change the other as well.
class PassesView : public testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        state.load();
        ASSERT_TRUE(importElementFile(state.satDb(), ORBILO_TEST_DATA_DIR "/sample.tle").opened);
        select({25544, 48274, 33591});
        place = {51.4769, 0.0, 46.0};
        state.observer.location.place = place.geoPoint();
        setLocationName(state.observer.location, u"Greenwich");
        state.prefs.minCulmination = 10 * kDegree;
        state.prefs.setPassMode(PassMode::All);
        state.prefs.setTwilightLevel(Twilight::Nautical);
        state.setTime(1.0, kNov10At18);
        // Built only now, so its first search already sees the satellites, observer, preferences
        // and time set above.
        model.emplace(state);
        model->setThreads(2);
        finish();
    }

    // Writes the selection to the database but announces nothing; a test has to emit
    // satellitesChanged() for the model to notice. The list is remembered for elementFile().
    void select(const std::vector<int32_t>& ids) {
        selected = ids;
        SatRecord r;
        for (int16_t v = 0; v < state.satDb().count(); ++v) {
            state.satDb().getByView(r, v);
            const bool wanted = std::find(ids.begin(), ids.end(), r.elements.noradId) != ids.end();
            state.satDb().setSelected(v, wanted ? SelectOp::Set : SelectOp::Clear);
        }
    }

    // The search ends through the event loop, so events are processed until the model is no longer
    // searching; the tick then brings the rows to the present program time.
    void finish() {
        while (model->searching()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        model->tick();
    }

    // The element file the tool reads: the selected satellites in catalogue order.
    std::string elementFile() const {
        std::vector<int32_t> ids = selected;
        std::sort(ids.begin(), ids.end());
        const fs::path path = system.folder() / "selected.tle";
        std::ofstream out(path);
        for (const int32_t id : ids) out << (groups.count(id) ? groups.at(id) : sampleGroups().at(id));
        return path.string();
    }

    // Runs the tool over the window the view covers: from kUnderWayLookBack before now, so that a
    // pass already under way is found, to one day after. Passes that ended before now are then
    // removed, as the view does not list them.
    std::string toolOutput(PassFormat format) const {
        const PassSearchSettings s = passSearchSettingsFrom(state.prefs);
        const JulianDate now = state.now();
        char minElev[32];
        // The preference is in radians and the option in degrees: 10 * kDegree becomes
        // "10.000000".
        std::snprintf(minElev, sizeof minElev, "%.6f", s.minCulmination * kRadian);
        // Both tables are indexed by the value of their enum, so their order must follow the
        // enumerators; a reordered enum would ask the tool for something else.
        const char* const formats[] = {"csv", "json", "ics"};
        const char* const twilights[] = {"", "civil", "nautical", "astronomical"};
        const test::CliResult r = test::runCli(
            {"passes", elementFile(), "--lat", fmt(place.latitudeDeg), "--lon", fmt(place.longitudeDeg), "--alt",
             fmt(place.altitudeM), "--from", formatIsoTime(now - kUnderWayLookBack), "--to",
             formatIsoTime(now + 1.0), "--mode", s.mode == PassMode::All ? "all" : "visible", "--min-elev", minElev,
             "--twilight", twilights[static_cast<int>(s.twilight)], "--format", formats[static_cast<int>(format)],
             "--threads", "2"});
        // EXPECT and not ASSERT, which can be used only in functions returning void.
        EXPECT_EQ(r.status, 0) << r.err;
        return withoutEndedPasses(r.out, format, now);
    }

    static std::string fmt(double v) {
        std::ostringstream s;
        s.precision(10);
        s << v;
        return s.str();
    }

    void expectSameAsTheTool(const char* after) {
        finish();
        // Guards against a match of two empty lists, which would prove nothing.
        ASSERT_GT(model->rowCount(), 0) << after;
        for (const PassFormat f : {PassFormat::Csv, PassFormat::Json, PassFormat::Ics})
            EXPECT_EQ(model->exportText(f), toolOutput(f)) << after << ", format " << static_cast<int>(f);
    }

    test::FakeSystemServices system;
    ProgramState state;
    std::optional<PassesTableModel> model;
    std::vector<int32_t> selected;
    // Starts as the sample file's elements; a test that imports new ones replaces the entry, so
    // the tool computes with the same lines.
    std::map<int32_t, std::string> groups = sampleGroups();
    PlaceDegrees place;
};

TEST_F(PassesView, HoldsWhatTheToolPrintsAfterEachKindOfChange) {
    expectSameAsTheTool("at the start");

    select({25544, 48274, 33591, 20580});
    emit state.satellitesChanged();
    expectSameAsTheTool("a satellite selected");

    // Changed in both places: place goes to the tool in degrees, the state holds the same point
    // for the model.
    place = {40.0, -75.0, 100.0};
    state.observer.location.place = place.geoPoint();
    emit state.locationChanged();
    expectSameAsTheTool("another observer");

    state.prefs.minCulmination = 15 * kDegree;
    state.prefs.setPassMode(PassMode::VisibleOnly);
    state.prefs.setTwilightLevel(Twilight::Civil);
    emit state.preferencesChanged();
    expectSameAsTheTool("other preferences");

    // New elements for the ISS: the mean anomaly moved on by 90 degrees.
    std::string lines = groups.at(25544);
    // Finds the start of the second element line: the line break is part of the search text, and
    // the + 1 steps over it.
    const size_t second = lines.find("\n2 ") + 1;
    std::string line2 = lines.substr(second, 69);
    // Replaces eight characters with eight, so the columns after them stay where they are.
    line2.replace(43, 8, "081.1656");
    // The old last character is not counted by checksum(), so the new digit can be computed before
    // it is written.
    line2[68] = checksum(line2);
    lines.replace(second, 69, line2);
    groups[25544] = lines;
    const fs::path update = system.folder() / "update.tle";
    std::ofstream(update) << lines;
    ASSERT_TRUE(importElementFile(state.satDb(), update.string()).opened);
    // Set again after the import, so the selection in the database matches the list the tool is
    // given.
    select(selected);
    emit state.satellitesChanged();
    expectSameAsTheTool("new elements");

    // 3.25 days on is 14 November, 00:00 UTC, well past the day searched before.
    state.setTime(1.0, kNov10At18 + 3.25);
    emit state.timeChanged();
    expectSameAsTheTool("a jump in time");
}

TEST_F(PassesView, CountsDownToTheRiseAndMarksThePassUnderWay) {
    ASSERT_GT(model->rowCount(), 1);
    // A copy, because the pass leaves the model's list later in this test.
    const UpcomingPass first = model->shownPasses().front();
    const JulianDate rise = first.pass.samples[0].time, set = first.pass.samples[8].time;
    auto startCell = [&] { return model->data(model->index(0, 0), Qt::DisplayRole).toString().toStdString(); };
    auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };

    // Program time moves on without a jump: the same pass, counted down.
    state.setTime(1.0, rise - 12.0 / 1440);
    model->tick();
    // The rise must be exactly the same value: moving on without a jump keeps the pass that was
    // found.
    ASSERT_EQ(model->shownPasses().front().pass.samples[0].time, rise);
    EXPECT_TRUE(endsWith(startCell(), "in 12 min")) << startCell();
    // 23 characters are the length of a time such as "2026-11-10 18:00:00 UTC"; the countdown
    // follows it in the same cell.
    EXPECT_EQ(startCell().substr(0, 23), desktopTimeText(rise, TimeDisplay::Utc, {}));
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model->data(model->index(0, 0), PassesTableModel::kProgressRole).isValid());

    // Two fifths of the way from rise to set; for a pass of 10 minutes that would be 4 minutes
    // after the rise.
    state.setTime(1.0, rise + (set - rise) * 0.4);
    model->tick();
    EXPECT_TRUE(endsWith(startCell(), "up, 40 %")) << startCell();
    // Column 3 is checked, not the first, because the mark must reach beyond the cell with the
    // countdown.
    EXPECT_TRUE(model->data(model->index(0, 3), Qt::BackgroundRole).isValid());
    EXPECT_NEAR(model->data(model->index(0, 0), PassesTableModel::kProgressRole).toDouble(), 0.4, 1e-6);

    // Once it has set it leaves the list.
    state.setTime(1.0, set + 1.0 / 86400);
    model->tick();
    ASSERT_GT(model->rowCount(), 0);
    // Another pass now stands first, though the list is not empty.
    EXPECT_NE(std::memcmp(&model->shownPasses().front().pass, &first.pass, sizeof first.pass), 0);
}

TEST_F(PassesView, ExportWritesTheFileOrSaysWhyNot) {
    const fs::path path = system.folder() / "passes.ics";
    // An empty text means success; otherwise exportTo() returns the message for the user.
    EXPECT_EQ(model->exportTo(path.string(), PassFormat::Ics), "");
    // Opened as binary so that no line end is translated and the comparison holds byte for byte.
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), model->exportText(PassFormat::Ics));
    const std::string missing = (system.folder() / "no such folder" / "passes.csv").string();
    EXPECT_EQ(model->exportTo(missing, PassFormat::Csv), "Cannot write the passes to " + missing + ".");
}

}  // namespace
}  // namespace orbilo
