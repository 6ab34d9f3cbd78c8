// Every dialog laid out as it opens, at the scale the test program runs at
// (ctest runs these tests once more with QT_SCALE_FACTOR=2, the program's
// default scale, where the text is drawn with other metrics): each visible
// control lies inside its parent, no two visible sibling controls overlap
// (group boxes frame others and are left out; hidden tab pages are not
// visible), and the fixed text of a label, button, check box or drop-down
// fits its control.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/constants.h"
#include "passes/pass_db.h"
#include "store/sat_db.h"
#include "support/fake_system_services.h"
#include "support/transmitter_fixtures.h"
#include "ui/state/program_state.h"
#include "ui/dialogs/calc_progress_dlg.h"
#include "ui/dialogs/new_loc_dlg.h"
#include "ui/dialogs/obs_loc_dlg.h"
#include "ui/dialogs/pass_det_dlg.h"
#include "ui/dialogs/pass_plot_dlg.h"
#include "ui/dialogs/pass_time_dlg.h"
#include "ui/dialogs/prefs_dlg.h"
#include "ui/dialogs/prefs_logic.h"
#include "ui/dialogs/radio_settings_dlg.h"
#include "ui/dialogs/sat_det_dlg.h"
#include "ui/dialogs/set_date_dlg.h"
#include "ui/dialogs/set_time_dlg.h"
#include "ui/dialogs/transmitter_dlg.h"
#include "ui/dialogs/transmitters_dlg.h"
#include "ui/dialogs/update_dlg.h"
#include "ui/shell/about_dlg.h"
#include "ui/platform/element_download.h"
#include "ui/support/prefs_dlg_support.h"
#include "ui/support/shell_qt_app.h"
#include "ui/support/shell_test_support.h"

namespace orbilo {
namespace {

std::string describe(const QWidget* w) {
    std::ostringstream s;
    s << w->metaObject()->className();
    if (!w->objectName().isEmpty()) s << " " << w->objectName().toStdString();
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
    if (!text.isEmpty()) s << " \"" << text.toStdString() << "\"";
    const QRect g = w->geometry();
    s << " at " << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
    return s.str();
}

// Controls whose children are the toolkit's own parts, laid out by it.
bool isCompositeControl(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QCalendarWidget*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w);
}

// The width the control's fixed text needs, 0 when it has none to fit.
int widthNeeded(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || label->wordWrap()) return 0;
        return label->sizeHint().width();
    }
    if (auto* check = qobject_cast<const QCheckBox*>(w)) return check->sizeHint().width();
    if (auto* button = qobject_cast<const QPushButton*>(w)) {
        if (button->text().isEmpty()) return 0;
        // The style's own minimum width of a button is no text of it.
        return button->fontMetrics().horizontalAdvance(button->text()) +
               button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    }
    if (auto* list = qobject_cast<const QComboBox*>(w)) return list->sizeHint().width();
    return 0;
}

// Word-wrapped text needs its height instead.
bool wrappedTextFits(const QWidget* w) {
    auto* label = qobject_cast<const QLabel*>(w);
    if (!label || !label->wordWrap() || label->text().isEmpty()) return true;
    return label->heightForWidth(label->width()) <= label->height();
}

void collectFaults(const QWidget& dialog, const QWidget& parent, std::vector<std::string>& faults) {
    std::vector<const QWidget*> shown;
    for (const QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child->isVisibleTo(&dialog)) shown.push_back(child);
    }
    const QRect inside = parent.rect();
    for (size_t i = 0; i < shown.size(); ++i) {
        const QWidget* w = shown[i];
        if (!inside.contains(w->geometry()))
            faults.push_back(describe(w) + " reaches outside " + describe(&parent));
        if (widthNeeded(w) > w->width() || !wrappedTextFits(w))
            faults.push_back(describe(w) + " cuts its text (needs " + std::to_string(widthNeeded(w)) + " wide)");
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const QWidget* other = shown[j];
            if (qobject_cast<const QGroupBox*>(w) || qobject_cast<const QGroupBox*>(other)) continue;
            if (w->geometry().intersects(other->geometry()))
                faults.push_back(describe(w) + " overlaps " + describe(other));
        }
        if (!isCompositeControl(w)) collectFaults(dialog, *w, faults);
    }
}

// The faults of the dialog as it is shown now, one line each.
std::string layoutFaults(QWidget& dialog) {
    dialog.show();
    std::vector<std::string> faults;
    collectFaults(dialog, dialog, faults);
    dialog.hide();
    std::string text;
    for (const std::string& f : faults) text += dialog.windowTitle().toStdString() + ": " + f + "\n";
    return text;
}

class DialogLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApp();
        // The scale the run asks for is the one the dialogs are drawn at.
        if (const QByteArray scale = qgetenv("QT_SCALE_FACTOR"); !scale.isEmpty()) {
            QWidget probe;
            ASSERT_EQ(probe.devicePixelRatioF(), scale.toDouble());
        }
    }
    void TearDown() override { setModalDialogHandler({}); }

    // Opens the dialog as its owner does and checks it while it is open;
    // `prepare` may work its controls first.
    std::string openAndCheck(ModalDialog& dialog, const std::function<void(ModalDialog&)>& prepare = {}) {
        std::string faults;
        test::runWhileOpen(dialog, [&](ModalDialog& d) {
            if (prepare) prepare(d);
            faults = layoutFaults(d);
            return kResultCancel;
        });
        return faults;
    }

    test::FakeSystemServices system;
    ProgramState state;
    test::RecordedMessages messages;  // pictures missing from the data folder
};

TEST_F(DialogLayoutTest, PreferencesOnEveryTabWithTheManualOffsetsShown) {
    for (bool manual : {false, true}) {
        state.prefs.sysTzMode = manual ? kTzModeManual : 0;
        state.prefs.dispTzMode = manual ? kTzModeManual : 0;
        for (int tab = 0; tab < 5; ++tab) {
            SCOPED_TRACE(testing::Message() << "tab " << tab << (manual ? ", manual offsets" : ""));
            CPrefsDlg dialog(nullptr, state, tab);
            EXPECT_EQ(openAndCheck(dialog), "");
        }
    }
}

TEST_F(DialogLayoutTest, LocationDialogs) {
    CObsLocDlg locations(nullptr, state);
    EXPECT_EQ(openAndCheck(locations), "");
    CNewLocDlg name(nullptr, {});
    EXPECT_EQ(openAndCheck(name), "");
}

TEST_F(DialogLayoutTest, TimeDialogs) {
    CSetTimeDlg time(nullptr, state);
    EXPECT_EQ(openAndCheck(time), "");
    CSetDateDlg date(nullptr);
    EXPECT_EQ(openAndCheck(date), "");
    for (int end : {0, 1}) {
        CPassTimeDlg window(nullptr, state);
        window.isEnd = end;
        EXPECT_EQ(openAndCheck(window), "");
    }
}

TEST_F(DialogLayoutTest, PassAndSatelliteDialogs) {
    SatDB satellites;
    SatRecord sat;
    std::snprintf(sat.name, sizeof sat.name, "ISS (ZARYA)");
    sat.elements.noradId = 25544;
    sat.elements.meanMotion = 0.0674;
    sat.elements.inclination = 51.64 * kDegree;
    bool isNew = false;
    ASSERT_TRUE(satellites.addOrReplace(sat, isNew, false));
    PassDB passes;
    PassRecord pass;
    pass.noradId = 25544;
    for (int i = 0; i < kPassSamples; ++i)
        pass.samples[i] = {2461354.5 + i / 1440.0, 20 * kDegree, 90 * kDegree, 0, 1};
    ASSERT_TRUE(passes.insertSorted(pass));
    passes.setCurrent(0);

    double skyRotation = 0.0;
    CPassPlotDlg plot(nullptr, state, skyRotation, passes, satellites);
    EXPECT_EQ(openAndCheck(plot), "");
    CPassDetDlg details(nullptr, state, passes, satellites);
    EXPECT_EQ(openAndCheck(details), "");
    CSatDetDlg satellite(nullptr, satellites, sat, 2461354.5);
    EXPECT_EQ(openAndCheck(satellite), "");
}

TEST_F(DialogLayoutTest, UpdateProgressAndAboutDialogs) {
    CUpdateDlg update(nullptr);
    EXPECT_EQ(openAndCheck(update), "");
    ElementDownloader downloader;
    CUpdateProgressDlg progress(nullptr, downloader, 1);
    EXPECT_EQ(openAndCheck(progress), "");
    CAboutDlg about(nullptr);
    EXPECT_EQ(openAndCheck(about), "");
    CCalcProgressDlg calculation(nullptr, {});
    calculation.showSatellite("ISS (ZARYA)");
    EXPECT_EQ(layoutFaults(calculation), "");
}

TEST_F(DialogLayoutTest, RadioDialogs) {
    TransmitterDB transmitters;
    const Transmitter t = test::issFmRepeater();
    ASSERT_EQ(transmitters.put(t), "");
    CTransmittersDlg list(nullptr, transmitters, 25544, "ISS (ZARYA)");
    EXPECT_EQ(openAndCheck(list), "");
    CTransmitterDlg one(nullptr, t, "Transmitter");
    EXPECT_EQ(openAndCheck(one), "");
    StationSettings settings;
    settings.park = RotatorPosition{180, 0};
    CRadioSettingsDlg radio(nullptr, settings);
    EXPECT_EQ(openAndCheck(radio), "");
}

}  // namespace
}  // namespace orbilo
