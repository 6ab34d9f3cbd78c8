// The dialogs under a decimal-comma locale, as a German user runs them:
// their fields show "." and take "." or ",", and confirming a dialog without
// an edit keeps what it showed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <cstring>

#include "engine/constants.h"
#include "engine/two_line_elements.h"
#include "store/loc_db.h"
#include "support/fake_system_services.h"
#include "support/transmitter_fixtures.h"
#include "ui/state/program_state.h"
#include "ui/dialogs/obs_loc_dlg.h"
#include "ui/dialogs/prefs_dlg.h"
#include "ui/dialogs/prefs_logic.h"
#include "ui/dialogs/prefs_pages.h"
#include "ui/dialogs/radio_settings_dlg.h"
#include "ui/dialogs/transmitter_dlg.h"
#include "ui/dialogs/sat_det_logic.h"
#include "ui/platform/controls.h"
#include "ui/support/decimal_comma_locale.h"
#include "ui/support/prefs_dlg_support.h"
#include "ui/support/shell_qt_app.h"
#include "ui/support/shell_test_support.h"

namespace orbilo {
namespace {

using L = CObsLocDlg;

// The application object comes first: making it sets the C library's locale
// from the environment and then the program's own numbers.
class DecimalCommaDialogsTest : public ::testing::Test, protected test::UsesQtApp {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test here can pass by
    // running under a decimal-point locale.
    void SetUp() override { ASSERT_TRUE(locale.active()) << locale.why(); }

    QString text(const QWidget& d, int id) { return findControl<QLineEdit>(&d, id)->text(); }
    void setText(const QWidget& d, int id, const char* typed) { findControl<QLineEdit>(&d, id)->setText(typed); }

    // Base classes are constructed before members, so the application already exists when this is
    // made. As the first member it is also destroyed last, after the state and the recorded
    // messages.
    test::DecimalCommaLocale locale;
    test::FakeSystemServices system;  // a data folder without a location file: the built-in location
    ProgramState state;
    test::RecordedMessages messages;
};

TEST_F(DecimalCommaDialogsTest, ObserverLocationShowsPointsAndOkKeepsThePlace) {
    const LocationRecord greenwich = builtInLocation();
    QStringList shown;
    CObsLocDlg dialog(nullptr, state);
    test::runWhileOpen(dialog, [&](ModalDialog& d) {
        // The order of the ids is the order of the expected string below: degrees and minutes of
        // latitude, degrees and minutes of longitude, altitude in meters. The hemispheres are not
        // in it; west shows up only as the minus sign of the stored longitude.
        for (int id : {L::kIdLatDegrees, L::kIdLatMinutes, L::kIdLonDegrees, L::kIdLonMinutes, L::kIdAltitude})
            shown << text(d, id);
        findControl<QPushButton>(&d, L::kIdOk)->click();
        return d.result();
    });
    EXPECT_EQ(shown.join(" "), "51 28.67 0 0.08 47");
    EXPECT_TRUE(messages.shown.empty());
    // What the fields showed, to the hundredth of a minute.
    const LocationRecord& kept = state.observer.location;
    // EXPECT_EQ wants the identical double. The expected value therefore multiplies by 1.0 / 60.0,
    // since dividing by 60 can round differently in the last bit.
    EXPECT_EQ(kept.place.latitudeRad, (51 + 28.67 * (1.0 / 60.0)) * kDegree);
    EXPECT_EQ(kept.place.longitudeRad, -(0.08 * (1.0 / 60.0)) * kDegree);
    // The fields show hundredths of a minute, so reading them back can move the place by at most
    // half of that, 0.005 minutes, which is 0.005 / 60 degrees.
    EXPECT_NEAR(kept.place.latitudeRad, greenwich.place.latitudeRad, 0.005 / 60 * kDegree);
    EXPECT_NEAR(kept.place.longitudeRad, greenwich.place.longitudeRad, 0.005 / 60 * kDegree);
    EXPECT_DOUBLE_EQ(kept.place.altitudeKm, greenwich.place.altitudeKm);
}

TEST_F(DecimalCommaDialogsTest, ObserverLocationTakesCommasAndPoints) {
    CObsLocDlg dialog(nullptr, state);
    test::runWhileOpen(dialog, [&](ModalDialog& d) {
        // The degrees and hemispheres are left alone, so 51 degrees north and 0 degrees west still
        // come from the built-in location. Only the separators differ: "25,5" must read as 25.5
        // and not stop at 25.
        setText(d, L::kIdLatMinutes, "25,5");
        setText(d, L::kIdLonMinutes, "10.25");
        setText(d, L::kIdAltitude, "120,4");
        findControl<QPushButton>(&d, L::kIdOk)->click();
        return d.result();
    });
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(state.observer.location.place.latitudeRad, (51 + 25.5 * (1.0 / 60.0)) * kDegree);
    EXPECT_EQ(state.observer.location.place.longitudeRad, -(10.25 * (1.0 / 60.0)) * kDegree);
    // The field is in meters and the record in kilometers: "120,4" becomes 120.4 m and is kept as
    // 0.1204.
    EXPECT_DOUBLE_EQ(state.observer.location.place.altitudeKm, 0.1204);
}

TEST_F(DecimalCommaDialogsTest, PreferencesShowPointsAndTakeCommas) {
    // Manual mode is the setting in which the offset fields are shown, so both clocks are put into
    // it before the dialog is built.
    state.prefs.sysTzMode = kTzModeManual;
    state.prefs.dispTzMode = kTzModeManual;
    state.prefs.sysTzOffset = -3.5;
    state.prefs.dispTzOffset = 5.75;
    QString sysShown, dispShown;
    CPrefsDlg dialog(nullptr, state, 1);
    const int result = test::runWhileOpen(dialog, [&](ModalDialog& d) {
        // The clock page is a widget inside the dialog with an id of its own; its fields are
        // looked up within that page, not in the dialog as a whole.
        QWidget* clock = findControl<QWidget>(&d, CPrefsClockPage::kDialogId);
        sysShown = text(*clock, CPrefsClockPage::kIdSysOffset);
        dispShown = text(*clock, CPrefsClockPage::kIdDispOffset);
        // Only the display offset is edited. The system offset still has to survive the trip
        // through its text, from -3.5 to "-3.50" and back.
        setText(*clock, CPrefsClockPage::kIdDispOffset, "5,5");
        findControl<QPushButton>(&d, CPrefsDlg::kIdDone)->click();
        return d.result();
    });
    EXPECT_EQ(result, CPrefsDlg::kIdDone);
    EXPECT_EQ(sysShown, "-3.50");
    EXPECT_EQ(dispShown, "5.75");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(state.prefs.sysTzOffset, -3.5);
    EXPECT_EQ(state.prefs.dispTzOffset, 5.5);
}

TEST_F(DecimalCommaDialogsTest, SatelliteDetailsShowPoints) {
    SatRecord r;
    std::strcpy(r.name, "ISS (ZARYA)");
    // A return of 0 means the lines were not accepted. In this format the eccentricity field
    // 0007292 has an implied decimal point in front, hence the 0.0007292 expected below.
    ASSERT_NE(parseTwoLineElements(r.elements, "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996",
                                   "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382"),
              0);
    const SatDetailTexts t = satDetailTexts(r, r.elements.epochJd);
    EXPECT_EQ(t.inclination.substr(0, 6), "51.632");
    EXPECT_EQ(t.eccentricity, "0.0007292");
    // 1440 minutes divided by 15.49289712594382 revolutions a day is about 92.9458, so the first
    // five characters are "92.94" as long as the text carries more than two decimals.
    EXPECT_EQ(t.period.substr(0, 5), "92.94");
}

TEST_F(DecimalCommaDialogsTest, RadioDialogsShowPointsAndOkKeepsWhatTheyShowed) {
    CTransmitterDlg transmitter(nullptr, test::issFmRepeater(), "Transmitter");
    QStringList shown;
    test::runWhileOpen(transmitter, [&](ModalDialog& d) {
        for (int id : {CTransmitterDlg::kIdDownlinkLow, CTransmitterDlg::kIdUplinkLow, CTransmitterDlg::kIdCtcss})
            shown << text(d, id);
        // The handler receives the base class. The cast holds because the transmitter dialog is
        // the one being run here.
        static_cast<CTransmitterDlg&>(d).onOk();
        return d.result();
    });
    EXPECT_EQ(shown.join(" "), "437.800 145.990 67.0");
    // The field shows megahertz with three decimals and the record holds hertz, so "437.800" must
    // come back as exactly 437.8e6.
    EXPECT_EQ(transmitter.transmitter().downlinkLowHz, 437.8e6);
    EXPECT_EQ(transmitter.transmitter().ctcssHz, 67.0);

    StationSettings station;
    station.intervalSeconds = 0.5;
    station.frequencyRanges = {{435.25e6, 438e6}};
    CRadioSettingsDlg settings(nullptr, station);
    // The list still holds the transmitter's texts, which would otherwise lead the joined string
    // checked below.
    shown.clear();
    test::runWhileOpen(settings, [&](ModalDialog& d) {
        shown << text(d, CRadioSettingsDlg::kIdInterval) << text(d, CRadioSettingsDlg::kIdFrequencyRanges);
        static_cast<CRadioSettingsDlg&>(d).onOk();
        return d.result();
    });
    EXPECT_EQ(shown.join(" | "), "0.5 | 435.25-438");
    // Whole settings are compared, so a value that OK altered in a field the test never looks at
    // would fail here too. The range, shown as "435.25-438", has to return to the same hertz
    // values.
    EXPECT_EQ(settings.settings(), station);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace orbilo
