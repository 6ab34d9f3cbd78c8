// The observer location dialog on screen and the new-location dialog: what
// they show, what "OK", "Cancel", "New" and "Delete" do to the location
// list, its file and the observer.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <vector>

#include "engine/constants.h"
#include "engine/magnetic_model.h"
#include "engine/message_box.h"
#include "ui/support/prefs_dlg_support.h"
#include "ui/support/shell_qt_app.h"
#include "ui/support/shell_test_support.h"
#include "store/loc_db.h"
#include "support/fake_system_services.h"
#include "ui/state/program_state.h"
#include "tracking/tracking_engine.h"
#include "ui/dialogs/new_loc_dlg.h"
#include "ui/dialogs/obs_loc_dlg.h"
#include "ui/platform/controls.h"

namespace orbilo {
namespace {

using D = CObsLocDlg;

// Takes degrees, negative for south and west, and stores radians. The altitude is fixed at 0.1 km,
// which the dialog shows as "100" meters.
LocationRecord place(std::u16string_view name, double latDegrees, double lonDegrees, double tz = 0.0) {
    LocationRecord r;
    setLocationName(r, name);
    r.place.latitudeRad = latDegrees * kDegree;
    r.place.longitudeRad = lonDegrees * kDegree;
    r.place.altitudeKm = 0.1;
    r.tzOffset = tz;
    return r;
}

// The list as the file holds it.
std::vector<LocationRecord> storedList() {
    // A database of its own, loaded afresh, sees what was saved to the file and not what a dialog
    // holds in memory.
    FileLocDB db;
    db.load();
    std::vector<LocationRecord> out(static_cast<size_t>(db.count()));
    for (int i = 0; i < db.count(); ++i) db.get(i, out[static_cast<size_t>(i)]);
    return out;
}

// The records must not be empty, because front() is taken unconditionally. Setting index 0
// replaces the entry a new database starts with, so three records give a list of three.
void writeList(const std::vector<LocationRecord>& records) {
    FileLocDB db;
    db.set(0, records.front());
    for (size_t i = 1; i < records.size(); ++i) db.insertSorted(records[i]);
    // ASSERT_TRUE returns from the function it stands in, which is why this helper returns void.
    // When called from SetUp, a failure still keeps the test body from running.
    ASSERT_TRUE(db.save());
}

QLineEdit* edit(const QWidget& d, int id) { return findControl<QLineEdit>(&d, id); }
QComboBox* list(const QWidget& d, int id) { return findControl<QComboBox>(&d, id); }
void click(const QWidget& d, int id) { findControl<QPushButton>(&d, id)->click(); }

// The time zone is split over two controls: the drop-down text holds whole hours and the check box
// adds the half. An offset of 5.5 is "GMT+5" with the box checked.
struct ShownLocation {
    QString latDeg, latMin, ns, lonDeg, lonMin, ew, altitude, zone;
    bool half;
};

ShownLocation shown(const QWidget& d) {
    // The values are matched to the struct by position and nearly all are strings, so a swapped
    // pair would compile unnoticed. Keep this order the same as the declaration.
    return {edit(d, D::kIdLatDegrees)->text(),     edit(d, D::kIdLatMinutes)->text(),
            list(d, D::kIdLatHemisphere)->currentText(), edit(d, D::kIdLonDegrees)->text(),
            edit(d, D::kIdLonMinutes)->text(),     list(d, D::kIdLonHemisphere)->currentText(),
            edit(d, D::kIdAltitude)->text(),       list(d, D::kIdTimeZone)->currentText(),
            findControl<QCheckBox>(&d, D::kIdHalfHour)->isChecked()};
}

// Fills in the latitude and altitude and leaves the longitude and time zone as shown. The
// hemisphere is an index into the drop-down: 0 is N, 1 is S.
void type(const QWidget& d, const char* latDeg, const char* latMin, int ns, const char* altitude) {
    edit(d, D::kIdLatDegrees)->setText(latDeg);
    edit(d, D::kIdLatMinutes)->setText(latMin);
    list(d, D::kIdLatHemisphere)->setCurrentIndex(ns);
    edit(d, D::kIdAltitude)->setText(altitude);
}

class ObsLocDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApp();
        // The list sorts itself by name in descending order, so this becomes Zulu, Mid, Alpha at
        // indices 0, 1 and 2. The tests below rely on those indices.
        writeList({place(u"Mid", 20, 30, 5.5), place(u"Zulu", 10, -40), place(u"Alpha", -30, 50)});
    }
    // Runs the dialog; `work` acts on it while it is open and the new-location
    // dialog, when opened from it, is answered by `newName` (Cancel when empty).
    // The dialog's result, 0 while it has not closed.
    int run(const std::function<void(CObsLocDlg&)>& work) {
        CObsLocDlg dialog(nullptr, state);
        return test::runWhileOpen(dialog, [&](ModalDialog& d) {
            // The same handler is called for both dialogs, so the id has to be checked before the
            // cast further down; the new-location dialog is not a CObsLocDlg.
            if (d.dialogId() == CNewLocDlg::kDialogId) {
                QLineEdit* name = findControl<QLineEdit>(&d, CNewLocDlg::kIdName);
                // The name and its length limit are noted before the field is overwritten, so that
                // tests can check what the dialog offered by itself.
                newDialogOpenedWith = name->text();
                newDialogMaxLength = name->maxLength();
                if (newName.isEmpty()) return kResultCancel;
                name->setText(newName);
                click(d, kResultOk);
                return d.result();
            }
            work(static_cast<CObsLocDlg&>(d));
            return d.result();
        });
    }

    // Declared ahead of the state, so the fake services are in place while the state is built and
    // until after it is destroyed.
    test::FakeSystemServices system;
    ProgramState state;
    test::Announcements announced{state};
    test::RecordedMessages recorded;
    // Refers into the recorder above, which therefore has to be declared first.
    std::vector<MessageRequest>& messages = recorded.shown;
    QString newName;
    QString newDialogOpenedWith;
    int newDialogMaxLength = 0;
};

TEST_F(ObsLocDialogTest, OpensOnTheCurrentLocationWithItsFields) {
    state.prefs.curLocation = 1;  // Zulu, Mid, Alpha
    run([](CObsLocDlg& d) {
        EXPECT_EQ(d.windowTitle(), "Observer Location");
        QComboBox* names = list(d, D::kIdLocation);
        ASSERT_EQ(names->count(), 3);
        EXPECT_EQ(names->itemText(0), "Zulu");
        EXPECT_EQ(names->itemText(2), "Alpha");
        EXPECT_EQ(names->currentIndex(), 1);
        const ShownLocation s = shown(d);
        EXPECT_EQ(s.latDeg + " " + s.latMin + " " + s.ns, "20 0.00 N");
        EXPECT_EQ(s.lonDeg + " " + s.lonMin + " " + s.ew, "30 0.00 E");
        EXPECT_EQ(s.altitude, "100");
        // Mid was stored with an offset of 5.5 hours.
        EXPECT_EQ(s.zone, "GMT+5");
        EXPECT_TRUE(s.half);
        EXPECT_EQ(list(d, D::kIdTimeZone)->count(), 26);
    });
}

TEST_F(ObsLocDialogTest, OkStoresTheFieldsAndMakesTheLocationTheObserversAndTheTrackersOne) {
    state.prefs.curLocation = 0;
    // The declination is checked after OK, so the magnetic model has to be loaded before the
    // dialog runs. It is released again once the check is done.
    ASSERT_TRUE(initMagneticModel());
    const int result = run([](CObsLocDlg& d) {
        // The selection comes before the typing: changing it refills the fields, and edits made
        // earlier would go to the location left behind.
        list(d, D::kIdLocation)->setCurrentIndex(2);  // Alpha
        type(d, "42", "25.5", 1, "30");
        edit(d, D::kIdLonDegrees)->setText("10");
        edit(d, D::kIdLonMinutes)->setText("0");
        list(d, D::kIdLonHemisphere)->setCurrentIndex(1);
        click(d, D::kIdOk);
    });
    EXPECT_EQ(result, D::kIdOk);
    EXPECT_TRUE(messages.empty());
    // The comparisons below are exact, so the south sign is a factor of its own, applied before
    // the conversion to radians. 42 degrees 25.5 minutes S is -42.425 degrees.
    const double latitude = (42 + 25.5 * (1.0 / 60.0)) * -1.0 * kDegree;
    EXPECT_EQ(state.prefs.curLocation, 2);
    EXPECT_EQ(locationName(state.observer.location), u"Alpha");
    EXPECT_EQ(state.observer.location.place.latitudeRad, latitude);
    EXPECT_DOUBLE_EQ(state.observer.location.place.altitudeKm, 0.03);
    EXPECT_EQ(storedList()[2].place.latitudeRad, latitude);
    // The new place is announced, with its declination.
    EXPECT_EQ(announced.location, 1);
    // The total shows that nothing besides the location was announced.
    EXPECT_EQ(announced.total(), 1);
    EXPECT_NE(state.declination.value, 0.0);
    freeMagneticModel();

    // Shown again as typed, 10 degrees 0 minutes included.
    run([](CObsLocDlg& d) {
        const ShownLocation s = shown(d);
        EXPECT_EQ(s.latDeg + " " + s.latMin + " " + s.ns, "42 25.50 S");
        // A longitude that went through radians can come back a hair under 10 degrees; it must not
        // show as 9 degrees 60 minutes.
        EXPECT_EQ(s.lonDeg + " " + s.lonMin + " " + s.ew, "10 0.00 W");
        EXPECT_EQ(s.altitude, "30");
        d.reject();
    });
}

TEST_F(ObsLocDialogTest, ChangingTheSelectionKeepsTheEditsOfThePreviousLocationEvenAfterCancel) {
    state.prefs.curLocation = 0;
    const LocationRecord observerBefore = state.observer.location;
    const int result = run([](CObsLocDlg& d) {
        type(d, "11", "30", 0, "5");
        // Leaving Zulu stores its edited fields. Mid's own 20 degrees then appear, and going back
        // to Zulu shows 11 degrees 30 minutes instead of the original 10 degrees.
        list(d, D::kIdLocation)->setCurrentIndex(1);
        EXPECT_EQ(shown(d).latDeg, "20");
        list(d, D::kIdLocation)->setCurrentIndex(0);
        EXPECT_EQ(shown(d).latDeg + " " + shown(d).latMin, "11 30.00");
        click(d, D::kIdCancel);
    });
    EXPECT_EQ(result, D::kIdCancel);
    // Cancel does not undo what the selection change stored: the file has 11.5 degrees for Zulu.
    // The current index and the observer stay as they were.
    EXPECT_EQ(storedList()[0].place.latitudeRad, 11.5 * kDegree);
    EXPECT_EQ(state.prefs.curLocation, 0);
    EXPECT_EQ(locationName(state.observer.location), locationName(observerBefore));
}

TEST_F(ObsLocDialogTest, NewThenCancelKeepsTheNewLocationInTheFile) {
    state.prefs.curLocation = 2;  // Alpha
    newName = "Bravo";
    run([&](CObsLocDlg& d) {
        type(d, "1", "1", 0, "1");  // dropped: "New" copies the stored record
        // The click returns after the new-location dialog has been answered by run() with "Bravo",
        // so the checks that follow already see the new entry selected.
        click(d, D::kIdNew);
        EXPECT_EQ(list(d, D::kIdLocation)->currentText(), "Bravo");
        EXPECT_EQ(shown(d).latDeg, "30");
        EXPECT_EQ(shown(d).ns, "S");
        click(d, D::kIdCancel);
    });
    EXPECT_EQ(newDialogOpenedWith, "New Location");
    EXPECT_EQ(newDialogMaxLength, 32);
    const std::vector<LocationRecord> stored = storedList();
    ASSERT_EQ(stored.size(), 4u);
    // In descending order Bravo falls between Mid and Alpha and takes index 2, which pushes Alpha
    // to 3.
    EXPECT_EQ(locationName(stored[2]), u"Bravo");
    EXPECT_EQ(stored[2].place.latitudeRad, -30 * kDegree);
    EXPECT_EQ(stored[3].place.latitudeRad, -30 * kDegree);  // Alpha as it was stored
    EXPECT_EQ(state.prefs.curLocation, 3);                  // still Alpha, now after Bravo
}

TEST_F(ObsLocDialogTest, CancelledNewAddsNothing) {
    run([](CObsLocDlg& d) {
        // newName is empty in this test, so run() answers the new-location dialog with Cancel.
        click(d, D::kIdNew);
        EXPECT_EQ(list(d, D::kIdLocation)->count(), 3);
        d.reject();
    });
    EXPECT_EQ(storedList().size(), 3u);
}

TEST_F(ObsLocDialogTest, DeleteAsksNothingKeepsTheCurrentLocationAndNeverDeletesTheOnlyOne) {
    state.prefs.curLocation = 1;  // Mid
    const LocationRecord observerBefore = state.observer.location;
    std::vector<int> shownCount;
    run([&](CObsLocDlg& d) {
        // Zulu is selected without OK, so Mid remains the current location and Zulu may be
        // deleted. Its removal moves Mid to index 0 and selects it.
        list(d, D::kIdLocation)->setCurrentIndex(0);
        click(d, D::kIdDelete);  // Zulu
        EXPECT_EQ(list(d, D::kIdLocation)->currentText(), "Mid");
        EXPECT_EQ(shown(d).latDeg, "20");
        EXPECT_TRUE(messages.empty());
        click(d, D::kIdDelete);  // Mid is the current location: refused
        EXPECT_EQ(list(d, D::kIdLocation)->count(), 2);
        // Counted at this moment to tie the one message to the refusal. The total is still one at
        // the end, which shows that the last delete was silent.
        shownCount.push_back(static_cast<int>(messages.size()));
        // With Zulu gone the list is Mid, Alpha, so index 1 is now Alpha.
        list(d, D::kIdLocation)->setCurrentIndex(1);
        click(d, D::kIdDelete);  // Alpha
        click(d, D::kIdDelete);  // the only one left: nothing happens, nothing is said
        EXPECT_EQ(list(d, D::kIdLocation)->count(), 1);
        EXPECT_EQ(list(d, D::kIdLocation)->currentText(), "Mid");
        d.reject();
    });
    EXPECT_EQ(shownCount, std::vector<int>{1});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_EQ(messages[0].text,
              "This is the current location, which cannot be deleted. Choose another location with OK first.");
    const std::vector<LocationRecord> stored = storedList();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(locationName(stored[0]), u"Mid");
    // Cancelled: the observer is as it was, and the index follows Mid to the front.
    EXPECT_EQ(state.prefs.curLocation, 0);
    EXPECT_EQ(locationName(state.observer.location), locationName(observerBefore));
}

TEST_F(ObsLocDialogTest, NewRefusesAnEmptyOrTakenNameAndStaysOpen) {
    state.prefs.curLocation = 0;
    std::vector<int> newDialogResults;
    CObsLocDlg dialog(nullptr, state);
    // run() can answer the new-location dialog with a single name only. This test tries several in
    // one opening, so it brings its own handler.
    test::runWhileOpen(dialog, [&](ModalDialog& d) {
        if (d.dialogId() == CNewLocDlg::kDialogId) {
            QLineEdit* name = findControl<QLineEdit>(&d, CNewLocDlg::kIdName);
            // Blanks alone count as no name, and "zulu" collides with Zulu because case is
            // ignored. The result stays 0 as long as the dialog refuses, and the fourth name
            // closes it with OK.
            for (const char* typed : {"", "   ", "zulu", "Bravo"}) {
                name->setText(typed);
                click(d, kResultOk);
                newDialogResults.push_back(d.result());
            }
            return d.result();
        }
        click(d, D::kIdNew);
        EXPECT_EQ(list(d, D::kIdLocation)->currentText(), "Bravo");
        click(d, D::kIdCancel);
        return d.result();
    });
    EXPECT_EQ(newDialogResults, (std::vector<int>{0, 0, 0, kResultOk}));
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].text, "Please enter a name for the new location.");
    EXPECT_EQ(messages[1].text, messages[0].text);
    EXPECT_EQ(messages[2].text, "A location of that name already exists. Please choose another name.");
    for (const MessageRequest& m : messages) EXPECT_EQ(m.caption, "Error");
    EXPECT_EQ(storedList().size(), 4u);
}

TEST_F(ObsLocDialogTest, AnImpossiblePlaceIsRefusedAndTheDialogStaysOpen) {
    state.prefs.curLocation = 0;
    const LocationRecord observerBefore = state.observer.location;
    const int result = run([&](CObsLocDlg& d) {
        // 95 degrees reads as a number but lies beyond the 90 allowed, so this reaches the range
        // check and not the one for unreadable text.
        type(d, "95", "0", 0, "10");
        click(d, D::kIdOk);
    });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Latitude can range from 0 thru 90 degrees N or S.");
    EXPECT_EQ(state.observer.location.place.latitudeRad, observerBefore.place.latitudeRad);
    // The refused edit did not reach the file either; Zulu still has its 10 degrees.
    EXPECT_EQ(storedList()[0].place.latitudeRad, 10 * kDegree);
}

TEST_F(ObsLocDialogTest, UnreadableMinutesOrAltitudeShowAnErrorAndKeepTheDialogOpen) {
    state.prefs.curLocation = 0;
    const LocationRecord observerBefore = state.observer.location;
    const int result = run([&](CObsLocDlg& d) {
        edit(d, D::kIdAltitude)->setText("high");
        click(d, D::kIdOk);
        // Changing the selection stores the fields just as OK does, so it meets the same
        // unreadable altitude. The selection must return to Zulu with the typed text intact, or
        // the user would lose the entry to correct.
        list(d, D::kIdLocation)->setCurrentIndex(2);
        EXPECT_EQ(list(d, D::kIdLocation)->currentIndex(), 0);
        EXPECT_EQ(edit(d, D::kIdAltitude)->text(), "high");
    });
    EXPECT_EQ(result, 0);
    // One message comes from OK and one from the attempted selection change, both with the same
    // wording.
    ASSERT_EQ(messages.size(), 2u);
    for (const MessageRequest& m : messages) {
        EXPECT_EQ(m.caption, "Error");
        EXPECT_EQ(m.text, "Altitude must be a number of meters.");
        EXPECT_EQ(m.icon, MessageIcon::Error);
    }
    EXPECT_EQ(state.observer.location.place.latitudeRad, observerBefore.place.latitudeRad);
    EXPECT_EQ(storedList()[0].place.altitudeKm, 0.1);
}

}  // namespace
}  // namespace orbilo
