/*
 * Shows one satellite record in a modal dialog where only the name can be edited. The constructor
 * lays out the rows from a table, and onInitDialog() fills them from the record and the texts of
 * satDetailTexts(). The dialog changes the database in two ways: OK renames the satellite, and
 * Delete removes it after a confirmation. Cancel changes nothing, and the result code tells the
 * caller which way the dialog ended.
 */
#include "ui/dialogs/sat_det_dlg.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "engine/element_file.h"
#include "engine/message_box.h"
#include "ui/dialogs/dialog_help.h"
#include "ui/dialogs/sat_det_logic.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"

namespace orbilo {

namespace {
constexpr int kRowHeight = 14;
constexpr int kFirstRow = 4;
}  // namespace

CSatDetDlg::CSatDetDlg(QWidget* parent, SatDBInterface& db, const SatRecord& record, JulianDate nowUtc)
    : ModalDialog(parent, kDialogId, "Satellite Details", QSize(160, 138)), db_(db), record_(record), nowUtc_(nowUtc) {
    struct Field {
        int id;
        const char* label;
        const char* unit;
    };
    // The table order is the order on screen, and a null unit means that no unit label is added.
    const Field fields[] = {
        {kIdName, "Name:", nullptr},
        {kIdNoradId, "NORAD ID:", nullptr},
        {kIdDesignation, "Int. Designation:", nullptr},
        {kIdInclination, "Orbital Inclination:", "deg"},
        {kIdPeriod, "Orbital Period:", "min"},
        {kIdSemiMajorAxis, "Semi-major axis:", "km"},
        {kIdEccentricity, "Eccentricity:", nullptr},
        {kIdAge, "Age of Data:", "days"},
    };
    // Eight rows of 14 units from 4 leave y at 116, so the buttons run from 120 to 134 in a dialog
    // 138 high.
    int y = kFirstRow;
    for (const Field& f : fields) {
        addLabel(this, f.label, dluRect(4, y + 2, 64, 10));
        const bool isName = f.id == kIdName;
        // The name has no unit, so its edit takes that column too and ends at 156. The others end
        // at 137, just before the unit labels at 139.
        QLineEdit* edit = addEdit(this, f.id, dluRect(69, y, isName ? 87 : 68, 12), !isName);
        if (isName) name_ = edit;
        if (f.unit) addLabel(this, f.unit, dluRect(139, y + 2, 19, 10));
        y += kRowHeight;
    }
    // The field holds 23 bytes: a name of one-byte characters fits as typed,
    // a longer text is cut at a whole character when it is stored.
    name_->setMaxLength(static_cast<int>(kSatNameMax));

    PushButton* ok = addPushButton(this, kResultOk, "OK", dluRect(4, y + 4, 46, 14));
    PushButton* remove = addPushButton(this, kIdDelete, "Delete", dluRect(57, y + 4, 46, 14));
    PushButton* cancel = addPushButton(this, kResultCancel, "Cancel", dluRect(110, y + 4, 46, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CSatDetDlg::onOk);
    connect(remove, &QPushButton::clicked, this, &CSatDetDlg::deleteSatellite);
    connect(cancel, &QPushButton::clicked, this, [this] { done(kResultCancel); });
}

void CSatDetDlg::onInitDialog() {
    const SatDetailTexts texts = satDetailTexts(record_, nowUtc_);
    // The record holds the name as bytes in the local 8-bit encoding, while the other texts are
    // converted as UTF-8.
    name_->setText(QString::fromLocal8Bit(record_.name));
    // The pointers refer to the local texts, which outlive the loop. The name is absent because it
    // comes straight from the record.
    const std::pair<int, const std::string*> readOnly[] = {
        {kIdNoradId, &texts.noradId},     {kIdDesignation, &texts.designation},
        {kIdInclination, &texts.inclination}, {kIdPeriod, &texts.period},
        {kIdSemiMajorAxis, &texts.semiMajorAxis}, {kIdEccentricity, &texts.eccentricity},
        {kIdAge, &texts.age},
    };
    for (const auto& [id, text] : readOnly) {
        auto* edit = findControl<QLineEdit>(this, id);
        edit->setText(QString::fromStdString(*text));
        edit->setCursorPosition(0);  // long numbers show their leading digits
    }
}

void CSatDetDlg::onOk() {
    const QString typed = name_->text();
    // Trimming serves only this test: a name of blanks alone is refused, but blanks around a real
    // name are passed on as typed.
    if (typed.trimmed().isEmpty()) {
        // A satellite without a name could not be found in the list again.
        MessageRequest request;
        request.caption = "Error";
        request.text = "Please enter a name.";
        request.icon = MessageIcon::Error;
        showMessage(request);
        return;
    }
    // The view points into typed, so that string must stay alive and unchanged during the call.
    // The length goes with it, so no terminator is needed.
    renameSatellite(db_, record_, std::u16string_view(reinterpret_cast<const char16_t*>(typed.utf16()), typed.size()));
    done(kResultOk);
}

void CSatDetDlg::deleteSatellite() {
    // Declining leaves the dialog open with any typed name still in place.
    if (!confirmDeletion()) return;
    // Deletes by catalogue number, so a name edited but not yet stored plays no part.
    db_.deleteById(record_.elements.noradId, false);
    // Comes after the deletion, so that the views are rebuilt without the satellite before the
    // caller gets control back.
    db_.rebuildViews();
    // A result of its own lets the caller tell a removed satellite from a renamed one.
    done(kResultDeleted);
}

void CSatDetDlg::keyPressEvent(QKeyEvent* event) {
    if (!openHelpOnF1(event, kHelpAnchor)) ModalDialog::keyPressEvent(event);
}

}  // namespace orbilo
