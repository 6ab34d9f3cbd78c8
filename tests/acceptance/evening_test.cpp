// One user's evening with the whole program: the real frame and pages, the
// real tracking engine and stores, worked through the seams as a person
// works them (file-open, modal dialogs, message boxes, a settable clock),
// checking what that person would see. Each step fails with its own name.
//
// With ORBILO_TOUR_DIR set, every step also writes its picture there
// (`make tour` writes docs/tour/).
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/angles.h"
#include "engine/constants.h"
#include "engine/iso_time.h"
#include "engine/message_box.h"
#include "engine/sun.h"
#include "engine/time_text.h"
#include "passes/pass_db.h"
#include "passes/pass_summary.h"
#include "store/loc_db.h"
#include "store/sat_db.h"
#include "support/cli_process.h"
#include "support/fake_system_services.h"
#include "tracking/tracking_engine.h"
#include "ui/dialogs/new_loc_dlg.h"
#include "ui/dialogs/obs_loc_dlg.h"
#include "ui/dialogs/pass_plot_dlg.h"
#include "ui/dialogs/pass_time_dlg.h"
#include "ui/dialogs/prefs_dlg.h"
#include "ui/dialogs/prefs_pages.h"
#include "ui/dialogs/set_time_dlg.h"
#include "ui/draw/draw_pass_plot.h"
#include "ui/draw/draw_sky.h"
#include "ui/draw/sprite.h"
#include "ui/pages/map_view.h"
#include "ui/pages/page_factory.h"
#include "ui/pages/pass_list_logic.h"
#include "ui/pages/pass_list_view.h"
#include "ui/pages/sat_list_view.h"
#include "ui/pages/sky_logic.h"
#include "ui/pages/sky_view.h"
#include "ui/platform/controls.h"
#include "ui/platform/file_dialog.h"
#include "ui/platform/modal_dialog.h"
#include "ui/platform/report_list.h"
#include "ui/platform/tab_control.h"
#include "ui/platform/up_down_control.h"
#include "ui/shell/commands.h"
#include "ui/shell/main_frame.h"
#include "ui/support/shell_test_support.h"
#include "ui/shell/unattended.h"
#include "ui/support/shell_qt_app.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;

// Both paths are built when the test binary starts. kSampleElements reads kAssets, so it has to
// stay below it: constants in one file are initialised from top to bottom.
const fs::path kAssets = fs::path(ORBILO_TEST_DATA_DIR) / ".." / ".." / "assets";
const std::string kSampleElements = (kAssets / "sample.tle").string();

// The evening's choices.
constexpr const char* kFirstSat = "NOAA 19";
constexpr const char* kSecondSat = "ISS (ZARYA)";  // tapped last: the current one
constexpr double kHomeLatitude = 40.0;             // degrees north
// East counts as positive, so the 75 degrees W typed into the location dialog in step 3 have to
// come back as -75.
constexpr double kHomeLongitude = -75.0;           // degrees east
// The dialog takes metres and the record holds kilometres: the "20" typed in step 3 is checked as
// 0.020.
constexpr double kHomeAltitude = 0.020;            // km
constexpr double kHomeZone = -5.0;
const std::u16string kHomeName = u"Home";

std::string utf8(const std::u16string& text) { return QString::fromStdU16String(text).toStdString(); }

// Whether the sprite frame is drawn centred on p: every opaque pixel of the
// frame is there in the sprite's colour.
bool spriteDrawnAt(const Surface& surface, const Sprite& sprite, int frame, PixelPoint p) {
    // The halves are whole-number divisions: a frame 9 wide centred on x = 20 starts at 20 - 4 =
    // 16 and ends at 24. A frame that would stick out over an edge counts as not drawn, which also
    // keeps the pixel reads below inside the surface.
    const int w = sprite.frameWidth(), h = sprite.height();
    const int left = p.x - w / 2, top = p.y - h / 2;
    if (left < 0 || top < 0 || left + w > surface.width() || top + h > surface.height()) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The frames lie side by side in one picture, so frame * w moves to the right one.
            // Light mask pixels let the background through, and whatever the surface shows there
            // is ignored.
            if (qGray(sprite.mask().pixel(frame * w + x, y)) >= 128) continue;  // transparent
            // The alpha byte is masked off on both sides, so just red, green and blue have to
            // agree.
            if ((surface.pixel(left + x, top + y) & 0xFFFFFF) != (sprite.image().pixel(frame * w + x, y) & 0xFFFFFF))
                return false;
        }
    return true;
}

// Every place where some frame of the sprite is drawn.
std::vector<PixelPoint> spritePlaces(const Surface& surface, const Sprite& sprite) {
    // Tries each frame at each pixel, row by row from the top. That is slow but assumes nothing
    // about where the program should have drawn, so a sprite in the wrong place turns up in the
    // failure text.
    std::vector<PixelPoint> places;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            for (int f = 0; f < sprite.frameCount(); ++f)
                if (spriteDrawnAt(surface, sprite, f, {x, y})) {
                    places.push_back({x, y});
                    // A place that matches one frame is listed once, even if another frame would
                    // match there too; step 6 counts the places.
                    break;
                }
    return places;
}

// UTC to the millisecond, for the command line: the pass window's ends lie
// half a second after the hour.
std::string preciseIsoTime(JulianDate jd) {
    // The seconds are printed with three decimals, so 59.9997 would come out as "60.000", which is
    // no valid time. The clamp turns it into 59.999. The width of 6 keeps the leading zero: half a
    // second prints as "00.500".
    CalendarTime c;
    calendarFromJulian(jd, c);
    char out[64];
    std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%06.3fZ", c.year, c.month, c.day, c.hour, c.minute,
                  std::clamp(c.second, 0.0, 59.999));
    return out;
}

std::string text(PixelPoint p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

std::string placesText(const std::vector<PixelPoint>& places) {
    std::string out;
    for (const PixelPoint& p : places) out += text(p) + " ";
    // An empty list gives "nowhere", so a failure message never ends in a blank.
    return places.empty() ? "nowhere" : out;
}

// Distance of p from the segment a..b, and where along it p lies (0 at a, 1 at b).
struct SegmentFit {
    // Measured to the nearest point of the segment itself, so beyond an end it is the distance to
    // that end.
    double distance;
    // Not limited to 0..1: a value below 0 or above 1 says that p lies before a or past b.
    double along;
};
SegmentFit fitToSegment(PixelPoint p, PixelPoint a, PixelPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // Projects p on the line through a and b. For a (0, 0), b (10, 0) and p (12, 0), t is 120 /
    // 100 = 1.2; the clamp below then measures from b, giving a distance of 2. If a and b fall on
    // one pixel the division is skipped, and the result is the distance to a.
    const double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    const double cx = a.x + std::clamp(t, 0.0, 1.0) * dx, cy = a.y + std::clamp(t, 0.0, 1.0) * dy;
    return {std::hypot(p.x - cx, p.y - cy), t};
}

// QImage::copy makes a picture of its own, so the piece stays as it was when the surface is drawn
// again. Step 7 relies on this for the azimuth label.
QImage part(const Surface& s, const PixelRect& r) { return s.image().copy(r.left, r.top, r.width(), r.height()); }

// A row of `orbilo-cli passes` output: its fields, the name rebuilt from
// the left (it may hold commas).
struct CliPass {
    std::string name;
    int32_t noradId = 0;
    std::string start, culmination, end;
    std::string maxElevation;
    // Stays blank when the tool prints an empty quality field.
    char quality = ' ';
};
// Cuts each row from the right: nine fields are split off at their commas, and what is left is the
// name. Each row must therefore hold at least nine commas. With a name such as "A, B" the comma
// inside it is never reached, because the nine cuts are used up before it.
std::vector<CliPass> parseCliPasses(const std::string& out) {
    std::vector<CliPass> rows;
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);  // header
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        size_t end = line.size();
        for (int k = 0; k < 9; ++k) {
            // The search starts just left of the comma found last, or at the end of the line the
            // first time round.
            const size_t comma = line.rfind(',', end - 1);
            // Fields are found last to first and put in at the front, so fields[0] ends up as the
            // one right after the name and fields[8] as the last on the line.
            fields.insert(fields.begin(), line.substr(comma + 1, end - comma - 1));
            end = comma;
        }
        CliPass row;
        row.name = line.substr(0, end);
        // A name in quotes loses the first and last character; one without quotes is taken as it
        // stands.
        if (row.name.size() >= 2 && row.name.front() == '"') row.name = row.name.substr(1, row.name.size() - 2);
        // std::stoi throws when the field is not a number, so a row of another shape ends the test
        // here instead of being compared.
        row.noradId = std::stoi(fields[0]);
        row.start = fields[1];
        row.culmination = fields[2];
        row.end = fields[3];
        row.maxElevation = fields[4];
        row.quality = fields[8].empty() ? ' ' : fields[8][0];
        rows.push_back(row);
    }
    return rows;
}

// The steps are not independent. They share one frame, one fake clock and one data folder, and
// each goes on from what the last one left: the satellites of step 2 are those calculated in step
// 5, whose passes steps 6, 7 and 8 read from passesFound. A step moved or left out changes what
// the later ones find.
class Evening : public ::testing::Test {
protected:
    // The Qt application has to exist before any widget is made. The message and file handlers are
    // in place before the first step, so nothing the program asks during the evening waits for a
    // person.
    void SetUp() override {
        test::qtApp();
        system.setLocal(2026, 11, 10, 18, 0, 0);  // the device clock runs in UTC
        // Just the pictures are copied to the folder, no satellite elements, because step 1
        // expects a list without rows.
        for (const char* name : {"map400.bmp", "map1000.bmp", "spreye.bmp", "spreye_msk.bmp", "sprsat.bmp",
                                 "sprsat_msk.bmp"})
            fs::copy_file(kAssets / name, system.folder() / name);
        // The test loads its own copy of the sprite to compare with the drawn pixels. A fatal
        // failure in SetUp keeps the test body from running at all.
        ASSERT_TRUE(satSprite.load((kAssets / "sprsat.bmp").string(), (kAssets / "sprsat_msk.bmp").string(), 4));
        // Each message box is noted as "caption: text" and answered with its default at once. The
        // steps compare these strings, so both parts matter.
        setMessageBoxHandler([this](const MessageRequest& r) {
            messages.push_back(r.caption + ": " + r.text);
            return r.defaultAnswer;
        });
        // chosenFile is read when the program asks, not now, so a step can set it just before it
        // clicks.
        setFileOpenHandler([this](const std::string&) { return chosenFile; });
        if (const char* dir = std::getenv("ORBILO_TOUR_DIR")) tourDir = dir;
    }
    void TearDown() override {
        // The handlers hold this fixture's pointer, so they are taken out before it goes away. The
        // frame goes next, and the deferred deletes last, to clear the widgets that its end has
        // put on that list.
        setModalDialogHandler({});
        setFileOpenHandler({});
        setMessageBoxHandler({});
        frame.reset();
        test::runDeferredDeletes();
    }

    // ---- the program as the user meets it

    void startProgram() {
        // Used for the first start and again in step 8. createProgramPage is the program's own
        // page factory, so the pages are the real ones.
        test::startClassicWindow(state, frame, createProgramPage);
        frame->show();
        test::runDeferredDeletes();
    }
    void tick(uint32_t ms = 100) {
        // The clock moves first, so the timer handler already sees the new time. The handler is
        // called directly: nothing waits in real time, and the program's timer does not run
        // between steps.
        system.advanceMs(ms);
        frame->onTimer(CMainFrame::kTimerId);
    }
    template <class Page>
    Page* page() const {
        // Null when the current page is of another type. The steps ask for the page again instead
        // of keeping a pointer across a tab switch.
        return dynamic_cast<Page*>(frame->curPage());
    }
    // A failed ASSERT leaves this helper but not the step that called it. The steps that switch
    // tabs therefore check their page pointer themselves before using it.
    void tapTab(PageId target) {
        auto* tabs = findControl<TabControl>(frame->curPage(), kIdTabStrip);
        ASSERT_NE(tabs, nullptr) << "no tab strip on page " << static_cast<int>(frame->page());
        // The number of the PageId serves as the index of the tab, so the tabs have to stand in
        // the order of that enum.
        test::tapAt(tabs, tabs->itemRect(static_cast<int>(target)).center());
        test::runDeferredDeletes();
        ASSERT_EQ(frame->page(), target) << "the tab did not switch the page";
    }
    void click(QWidget* on, int id) {
        auto* button = findControl<QPushButton>(on, id);
        ASSERT_NE(button, nullptr) << "no button " << id;
        // QPushButton::click does nothing on a disabled button, so a greyed-out button shows up as
        // a failure in the checks that follow.
        button->click();
    }
    void command(int id) {
        // The menu's actions are found by object name, which is the command number written in
        // decimal.
        QAction* action = frame->menuBar()->findChild<QAction*>(QString::number(id));
        ASSERT_NE(action, nullptr) << "no menu command " << id;
        action->trigger();
    }
    // The modal dialogs opened from here on go to `work`, which returns
    // each one's result.
    void onDialogs(std::function<int(ModalDialog&)> work) {
        // The handler stays until it is replaced or cleared. A dialog opened from inside another
        // one reaches the same `work` again while the first call is still running, so steps with
        // nested dialogs look at the kind of dialog first. `work` is copied because it outlives
        // this call.
        setModalDialogHandler([this, work](ModalDialog& d) {
            ++dialogsOpened;
            return work(d);
        });
    }
    // The frame with its open dialogs, when pictures are asked for.
    void picture(const std::string& name, QWidget* dialog = nullptr) {
        // Without a picture folder the dialogs are never shown here; with one, the dialog is made
        // visible for the screenshot and hidden again.
        if (tourDir.empty()) return;
        if (dialog) dialog->show();
        fs::create_directories(tourDir);
        EXPECT_TRUE(screenshotWithDialogs(*frame).save(QString::fromStdString((fs::path(tourDir) / name).string())));
        if (dialog) dialog->hide();
    }

    // Goes through the satellites in view order, so the result is also the row to tap in the list;
    // -1 means no such name.
    int viewIndexOf(const char* name) const {
        const SatDB& sats = *frame->satDb();
        for (int16_t i = 0; i < sats.count(); ++i) {
            SatRecord r;
            if (sats.getByView(r, i) && std::strcmp(r.name, name) == 0) return i;
        }
        return -1;
    }
    std::string currentSatName() const {
        const SatDB& sats = *frame->satDb();
        SatRecord r;
        return sats.getByView(r, sats.current()) ? r.name : "(none)";
    }
    // The names come in view order, not in the order they were selected.
    std::vector<std::string> selectedNames() const {
        const SatDB& sats = *frame->satDb();
        std::vector<std::string> names;
        for (int16_t i = 0; i < sats.count(); ++i) {
            SatRecord r;
            if (sats.getByView(r, i) && r.selected) names.emplace_back(r.name);
        }
        return names;
    }
    const TrackSlot* currentSlot() const {
        // With nothing tracked there is no current slot to ask for, so the result is null and the
        // callers test for it.
        const TrackingEngine& engine = frame->tracker().engine();
        return engine.trackedCount() > 0 ? engine.slotAt(engine.currentSlotIndex()) : nullptr;
    }
    std::vector<PassRecord> storedPasses() const {
        // Position i matches row i of the pass list, which step 5 relies on. The records are
        // copies, so passesFound outlives the frame that step 8 destroys.
        const PassDB& db = *frame->passDb();
        std::vector<PassRecord> list(static_cast<size_t>(db.count()));
        for (int16_t i = 0; i < db.count(); ++i) EXPECT_TRUE(db.getAt(list[static_cast<size_t>(i)], i));
        return list;
    }

public:
    // ---- the steps, in order

    void emptyStart() {
        startProgram();
        EXPECT_EQ(frame->page(), PageId::SatList) << "the program starts on another page";
        auto* list = findControl<ReportList>(frame->curPage(), CSatListView::kIdList);
        ASSERT_NE(list, nullptr) << "the satellite list page shows no list";
        EXPECT_EQ(list->itemCount(), 0) << "an empty data folder shows satellites";
        EXPECT_EQ(utf8(locationName(frame->observer().location)), "Greenwich") << "not the built-in location";
        // The text after << is evaluated when the check fails and not otherwise, so front() is
        // never called on an empty vector. The same holds for the checks of this form further
        // down.
        EXPECT_TRUE(messages.empty()) << messages.front();
        picture("1-empty-start.png");
    }

    void importAndSelect() {
        // Has to be set before the click, because the import asks for the file while the click is
        // being handled.
        chosenFile = kSampleElements;
        click(frame->curPage(), CSatListView::kIdImport);
        auto* list = findControl<ReportList>(frame->curPage(), CSatListView::kIdList);
        ASSERT_EQ(list->itemCount(), 6) << "the list after the import";
        // The messages are cleared before each step, so this one can come from nothing but the
        // import.
        ASSERT_EQ(messages.size(), 1u) << "the import said more or less than its count";
        EXPECT_EQ(messages.back(), "TLE Import: 6 satellites imported");
        EXPECT_EQ(selectedNames().size(), 6u) << "imported satellites start selected";

        // A tap on a box flips it. All six start selected, so they are cleared first and the two
        // taps then switch on exactly two.
        command(kCmdSelectNone);
        EXPECT_TRUE(selectedNames().empty()) << "\"Select None\" left " << selectedNames().front() << " selected";
        for (const char* name : {kFirstSat, kSecondSat}) {
            const int row = viewIndexOf(name);
            ASSERT_GE(row, 0) << name << " is not in the list";
            // Column 0 holds the box. The tap also makes its row the current one, and so the order
            // of the two names in the loop matters.
            test::tapAt(list->viewport(), list->cellRect(row, 0).center());
        }
        // ISS comes first although it was tapped last, because selectedNames follows the view
        // order.
        EXPECT_EQ(selectedNames(), (std::vector<std::string>{kSecondSat, kFirstSat})) << "after tapping their boxes";
        EXPECT_EQ(currentSatName(), kSecondSat) << "the row tapped last is not the current one";
        picture("2-import-and-select.png");
    }

    void addLocation() {
        // The menu command opens the location dialog; clicking "New" in it opens the name dialog,
        // which arrives here as a second, inner call. That one returns before the outer call goes
        // on to fill in the coordinates.
        onDialogs([this](ModalDialog& d) {
            if (d.dialogId() == CNewLocDlg::kDialogId) {
                findControl<QLineEdit>(&d, CNewLocDlg::kIdName)->setText(QString::fromStdU16String(kHomeName));
                click(&d, kResultOk);
                return d.result();
            }
            EXPECT_EQ(d.dialogId(), CObsLocDlg::kDialogId) << "another dialog than the location dialog opened";
            click(&d, CObsLocDlg::kIdNew);
            auto edit = [&](int id, const char* value) { findControl<QLineEdit>(&d, id)->setText(value); };
            auto choose = [&](int id, const char* entry) {
                QComboBox* box = findControl<QComboBox>(&d, id);
                // findText wants the exact entry, capitals included, and gives -1 when there is
                // none.
                const int index = box->findText(entry);
                // EXPECT and not ASSERT: the dialog handler has to return a result, and ASSERT
                // works just in functions that return nothing.
                EXPECT_GE(index, 0) << "no entry " << entry;
                box->setCurrentIndex(index);
            };
            EXPECT_EQ(findControl<QComboBox>(&d, CObsLocDlg::kIdLocation)->currentText().toStdString(),
                      utf8(kHomeName)) << "the new location is not the one shown";
            edit(CObsLocDlg::kIdLatDegrees, "40");
            edit(CObsLocDlg::kIdLatMinutes, "0.00");
            choose(CObsLocDlg::kIdLatHemisphere, "N");
            edit(CObsLocDlg::kIdLonDegrees, "75");
            edit(CObsLocDlg::kIdLonMinutes, "0.00");
            choose(CObsLocDlg::kIdLonHemisphere, "W");
            edit(CObsLocDlg::kIdAltitude, "20");
            choose(CObsLocDlg::kIdTimeZone, "GMT-5");
            // With the half-hour box off, the zone must come out as exactly -5, as checked at the
            // end of this step.
            findControl<QCheckBox>(&d, CObsLocDlg::kIdHalfHour)->setChecked(false);
            picture("3-observer-location.png", &d);
            click(&d, CObsLocDlg::kIdOk);
            return d.result();
        });
        command(kCmdObserverLocation);
        setModalDialogHandler({});
        // dialogsOpened counts from the start of the evening and is not reset. The steps before
        // this one open no dialog, so 2 means the two of this step.
        ASSERT_EQ(dialogsOpened, 2) << "the location and new-location dialogs";
        EXPECT_TRUE(messages.empty()) << messages.front();
        const LocationRecord& here = frame->observer().location;
        EXPECT_EQ(utf8(locationName(here)), utf8(kHomeName)) << "the observer's location after OK";
        // The record holds radians: 40 degrees is about 0.698.
        EXPECT_NEAR(here.place.latitudeRad, kHomeLatitude * kDegree, 1e-9);
        EXPECT_NEAR(here.place.longitudeRad, kHomeLongitude * kDegree, 1e-9);
        EXPECT_NEAR(here.place.altitudeKm, kHomeAltitude, 1e-9);
        EXPECT_EQ(here.tzOffset, kHomeZone);
    }

    void mapFollowsTheCurrentSatellite() {
        tapTab(PageId::Map);
        CMapView* map = page<CMapView>();
        ASSERT_NE(map, nullptr);
        // The order is that of the evening: step 2 left ISS current, and the click on "v" at the
        // end of the first round moves on to NOAA 19 for the second.
        for (const char* expected : {kSecondSat, kFirstSat}) {
            SCOPED_TRACE(expected);
            // Three ticks of 2.1 seconds give 6.3 seconds of fake time. The slot is fetched after
            // them, so it holds the position that was last drawn.
            for (int i = 0; i < 3; ++i) tick(2100);
            const TrackSlot* slot = currentSlot();
            ASSERT_NE(slot, nullptr) << "nothing is tracked";
            ASSERT_TRUE(slot->valid) << slot->sat.name << " has no position";
            EXPECT_STREQ(slot->sat.name, expected) << "the current satellite on the map";
            // Projects the tracker's own sub-point with the page's current view. The result counts
            // from the corner of the map, so the corner of kMapRect is added to get a place on the
            // strip.
            const MapPixel at = projectToMap(map->logic().view(), slot->subPoint.latitudeRad, slot->subPoint.longitudeRad,
                                             kMapViewWidth / 2, Placement::nearest);
            const PixelPoint expectedAt{kMapRect.left + at.column, kMapRect.top + at.row};
            EXPECT_TRUE(spriteDrawnAt(map->stripSurface(), satSprite, satSymbolCode(slot->sunlit, 1), expectedAt))
                << "no current sprite at " << text(expectedAt) << "; satellites drawn at "
                << placesText(spritePlaces(map->stripSurface(), satSprite));
            if (std::strcmp(expected, kSecondSat) == 0) {
                picture("4-map.png");
                click(map, CMapView::kIdNext);  // "v"
            }
        }
        // The button acts on the map page, but the list's current satellite has to move along with
        // it.
        EXPECT_EQ(currentSatName(), kFirstSat) << "\"v\" moved the tracker but not the satellite list's current one";
    }

    void calculatePasses() {
        onDialogs([this](ModalDialog& d) {
            EXPECT_EQ(d.dialogId(), CPrefsDlg::kDialogId);
            auto* passPage = findControl<QWidget>(&d, CPrefsPassPage::kDialogId);
            findControl<QComboBox>(passPage, CPrefsPassPage::kIdSearch)->setCurrentIndex(0);  // "All Passes"
            // Typed in degrees and kept in radians; step 8 checks it as 10 * kDegree.
            findControl<QLineEdit>(passPage, CPrefsPassPage::kIdMinCulmination)->setText("10");
            findControl<QComboBox>(passPage, CPrefsPassPage::kIdTwilight)->setCurrentIndex(1);  // nautical
            click(&d, CPrefsDlg::kIdDone);
            return d.result();
        });
        command(kCmdPreferences);
        EXPECT_EQ(frame->prefs().passSearch, 0) << "\"All Passes\" was not stored";
        // The stored value is not the index in the box: entry 1, nautical, is kept as 2.
        EXPECT_EQ(frame->prefs().twilight, 2);

        tapTab(PageId::PassList);
        CPassListView* passes = page<CPassListView>();
        ASSERT_NE(passes, nullptr);
        // The window, as the dialog's own buttons make it: "From:" "Now" (the
        // hour just begun), "Thru:" "Now" (the next hour) and 23 hours on.
        const JulianDate now = frame->state().now();
        // With program time at 18:00:12, "From:" becomes 18:00; "Thru:" starts at 19:00 and goes
        // up 23 hours to 18:00 the next day, so the window is one day long.
        for (const auto& [button, hoursOn] :
             {std::pair{CPassListView::kIdFromButton, 0}, std::pair{CPassListView::kIdThruButton, 23}}) {
            // hoursOn is copied under its own name because C++17 does not let a lambda capture a
            // structured binding directly.
            onDialogs([this, hoursOn = hoursOn](ModalDialog& d) {
                EXPECT_EQ(d.dialogId(), CPassTimeDlg::kDialogId) << "not the pass window dialog";
                click(&d, CPassTimeDlg::kIdNow);
                auto* spin = findControl<UpDownControl>(&d, CPassTimeDlg::kIdSpin);
                for (int i = 0; i < hoursOn; ++i) spin->upButton()->click();
                click(&d, kResultOk);
                return d.result();
            });
            click(passes, button);
        }
        setModalDialogHandler({});
        const JulianDate from = frame->prefs().passFrom, thru = frame->prefs().passThru;
        EXPECT_TRUE(from <= now && now < from + 1.0 / 24) << "\"From:\" is not this hour: " << formatIsoTime(from);
        // Times are in days, so 1.0 / 86400 allows one second.
        EXPECT_NEAR(thru - from, 1.0, 1.0 / 86400) << "not a day from \"From:\" to \"Thru:\": " << formatIsoTime(from)
                                                   << " to " << formatIsoTime(thru);

        click(passes, CPassListView::kIdCalcButton);
        ASSERT_TRUE(passes->calculation().running()) << "\"Calc\" did not start a run";
        // Each round waits for results in real time and then ticks the fake clock so that the page
        // can take them in. The limit on the rounds turns a run that never ends into a failed
        // check below instead of a test that hangs.
        for (int ticks = 0; passes->calculation().running() && ticks < 10000; ++ticks) {
            passes->calculation().waitForResults(std::chrono::seconds(1));
            tick(CPassListView::kRunTimerMs);
        }
        ASSERT_FALSE(passes->calculation().running()) << "the run did not end";
        test::runDeferredDeletes();

        // What the command-line tool prints for the same place, window and settings.
        const test::CliResult cli = test::runCli(
            {"passes", kSampleElements, "--lat", "40", "--lon", "-75", "--alt", "20", "--from", preciseIsoTime(from),
             "--to", preciseIsoTime(thru), "--mode", "all", "--min-elev", "10", "--twilight", "nautical"});
        ASSERT_EQ(cli.status, 0) << cli.err;
        std::vector<CliPass> printed;
        // The tool reads the whole sample file, while the program calculated the two selected
        // satellites. The other rows are dropped and the order is kept, so row i of the list and
        // printed[i] should be the same pass.
        for (const CliPass& row : parseCliPasses(cli.out))
            if (row.name == kFirstSat || row.name == kSecondSat) printed.push_back(row);

        auto* list = findControl<ReportList>(passes, CPassListView::kIdList);
        // Fatal, because the loop below uses one index for the list, the stored passes and the
        // printed rows.
        ASSERT_EQ(list->itemCount(), static_cast<int>(printed.size())) << "rows in the list against passes printed";
        ASSERT_GT(printed.size(), 2u) << "too few passes for the rest of the evening";
        const std::vector<PassRecord> stored = storedPasses();
        const double zone = frame->state().displayZone();
        for (size_t i = 0; i < printed.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i) + " " + printed[i].name + " " + printed[i].start);
            const PassListRow row =
                passListRow(*frame->passDb(), static_cast<int16_t>(i), *frame->satDb(), PassMode::All, zone);
            // The row's minute from the stored start, which the tool prints
            // to the second: rounding its printed second again to the minute
            // can differ from the row at half a minute.
            const PassSample* s = stored[i].samples;
            char time[32];
            const size_t length = formatDateTimeNarrow(time, sizeof time, s[0].time, zone, kNarrowRoundedMinute);
            EXPECT_EQ(row.time, std::string(time, length));
            EXPECT_EQ(row.satellite, printed[i].name);
            EXPECT_EQ(row.quality, printed[i].quality);
            EXPECT_EQ(formatIsoTime(s[0].time), printed[i].start);
            // The culmination is the highest of the principal samples; samples 0 and 8 are the
            // start and end of the pass.
            EXPECT_EQ(formatIsoTime(s[highestPrincipalSample(stored[i])].time), printed[i].culmination);
            EXPECT_EQ(formatIsoTime(s[8].time), printed[i].end);
        }
        // Steps 6 and 7 use the first of these passes, and step 8 compares the whole list with
        // what is there after the restart.
        passesFound = stored;
        picture("5-pass-list.png");
    }

    void plotTheFirstPass() {
        CPassListView* passes = page<CPassListView>();
        auto* list = findControl<ReportList>(passes, CPassListView::kIdList);
        // "Plot" works on the current pass, so row 0 is tapped first; it is the same pass as
        // passesFound.front(). "Sync" in step 7 still relies on this tap.
        test::tapAt(list->viewport(), list->rowRect(0).center());
        ASSERT_EQ(frame->passDb()->current(), 0) << "the tap did not make the first pass current";
        const PassRecord& pass = passesFound.front();
        // Between samples 1 and 2: on the way up.
        const JulianDate inside = (pass.samples[1].time + pass.samples[2].time) / 2;

        bool plotShown = false;
        // Capturing by reference works because the dialogs run inside the click on "Plot" below,
        // and the handler is removed before this function returns.
        onDialogs([&](ModalDialog& d) {
            // The time dialog is opened from the plot, so it comes here as an inner call while the
            // plot's own call waits at its click.
            if (d.dialogId() == CSetTimeDlg::kDialogId) {
                auto& time = static_cast<CSetTimeDlg&>(d);
                // The time is set through the dialog's logic, to hit the wanted moment exactly;
                // "Done" is then clicked as usual.
                time.logic().moveTo(inside);
                click(&d, CSetTimeDlg::kIdDone);
                return d.result();
            }
            auto* plot = dynamic_cast<CPassPlotDlg*>(&d);
            EXPECT_NE(plot, nullptr) << "\"Plot\" opened another dialog";
            // The pointer is used below, so another kind of dialog is cancelled here.
            if (!plot) return kResultCancel;
            plotShown = true;
            click(plot, kIdTimeButton);
            EXPECT_NEAR(frame->state().now(), inside, 1.0 / 86400) << "the time dialog did not set program time";
            // One tick after the change of time lets the plot draw the satellite at its new place.
            tick();
            const PixelRect whole{0, 0, kPassPlotWidth, kPassPlotHeight};
            // Uses the same rotation and east-west setting as the program, so the samples land on
            // the pixels where the plot should have them.
            auto at = [&](int i) {
                return skyProject(whole, {frame->view().skyRotation, frame->prefs().skyInvertEW != 0},
                                  pass.samples[i].elevation, pass.samples[i].azimuth);
            };
            const std::vector<PixelPoint> places = spritePlaces(plot->surface(), satSprite);
            EXPECT_EQ(places.size(), 1u) << "satellites drawn at " << placesText(places);
            if (places.size() == 1) {
                const SegmentFit fit = fitToSegment(places[0], at(1), at(2));
                // The two pixels leave room for rounding to whole pixels and for the path being a
                // curve, while the leg is a straight line.
                EXPECT_LE(fit.distance, 2.0) << "the sprite at " << text(places[0]) << " is off the leg from "
                                             << text(at(1)) << " to " << text(at(2));
                // Halfway in time is not halfway along the leg, since a satellite does not cross
                // the sky at an even pace. The bounds are therefore wide, but they still rule out
                // a sprite sitting on either sample.
                EXPECT_GT(fit.along, 0.2) << "the sprite at " << text(places[0]) << " is not between the samples";
                EXPECT_LT(fit.along, 0.8) << "the sprite at " << text(places[0]) << " is not between the samples";
            }
            picture("6-pass-plot.png", plot);
            click(plot, CPassPlotDlg::kIdDone);
            return plot->result();
        });
        click(passes, CPassListView::kIdPlotButton);
        setModalDialogHandler({});
        EXPECT_TRUE(plotShown) << "\"Plot\" showed nothing";
    }

    // The sky page's picture, after enough ticks for the current satellite
    // to be computed and drawn.
    const Surface& skyPicture() {
        // After "Sync" program time stands still, so these 6.3 seconds of device time give the
        // page its ticks without moving the satellite.
        for (int i = 0; i < 3; ++i) tick(2100);
        return page<CSkyView>()->skySurface();
    }

    void syncToTheSky() {
        const PassRecord& pass = passesFound.front();
        const PassSample& top = pass.samples[highestPrincipalSample(pass)];
        click(frame->curPage(), CPassListView::kIdSyncButton);
        EXPECT_DOUBLE_EQ(frame->state().now(), top.time) << "\"Sync\" did not go to the highest sample";
        // Half a minute passes on the device clock to show that program time is held at the
        // sample.
        system.advanceSeconds(30);
        EXPECT_DOUBLE_EQ(frame->state().now(), top.time) << "program time runs on after \"Sync\"";

        tapTab(PageId::Sky);
        ASSERT_NE(page<CSkyView>(), nullptr);
        const Surface& sky = skyPicture();
        const TrackSlot* slot = currentSlot();
        ASSERT_NE(slot, nullptr) << "nothing is tracked on the sky page";
        // Step 4 left NOAA 19 current, and the first pass may belong to either satellite, so
        // "Sync" has to bring the right one along.
        EXPECT_EQ(slot->sat.elements.noradId, pass.noradId) << "the sky page shows " << slot->sat.name;
        const SkyOrientation orientation{frame->view().skyRotation, frame->prefs().skyInvertEW != 0};
        const PixelPoint expected = skyProject(kSkyPlotInSurface, orientation, top.elevation, top.azimuth);
        const int spriteFrame = satSymbolCode(slot->sunlit, 1);
        EXPECT_TRUE(spriteDrawnAt(sky, satSprite, spriteFrame, expected))
            << "the pass's top sample (el " << formatAngle(top.elevation) << ", az " << formatAngle(top.azimuth)
            << ") projects to " << text(expected) << "; satellites drawn at " << placesText(spritePlaces(sky, satSprite));

        // The labels: the pass's name and angles, as a picture of those texts draws them.
        SkyScene labelsOnly;
        SatRecord passSat;
        ASSERT_TRUE(frame->satDb()->getById(passSat, frame->satDb()->findById(pass.noradId)));
        labelsOnly.labels = SkyLabelTexts{passSat.name, "Alt:" + formatAngle(top.elevation),
                                          "Az:" + formatAngle(top.azimuth)};
        // The expected texts are drawn by the same code on an empty surface, and the label boxes
        // are compared pixel by pixel. This checks what is on the screen, not what the program
        // meant to write.
        Surface reference(kSkySurfaceSize, kSkySurfaceSize);
        drawSky(reference, labelsOnly);
        // Used just for the failure message; the check itself compares pictures.
        const SkyLabelTexts shownTexts = skyLabelTexts(*slot);
        for (const auto& [box, what] : {std::pair{kSkyNameBox, shownTexts.name},
                                        std::pair{kSkyElevationBox, shownTexts.elevation},
                                        std::pair{kSkyAzimuthBox, shownTexts.azimuth}})
            EXPECT_TRUE(part(sky, box) == part(reference, box))
                << "the label reads \"" << what << "\", the pass says " << labelsOnly.labels->name << " "
                << labelsOnly.labels->elevation << " " << labelsOnly.labels->azimuth;
        // Taken now because `sky` refers to the page's own surface, which is drawn again after the
        // change to magnetic north.
        const QImage azimuthLabel = part(sky, kSkyAzimuthBox);
        picture("7-sky-true-north.png");

        // Magnetic north: the point turns by the declination, the label stays.
        onDialogs([this](ModalDialog& d) {
            auto* appPage = findControl<QWidget>(&d, CPrefsAppPage::kDialogId);
            findControl<QComboBox>(appPage, CPrefsAppPage::kIdNorth)->setCurrentIndex(1);  // "Magnetic"
            click(&d, CPrefsDlg::kIdDone);
            return d.result();
        });
        command(kCmdPreferences);
        setModalDialogHandler({});
        ASSERT_EQ(frame->prefs().northRef, 1) << "\"North: Magnetic\" was not stored";
        const Surface& turned = skyPicture();
        const double declination = frame->state().declination.value;
        // Near 40 N 75 W magnetic north lies some 11 degrees west of true north.
        EXPECT_LT(declination, -9 * kDegree) << "the declination is that of another place";
        EXPECT_GT(declination, -14 * kDegree) << "the declination is that of another place";
        // With a declination of -11 degrees, an azimuth of 100 degrees becomes 100 + 11 = 111.
        // Near north the sum can pass a full turn, and wrapAngle brings it back into range.
        const PixelPoint moved =
            skyProject(kSkyPlotInSurface, orientation, top.elevation, wrapAngle(top.azimuth - declination));
        EXPECT_TRUE(spriteDrawnAt(turned, satSprite, spriteFrame, moved))
            << "with declination " << formatAngle(declination) << " the satellite belongs at " << text(moved)
            << "; drawn at " << placesText(spritePlaces(turned, satSprite));
        // Compared with the picture taken under true north: the satellite's point moves, while its
        // written azimuth still counts from true north.
        EXPECT_TRUE(part(turned, kSkyAzimuthBox) == azimuthLabel)
            << "the \"Az:\" label changed with magnetic north: " << skyLabelTexts(*currentSlot()).azimuth;
        picture("7-sky-magnetic-north.png");
    }

    void restart() {
        // Copied out, because the frame it comes from is destroyed a few lines below.
        const std::string folder = frame->dataFolder();
        command(kCmdExit);
        EXPECT_TRUE(frame->isShutDown()) << "\"Exit\" did not end the program";
        // The old frame and its deferred deletes are gone before the program starts again, so the
        // checks below look at a new frame.
        frame.reset();
        test::runDeferredDeletes();
        system.advanceSeconds(3600);  // the evening goes on
        startProgram();
        // Fatal: with another folder, none of the comparisons below would mean anything.
        ASSERT_EQ(frame->dataFolder(), folder);

        EXPECT_EQ(frame->page(), PageId::SatList);
        EXPECT_EQ(frame->satDb()->count(), 6) << "satellites after the restart";
        EXPECT_EQ(selectedNames(), (std::vector<std::string>{kSecondSat, kFirstSat})) << "selection after the restart";
        const LocationRecord& here = frame->observer().location;
        EXPECT_EQ(utf8(locationName(here)), utf8(kHomeName)) << "the current location after the restart";
        EXPECT_NEAR(here.place.latitudeRad, kHomeLatitude * kDegree, 1e-9);
        EXPECT_NEAR(here.place.longitudeRad, kHomeLongitude * kDegree, 1e-9);
        const Prefs& p = frame->prefs();
        EXPECT_EQ(p.passSearch, 0);
        EXPECT_NEAR(p.minCulmination, 10 * kDegree, 1e-6);
        EXPECT_EQ(p.twilight, 2);
        EXPECT_EQ(p.northRef, 1);
        EXPECT_NEAR(p.passThru - p.passFrom, 1.0, 1.0 / 86400);
        const std::vector<PassRecord> kept = storedPasses();
        ASSERT_EQ(kept.size(), passesFound.size()) << "passes after the restart";
        // Compares the raw bytes, so each sample has to survive the restart unchanged and not just
        // nearly so. The sizes were checked first, which keeps the comparison within both lists.
        EXPECT_EQ(std::memcmp(kept.data(), passesFound.data(), kept.size() * sizeof(PassRecord)), 0)
            << "the passes changed across the restart";
        // Real time again: the device clock in UTC, running.
        const JulianDate device = system.localJd();
        // Step 7 left program time standing at a sample of the pass; the restart has to drop that
        // and follow the device clock.
        EXPECT_NEAR(frame->state().now(), device, 1.0 / 86400) << "program time is not real time";
        system.advanceSeconds(60);
        EXPECT_NEAR(frame->state().now(), device + 60.0 / 86400, 1.0 / 86400) << "program time is not running";
        picture("8-restart.png");
    }

protected:
    // Members are destroyed from the bottom up: the frame goes before the state it was started
    // with, and the fake services outlive both.
    test::FakeSystemServices system;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<CMainFrame> frame;
    Sprite satSprite;
    std::vector<std::string> messages;
    // Holds no value until step 2 sets a file for the open dialog to return.
    std::optional<std::string> chosenFile;
    int dialogsOpened = 0;
    std::vector<PassRecord> passesFound;
    std::string tourDir;
};

TEST_F(Evening, FromAnEmptyFolderToTheSkyAndBack) {
    // The steps are public in the fixture because the test body is a class derived from it, and
    // C++ does not allow forming &Evening::step for a protected member from there.
    const std::pair<const char*, void (Evening::*)()> steps[] = {
        {"step 1: start with an empty data folder", &Evening::emptyStart},
        {"step 2: import the sample elements and select two satellites", &Evening::importAndSelect},
        {"step 3: add a location and make it current", &Evening::addLocation},
        {"step 4: the map shows the current satellite; \"v\" moves to the other", &Evening::mapFollowsTheCurrentSatellite},
        {"step 5: the pass calculation against the command-line tool", &Evening::calculatePasses},
        {"step 6: the plot of the first pass", &Evening::plotTheFirstPass},
        {"step 7: \"Sync\" and the sky page, true then magnetic north", &Evening::syncToTheSky},
        {"step 8: exit and start again", &Evening::restart},
    };
    for (const auto& [name, step] : steps) {
        // Adds the name of the step to each failure reported while it runs.
        SCOPED_TRACE(name);
        // Each step starts without messages, so its checks see just the boxes it caused.
        messages.clear();
        (this->*step)();
        // A failed ASSERT returns from the step but not from this loop, so it is tested for here.
        // The later steps build on what this one should have left. A failed EXPECT lets the
        // evening go on.
        ASSERT_FALSE(HasFatalFailure()) << name << " could not go on; the evening stops there";
    }
}

}  // namespace
}  // namespace orbilo
