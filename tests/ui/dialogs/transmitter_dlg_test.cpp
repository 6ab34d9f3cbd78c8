// The transmitter dialogs on screen: a transmitter added, edited and deleted
// by hand (deleting asks first) is in the list file at once and marked as
// edited by hand; fields that cannot be used keep the dialog open with the
// reason; the settings dialog's fields follow its check boxes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "engine/message_box.h"
#include "support/fake_system_services.h"
#include "ui/dialogs/radio_settings_dlg.h"
#include "ui/dialogs/transmitter_dlg.h"
#include "ui/dialogs/transmitters_dlg.h"
#include "ui/platform/controls.h"
#include "ui/support/prefs_dlg_support.h"
#include "ui/support/shell_qt_app.h"

namespace orbilo {
namespace {

using Form = CTransmitterDlg;

// setText replaces the whole content of the field and emits textChanged but not textEdited, so a
// dialog reacting only to textEdited would not notice this input.
void type(ModalDialog& d, int id, const char* text) { findControl<QLineEdit>(&d, id)->setText(text); }

// Both message boxes and dialogs are answered in code here, so a test runs through without a user.
// The boxes go to the handler set in SetUp, while each test passes its own callback for the
// dialogs.
class TransmitterDialogsTest : public ::testing::Test, public test::UsesQtApp {
protected:
    void SetUp() override {
        setMessageBoxHandler([this](const MessageRequest& r) {
            // Each request is kept, so that a test can check the caption and text, or that no box
            // came up. A Yes/No box gets the current `answer`; other boxes are just confirmed.
            messages.push_back(r);
            return r.buttons == MessageButtons::YesNo ? answer : MessageAnswer::Ok;
        });
    }
    // The handler captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { setMessageBoxHandler({}); }

    // Reads the list file into a fresh database. The checks therefore see what was written to disk
    // and not what the dialog's own `db` holds in memory.
    static TransmitterDB saved() {
        TransmitterDB db;
        std::string problem;
        EXPECT_TRUE(db.load(problem)) << problem;
        return db;
    }
    static QStringList rows(ModalDialog& d) {
        QStringList texts;
        auto* list = findControl<QListWidget>(&d, CTransmittersDlg::kIdList);
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    test::FakeSystemServices system;
    TransmitterDB db;
    std::vector<MessageRequest> messages;
    // Read when a box comes up, so a test can change it between two deletions.
    MessageAnswer answer = MessageAnswer::Yes;
};

TEST_F(TransmitterDialogsTest, AddEditAndDeleteAreSavedAtOnce) {
    CTransmittersDlg dialog(nullptr, db, 25544, "ISS (ZARYA)");
    EXPECT_EQ(dialog.windowTitle(), "Transmitters of ISS (ZARYA)");
    // The callback below also runs for the form that the list dialog opens. It calls whatever this
    // holds at that moment, so it must be set before each add() or editSelected().
    std::function<void(ModalDialog&)> fillForm;
    std::vector<QStringList> seen;
    // Called for two kinds of dialog: first for the list, then, from inside add() and
    // editSelected(), for the form. The dialog id tells them apart.
    test::runWhileOpen(dialog, [&](ModalDialog& d) {
        if (d.dialogId() == Form::kDialogId) {
            fillForm(d);
            static_cast<Form&>(d).onOk();
            // Hands back the result that onOk() set, so a form that refused its fields would not
            // count as accepted.
            return d.result();
        }
        auto& list = static_cast<CTransmittersDlg&>(d);
        // The frequencies are typed once with a point and once with a comma; both must be
        // understood.
        fillForm = [](ModalDialog& f) {
            EXPECT_EQ(f.windowTitle(), "New Transmitter");
            type(f, Form::kIdDescription, "FM voice repeater");
            findControl<QComboBox>(&f, Form::kIdType)->setCurrentText("Transceiver");
            type(f, Form::kIdMode, "FM");
            type(f, Form::kIdDownlinkLow, "437.800");
            type(f, Form::kIdUplinkLow, "145,990");
            type(f, Form::kIdCtcss, "67");
        };
        list.add();
        seen.push_back(rows(d));
        // Only the tone is typed, so the second set of rows also shows that an edit keeps the
        // other fields.
        fillForm = [](ModalDialog& f) { type(f, Form::kIdCtcss, "88.5"); };
        list.editSelected();
        seen.push_back(rows(d));
        answer = MessageAnswer::No;
        list.deleteSelected();
        seen.push_back(rows(d));
        return kResultCancel;
    });
    ASSERT_EQ(seen.size(), 3u);
    // The typed "145,990" comes back as 145.990 and the tone "67" as 67.0, so the row is built
    // from the stored numbers and not from the typed text.
    EXPECT_EQ(seen[0], QStringList{"FM voice repeater \u00b7 FM \u00b7 down 437.800 \u00b7 up 145.990 MHz \u00b7 CTCSS 67.0 Hz"});
    EXPECT_EQ(seen[1], QStringList{"FM voice repeater \u00b7 FM \u00b7 down 437.800 \u00b7 up 145.990 MHz \u00b7 CTCSS 88.5 Hz"});
    EXPECT_EQ(seen[2], seen[1]);  // "No" to "Are you sure?" keeps it
    EXPECT_TRUE(dialog.changed());
    // The list dialog was closed with Cancel, yet the file has the transmitter: Cancel closes the
    // list and takes nothing back.
    const TransmitterDB file = saved();
    ASSERT_EQ(file.all().size(), 1u);
    const Transmitter& t = file.all()[0];
    EXPECT_EQ(t.noradId, 25544);
    EXPECT_EQ(t.type, "Transceiver");
    EXPECT_EQ(t.uplinkLowHz, 145.99e6);
    EXPECT_EQ(t.ctcssHz, 88.5);
    EXPECT_TRUE(t.editedByHand);

    answer = MessageAnswer::Yes;
    CTransmittersDlg again(nullptr, db, 25544, "ISS (ZARYA)");
    test::runWhileOpen(again, [&](ModalDialog& d) {
        // The test picks no row itself; the deletion must hit the only transmitter in the list.
        static_cast<CTransmittersDlg&>(d).deleteSelected();
        EXPECT_TRUE(rows(d).isEmpty());
        return kResultCancel;
    });
    EXPECT_TRUE(saved().all().empty());
}

TEST_F(TransmitterDialogsTest, AFieldThatCannotBeUsedKeepsTheDialogOpenWithTheReason) {
    // Everything but the tone typed below is valid, so the one expected message can only come from
    // the tone.
    Transmitter t;
    t.uuid = "x";
    t.noradId = 25544;
    t.description = "Beacon";
    t.downlinkLowHz = 145.8e6;
    Form dialog(nullptr, t, "Transmitter");
    test::runWhileOpen(dialog, [&](ModalDialog& d) {
        EXPECT_EQ(findControl<QLineEdit>(&d, Form::kIdDownlinkLow)->text(), "145.800");
        type(d, Form::kIdCtcss, "300");
        static_cast<Form&>(d).onOk();
        // A result of 0 means that onOk() returned without closing the dialog.
        EXPECT_EQ(d.result(), 0);  // still open
        return kResultCancel;
    });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_EQ(messages[0].text, "The CTCSS tone must lie from 60 to 260 Hz (67.0 for the ISS).");
    // The refused input must not reach the transmitter, not even in part.
    EXPECT_EQ(dialog.transmitter(), t);
}

TEST_F(TransmitterDialogsTest, TheSettingsDialogsPositionFieldsFollowTheirBoxes) {
    StationSettings s;
    // With limits set, the limit fields start enabled; without a park position, the park fields
    // start disabled.
    s.limits = RotatorLimits{-180, 540, 0, 180};
    CRadioSettingsDlg dialog(nullptr, s);
    using D = CRadioSettingsDlg;
    test::runWhileOpen(dialog, [&](ModalDialog& d) {
        EXPECT_FALSE(findControl<QLineEdit>(&d, D::kIdParkAz)->isEnabled());
        EXPECT_TRUE(findControl<QLineEdit>(&d, D::kIdMaxAz)->isEnabled());
        EXPECT_EQ(findControl<QLineEdit>(&d, D::kIdMaxAz)->text(), "540");
        // The field must follow the box at once, as it is checked on the next line without running
        // the event loop in between.
        findControl<QCheckBox>(&d, D::kIdParkAt)->setChecked(true);
        EXPECT_TRUE(findControl<QLineEdit>(&d, D::kIdParkAz)->isEnabled());
        type(d, D::kIdParkAz, "270");
        type(d, D::kIdInterval, "2,5");
        static_cast<D&>(d).onOk();
        return d.result();
    });
    EXPECT_EQ(dialog.result(), kResultOk);
    EXPECT_EQ(dialog.settings().intervalSeconds, 2.5);
    // Only the azimuth was typed; the other value is expected to be 0.
    EXPECT_EQ(dialog.settings().park, (RotatorPosition{270, 0}));
    EXPECT_EQ(dialog.settings().limits, s.limits);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace orbilo
